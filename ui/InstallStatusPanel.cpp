#include "ui/InstallStatusPanel.h"

#include "ui/toolkit/Handles.h"

#include <algorithm>
#include <cmath>

namespace wingdock {
namespace {

constexpr COLORREF kOutline = RGB(160, 160, 160);
constexpr COLORREF kText = RGB(80, 80, 80);
constexpr int kCornerRadius = 14;
constexpr int kMargin = 12;

Font MakeFont(int height, int weight) {
    return Font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
}

void DrawLine(HDC dc, const std::wstring& text, RECT area, HFONT font, UINT format) {
    SelectedObject selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
}

}  // namespace

Rect InstallStatusBar(const Rect& bounds) {
    return Rect{
        .left = bounds.left + kMargin, .top = bounds.top + 42, .width = bounds.width - 2 * kMargin, .height = 18};
}

std::wstring StatusTitle(const InstallStatus& status) {
    switch (status.stage) {
    case InstallStatus::Stage::Copying:
        return L"Installing... " + std::to_wstring(static_cast<int>(std::floor(status.fraction * 100.0))) + L"%";
    case InstallStatus::Stage::Stopping:
        return L"Stopping, putting everything back...";
    case InstallStatus::Stage::Installed:
        return L"Installed";
    case InstallStatus::Stage::Hidden:
        break;
    }
    return {};
}

std::wstring StatusDetail(const InstallStatus& status) {
    if (status.stage == InstallStatus::Stage::Installed) {
        return status.addonName + L": " + std::to_wstring(status.files) + (status.files == 1 ? L" file" : L" files");
    }
    return status.file;
}

void DrawInstallStatus(HDC dc, const Rect& bounds, const InstallStatus& status) {
    if (status.stage == InstallStatus::Stage::Hidden) {
        return;
    }
    SavedDcState saved(dc);
    const Pen outline(CreatePen(PS_SOLID, 1, kOutline));
    const Brush panel(CreateSolidBrush(kStatusPanelColour));
    SelectObject(dc, outline.Get());
    SelectObject(dc, panel.Get());
    RoundRect(dc, bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height, kCornerRadius,
              kCornerRadius);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    const Font title = MakeFont(16, FW_BOLD);
    const Font detail = MakeFont(12, FW_NORMAL);
    const RECT inner = Rect{.left = bounds.left + kMargin,
                            .top = bounds.top,
                            .width = bounds.width - 2 * kMargin,
                            .height = bounds.height}
                           .AsRECT();
    DrawLine(dc, StatusTitle(status), RECT{inner.left, inner.top + 10, inner.right, inner.top + 36}, title.Get(),
             DT_CENTER);

    if (status.stage == InstallStatus::Stage::Installed) {
        DrawLine(dc, StatusDetail(status), RECT{inner.left, inner.top + 46, inner.right, inner.top + 70}, detail.Get(),
                 DT_CENTER | DT_END_ELLIPSIS);
        return;
    }
    const Rect bar = InstallStatusBar(bounds);
    const Brush empty(CreateSolidBrush(kStatusPanelColour));
    const Brush filled(CreateSolidBrush(kStatusBarFill));
    SelectObject(dc, empty.Get());
    Rectangle(dc, bar.left, bar.top, bar.left + bar.width, bar.top + bar.height);
    const double share = std::clamp(status.fraction, 0.0, 1.0);
    const int fill = static_cast<int>(std::lround((bar.width - 2) * share));
    if (fill > 0) {
        const RECT done{bar.left + 1, bar.top + 1, bar.left + 1 + fill, bar.top + bar.height - 1};
        FillRect(dc, &done, filled.Get());
    }
    DrawLine(dc, StatusDetail(status),
             RECT{inner.left, bar.top + bar.height + 8, inner.right, bar.top + bar.height + 30}, detail.Get(),
             DT_LEFT | DT_PATH_ELLIPSIS);
}

}  // namespace wingdock
