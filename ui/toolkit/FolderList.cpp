#include "ui/toolkit/FolderList.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/FolderIcons.h"
#include "ui/toolkit/FolderScan.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/WarningBox.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace wingdock {
namespace {

// Posted to the list by its reading thread when the read has ended; wParam is the read's number.
constexpr UINT kReadEnded = WM_APP + 1;

// Sizes at 96 DPI.
constexpr int kIndentStep = 8;
constexpr int kDeepestIndentedLevel = 12;  // deeper levels line up, so names stay readable
constexpr int kGap = 4;                    // between the picture and the name
constexpr int kLineSpace = 2;              // above and below the taller of picture and name

int ItemHeightFor(HFONT font, const DpiScale& scale) {
    WindowDc screen(nullptr);
    SelectedObject selected(screen.Get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    return std::max<int>(scale(kFolderIconHeight), metrics.tmHeight) + scale(kLineSpace);
}

// The lines for the open folder `path` as `source` lists it, on the thread that reads it:
// the archives among the chain are asked of the source here too.
std::vector<FolderLine> LinesFor(const FolderSource& source, FolderList::Drives drives, const std::wstring& path,
                                 const FolderListing& listing) {
    std::vector<FolderLine> lines = FolderLines(path, listing.subfolders, listing.archives);
    for (FolderLine& line : lines) {
        if (line.open && !line.archive) {
            line.archive = source.isArchive(line.path);
        }
    }
    if (drives == FolderList::Drives::Listed) {
        lines = UnderDrivesLine(std::move(lines));
    }
    return lines;
}

}  // namespace

FolderSource DiskFolders() {
    return {[](const std::wstring& fullPath) {
                return FolderListing{ListSubfolders(fullPath), {}};
            },
            [](const std::wstring&) { return false; }};
}

FolderList::FolderList(const ControlLayout& layout, Drives drives)
    : ChildWindowControl(layout), source_(DiskFolders()), drives_(drives) {
    std::wstring current = CurrentFolder();
    std::vector<FolderLine> lines = LinesFor(source_, drives_, current, source_.list(current));
    Show(std::move(current), std::move(lines));
}

FolderList::~FolderList() = default;

void FolderList::Create(HWND parent, int id) {
    CreateChild(
        parent, id, L"LISTBOX",
        WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        WS_EX_CLIENTEDGE);
    FillList();
}

void FolderList::OnScaleChanged() {
    ChildWindowControl::OnScaleChanged();
    if (Handle() != nullptr) {
        SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, ItemHeightFor(ControlFont(), Scale()));
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

int FolderList::IndentFor(int depth) noexcept { return 2 + kIndentStep * std::clamp(depth, 0, kDeepestIndentedLevel); }

void FolderList::SetPath(const std::wstring& path) {
    std::wstring full = FullFolderPath(path);
    std::vector<FolderLine> lines = LinesFor(source_, drives_, full, source_.list(full));
    DropRead();
    ShowOpened(std::move(full), std::move(lines));
}

void FolderList::SetSource(FolderSource source) {
    std::vector<FolderLine> lines = LinesFor(source, drives_, path_, source.list(path_));
    DropRead();
    source_ = std::move(source);
    Show(path_, std::move(lines));
}

void FolderList::ShowOpened(std::wstring full, std::vector<FolderLine> lines) {
    const bool changed = full != path_;
    Show(std::move(full), std::move(lines));
    if (changed) {
        changed_.Raise();
    }
}

bool FolderList::SetDrive(const std::wstring& driveText, ReadFailed failed) {
    if (driveText.size() < 2 || driveText[1] != L':') {
        throw ErrorFor(ERROR_INVALID_DRIVE, L"open the drive", {driveText});
    }
    return StartRead(driveText.substr(0, 2), {}, std::move(failed));
}

bool FolderList::StartRead(std::wstring path, std::function<void()> opened, ReadFailed failed) {
    if (Reading()) {
        return false;
    }
    Read read{std::move(opened), std::move(failed)};
    // The source and the list's kind are copied: the thread reads nothing of the list's own.
    auto work = [path = std::move(path), source = source_, drives = drives_] {
        std::wstring full = FullFolderPath(path);
        std::vector<FolderLine> lines = LinesFor(source, drives, full, source.list(full));
        return Listed{std::move(full), std::move(lines)};
    };
    if (Handle() == nullptr) {
        // Not made yet, so no message could say when a thread is done: read here.
        Conclude(read, work);
        return true;
    }
    read_ = std::move(read);
    reading_ = std::make_unique<ResultTask<Listed>>(
        std::move(work), [window = Handle(), number = ++readNumber_] { PostMessageW(window, kReadEnded, number, 0); });
    ShowCursorForState();
    return true;
}

void FolderList::OnReadEnded(WPARAM number) {
    if (!reading_ || number != readNumber_) {
        return;  // the end of a read dropped since
    }
    // Kept until the next read ends, so its thread's exit is not waited for now.
    lastRead_ = std::move(reading_);
    const Read read = std::exchange(read_, {});
    ShowCursorForState();
    Conclude(read, [this] { return lastRead_->Join(); });
}

void FolderList::Conclude(const Read& read, const std::function<Listed()>& finish) {
    Listed listed;
    try {
        listed = finish();
    } catch (const SystemError& error) {
        if (read.failed) {
            read.failed(error);
        } else {
            WarnNotOpened(error);
        }
        return;
    }
    ShowOpened(std::move(listed.path), std::move(listed.lines));
    if (read.opened) {
        read.opened();
    }
}

void FolderList::DropRead() {
    if (reading_) {
        reading_.reset();  // waits for the thread; its message is then passed over
        read_ = {};
        ShowCursorForState();
    }
}

// The pointer over the list follows its state at once, not at the mouse's next move.
void FolderList::ShowCursorForState() {
    POINT at{};
    if (Handle() != nullptr && GetCursorPos(&at) && WindowFromPoint(at) == Handle()) {
        SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
}

int FolderList::Highlighted() const noexcept {
    if (Handle() == nullptr) {
        return -1;
    }
    return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void FolderList::Open(int index) {
    if (Reading() || index < 0 || index >= static_cast<int>(entries_.size())) {
        return;
    }
    const std::wstring target = entries_[static_cast<size_t>(index)].path;
    if (target.empty()) {
        ShowDrives();
        return;
    }
    OpenPath(target);
}

bool FolderList::OpenPath(const std::wstring& path, std::function<void()> opened) {
    return StartRead(path, std::move(opened), {});
}

void FolderList::WarnNotOpened(const SystemError& error) const {
    std::wstring text = error.Message() + L"\n\n";
    if (showingDrives_) {
        text += L"If it is a disc or card drive, put the disc or card in and open the drive again.";
    } else {
        text += L"The list still shows \"" + path_ +
                L"\". If the folder was moved or deleted, choose another; if it is on a removable drive, plug "
                L"the drive in and try again.";
    }
    ShowWarning(Handle() != nullptr ? GetAncestor(Handle(), GA_ROOT) : nullptr, text);
}

void FolderList::Show(std::wstring path, std::vector<FolderLine> lines) {
    entries_ = std::move(lines);
    path_ = std::move(path);
    showingDrives_ = false;
    FillList();
}

void FolderList::ShowDrives() {
    entries_ = DriveLines(MachineDrives());
    showingDrives_ = true;
    FillList();
}

// The open folder; in the drives view, the drive the open folder was on.
int FolderList::LineToHighlight() const noexcept {
    if (showingDrives_) {
        for (size_t i = 1; i < entries_.size(); ++i) {
            if (DriveLetterOf(entries_[i].path) == DriveLetterOf(path_)) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    const auto firstClosed =
        std::find_if(entries_.begin(), entries_.end(), [](const FolderLine& entry) { return !entry.open; });
    return static_cast<int>(firstClosed - entries_.begin()) - 1;
}

void FolderList::FillList() {
    HWND list = Handle();
    if (list == nullptr) {
        return;
    }
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const FolderLine& entry : entries_) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.label.c_str()));
    }
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(LineToHighlight()), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT FolderList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter opens the highlighted folder, so dialog navigation must pass it on.
        const LRESULT code = Default(message, wParam, lParam);
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        if (pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN) {
            return code | DLGC_WANTALLKEYS;
        }
        return code | DLGC_WANTARROWS;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Open(Highlighted());
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r') {
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (Reading()) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case kReadEnded:
        OnReadEnded(wParam);
        return 0;
    case WM_LBUTTONDBLCLK: {
        const LRESULT result = Default(message, wParam, lParam);
        const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0) {
            // The list stops tracking the mouse, so the button's release does not move
            // the highlight away from the folder just opened.
            if (GetCapture() == Handle()) {
                ReleaseCapture();
            }
            Open(LOWORD(hit));
        }
        return result;
    }
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

void FolderList::OnDrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    SavedDcState saved(dc);
    const RECT& area = item.rcItem;
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= entries_.size()) {
        if ((item.itemState & ODS_FOCUS) != 0) {
            DrawFocusRect(dc, &area);
        }
        return;
    }
    const FolderLine& entry = entries_[item.itemID];
    const DpiScale& scale = Scale();
    const int iconLeft = area.left + scale(IndentFor(entry.depth));
    const int iconTop = area.top + (area.bottom - area.top - scale(kFolderIconHeight)) / 2;
    if (entry.archive) {
        DrawArchive(dc, iconLeft, iconTop, scale);
    } else if (entry.open) {
        DrawOpenFolder(dc, iconLeft, iconTop, scale);
    } else {
        DrawClosedFolder(dc, iconLeft, iconTop, scale);
    }

    SelectObject(dc, ControlFont());
    SIZE extent{};
    GetTextExtentPoint32W(dc, entry.label.c_str(), static_cast<int>(entry.label.size()), &extent);
    RECT text{iconLeft + scale(kFolderIconWidth + kGap), area.top, 0, area.bottom};
    text.right = std::min<LONG>(text.left + extent.cx + scale(4), area.right);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT label = text;
    label.left += scale(2);
    DrawTextW(dc, entry.label.c_str(), static_cast<int>(entry.label.size()), &label,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &text);
    }
}

}  // namespace wingdock
