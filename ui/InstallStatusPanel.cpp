#include "ui/InstallStatusPanel.h"

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Handles.h"

#include <algorithm>
#include <cmath>

namespace wingdock {
namespace {

// Sizes at 96 DPI.
constexpr COLORREF kOutline = RGB(160, 160, 160);
constexpr COLORREF kText = RGB(80, 80, 80);
constexpr int kCornerRadius = 14;
constexpr int kMargin = 12;

// The panel's lines: Tahoma, bold for the title.
constexpr FontLook kTitleFont{.face = L"Tahoma", .height = 16, .weight = FW_BOLD};
constexpr FontLook kDetailFont{.face = L"Tahoma", .height = 12};

void DrawLine(HDC dc, const std::wstring& text, RECT area, HFONT font, UINT format) {
    SelectedObject selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
}

Rect LogicalBar(const Rect& bounds) {
    return Rect{
        .left = bounds.left + kMargin, .top = bounds.top + 42, .width = bounds.width - 2 * kMargin, .height = 18};
}

// The whole percent of `fraction` done.
int PercentDone(double fraction) { return static_cast<int>(std::floor(fraction * 100.0)); }

std::wstring ProgressTitle(const InstallStatus& status, int percent) {
    return (status.stage == InstallStatus::Stage::Copying ? L"Installing... " : L"Removing... ") +
           std::to_wstring(percent) + L"%";
}

}  // namespace

Rect InstallStatusBar(const Rect& bounds, const DpiScale& scale) { return scale(LogicalBar(bounds)); }

std::wstring StatusTitle(const InstallStatus& status) {
    switch (status.stage) {
    case InstallStatus::Stage::Copying:
    case InstallStatus::Stage::Removing:
        return ProgressTitle(status, PercentDone(status.fraction));
    case InstallStatus::Stage::Stopping:
        return L"Stopping, putting everything back...";
    case InstallStatus::Stage::Installed:
        return L"Installed";
    case InstallStatus::Stage::Removed:
        return L"Removed";
    case InstallStatus::Stage::OpenedFirstOfSeveral:
        return L"Opened the first of " + std::to_wstring(status.files) + L" items";
    case InstallStatus::Stage::Hidden:
        break;
    }
    return {};
}

std::wstring StatusDetail(const InstallStatus& status) {
    if (status.stage == InstallStatus::Stage::Installed || status.stage == InstallStatus::Stage::Removed) {
        // In brackets: the name may hold the aircraft's titles after a colon of its own.
        return status.addonName + L" (" + std::to_wstring(status.files) + (status.files == 1 ? L" file" : L" files") +
               (status.note.empty() ? L"" : L", " + status.note) + L")";
    }
    return status.file;
}

std::wstring StatusSpokenText(const InstallStatus& status) {
    switch (status.stage) {
    case InstallStatus::Stage::Hidden:
        return {};
    case InstallStatus::Stage::Copying:
    case InstallStatus::Stage::Removing:
        return ProgressTitle(status, PercentDone(status.fraction) / 10 * 10);
    case InstallStatus::Stage::Stopping:
        return StatusTitle(status);
    case InstallStatus::Stage::Installed:
    case InstallStatus::Stage::Removed:
    case InstallStatus::Stage::OpenedFirstOfSeveral:
        break;
    }
    const std::wstring detail = StatusDetail(status);
    return detail.empty() ? StatusTitle(status) : StatusTitle(status) + L". " + detail;
}

void DrawInstallStatus(HDC dc, const Rect& bounds, const InstallStatus& status, const DpiScale& scale) {
    if (status.stage == InstallStatus::Stage::Hidden) {
        return;
    }
    SavedDcState saved(dc);
    const int line = std::max(1, scale(1));
    const Pen outline(CreatePen(PS_SOLID, line, kOutline));
    const Brush panel(CreateSolidBrush(kStatusPanelColour));
    SelectObject(dc, outline.Get());
    SelectObject(dc, panel.Get());
    const Rect placed = scale(bounds);
    RoundRect(dc, placed.left, placed.top, placed.Right(), placed.Bottom(), scale(kCornerRadius), scale(kCornerRadius));

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    const Font title = MakeFont(kTitleFont, scale);
    const Font detail = MakeFont(kDetailFont, scale);
    // The lines' places inside the panel, at 96 DPI.
    const int left = bounds.left + kMargin;
    const int right = bounds.Right() - kMargin;
    auto lineArea = [&](int top, int bottom) {
        return scale(Rect{.left = left, .top = top, .width = right - left, .height = bottom - top}).AsRECT();
    };
    DrawLine(dc, StatusTitle(status), lineArea(bounds.top + 10, bounds.top + 36), title.Get(), DT_CENTER);

    if (status.stage == InstallStatus::Stage::Installed || status.stage == InstallStatus::Stage::Removed) {
        DrawLine(dc, StatusDetail(status), lineArea(bounds.top + 46, bounds.top + 70), detail.Get(),
                 DT_CENTER | DT_END_ELLIPSIS);
        return;
    }
    if (status.stage == InstallStatus::Stage::OpenedFirstOfSeveral) {
        DrawLine(dc, StatusDetail(status), lineArea(bounds.top + 46, bounds.top + 70), detail.Get(),
                 DT_CENTER | DT_PATH_ELLIPSIS);
        return;
    }
    const Rect logicalBar = LogicalBar(bounds);
    const Rect bar = scale(logicalBar);
    const Brush empty(CreateSolidBrush(kStatusPanelColour));
    const Brush filled(CreateSolidBrush(kStatusBarFill));
    SelectObject(dc, empty.Get());
    Rectangle(dc, bar.left, bar.top, bar.Right(), bar.Bottom());
    const double share = std::clamp(status.fraction, 0.0, 1.0);
    const int fill = static_cast<int>(std::lround((bar.width - 2 * line) * share));
    if (fill > 0) {
        const RECT done{bar.left + line, bar.top + line, bar.left + line + fill, bar.Bottom() - line};
        FillRect(dc, &done, filled.Get());
    }
    DrawLine(dc, StatusDetail(status), lineArea(logicalBar.Bottom() + 8, logicalBar.Bottom() + 30), detail.Get(),
             DT_LEFT | DT_PATH_ELLIPSIS);
}

}  // namespace wingdock
