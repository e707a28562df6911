#include "ui/toolkit/PictureWindow.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/AccessibleObject.h"
#include "ui/toolkit/ClickRegion.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/DroppedFiles.h"
#include "ui/toolkit/ErrorNet.h"
#include "ui/toolkit/FolderList.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/Picture.h"
#include "ui/toolkit/TextLink.h"
#include "ui/toolkit/WindowAccessible.h"

#include <oleacc.h>
#include <windowsx.h>

namespace wingdock {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
// Child ids start above the ids dialog navigation sends for Enter and Escape (IDOK, IDCANCEL).
constexpr int kFirstControlId = 100;

// The child id of the control at `index` of the layout, in tab order.
WORD ControlId(size_t index) noexcept { return static_cast<WORD>(kFirstControlId + index); }

std::unique_ptr<Control> MakeControl(const ControlLayout& layout) {
    switch (layout.kind) {
    case ControlKind::ClickRegion:
        return std::make_unique<ClickRegion>(layout);
    case ControlKind::DriveList:
        return std::make_unique<DriveList>(layout);
    case ControlKind::FolderList:
        return std::make_unique<FolderList>(layout);
    case ControlKind::FolderListWithDrives:
        return std::make_unique<FolderList>(layout, FolderList::Drives::Listed);
    case ControlKind::TextLink:
        return std::make_unique<TextLink>(layout);
    }
    throw std::logic_error("unknown control kind");
}

// The module whose code the window procedure is: the running executable.
HINSTANCE ThisModule() noexcept { return GetModuleHandleW(nullptr); }

RECT PrimaryScreen() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        return info.rcMonitor;
    }
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

PictureWindow::PictureWindow(const WindowArt& art, std::wstring caption, int pictureId,
                             std::span<const ControlLayout> layout)
    : art_(art), caption_(std::move(caption)), pictureId_(pictureId), placeOfSlot_(layout.size()) {
    const std::vector<size_t> order = TabOrder(layout);
    for (size_t place = 0; place < order.size(); ++place) {
        layout_.push_back(layout[order[place]]);
        placeOfSlot_[order[place]] = place;
    }
}

PictureWindow::~PictureWindow() { Unload(); }

const wchar_t* PictureWindow::ClassName() noexcept { return L"WingdockPictureWindow"; }

void PictureWindow::RegisterClassOnce(const WindowArt& art) {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.hIcon = art.icon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = art.icon(GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName();
    if (RegisterClassExW(&windowClass) == 0) {
        ThrowLastError(L"register the window class", {});
    }
    registered = true;
}

void PictureWindow::Load() {
    if (IsLoaded()) {
        return;
    }
    RegisterClassOnce(art_);
    // Made centred at its size for the system's DPI; its monitor's DPI is known once it is there.
    const SIZE size = WindowSizeAt(DpiScale(SystemDpi()));
    const POINT origin = CentredOrigin(size, PrimaryScreen());
    SetLastError(ERROR_SUCCESS);  // a failure may set none; an earlier call's must not show
    HWND window = CreateWindowExW(kExtendedStyle, ClassName(), caption_.c_str(), kStyle, origin.x, origin.y, size.cx,
                                  size.cy, nullptr, nullptr, ThisModule(), this);
    if (window == nullptr) {
        ThrowLastError(L"create the window \"" + caption_ + L"\"", {});
    }
    try {
        CreateControls();
        ConnectEvents();
        ConnectRegionKeysAndTips();
        ApplyDpi(DpiScale(WindowDpi(window_)), origin);
        OnLoad();
    } catch (...) {
        Unload();
        throw;
    }
}

// Draws the window for `scale`'s DPI with its top-left corner at `topLeft`: its picture, its
// size around it, its icons, each control's place and font, the click regions' tooltips.
// The window's creation and its moves to a monitor of another scaling both come here, so a
// window moved to a DPI is drawn as one made there.
void PictureWindow::ApplyDpi(const DpiScale& scale, POINT topLeft) {
    scale_ = scale;
    picture_ = &art_.picture(pictureId_, scale_.Dpi());
    const SIZE size = WindowSizeAt(scale_);
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientToPicture();
    SetIcons();
    for (size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->SetScale(scale_);
        if (const ClickRegion* region = RegionById(ControlId(i))) {
            tips_.Move(ControlId(i), region->Placed());
        }
    }
    tips_.SetScale(scale_);
    InvalidateRect(window_, nullptr, FALSE);
}

// Makes the client area exactly the picture's size, whatever the caption and borders came
// to (Wine draws them at the system's DPI, whatever the window's).
void PictureWindow::FitClientToPicture() const {
    RECT client{};
    GetClientRect(window_, &client);
    const int wider = picture_->Width() - client.right;
    const int taller = picture_->Height() - client.bottom;
    if (wider == 0 && taller == 0) {
        return;
    }
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + wider, outer.bottom - outer.top + taller,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE PictureWindow::WindowSizeAt(const DpiScale& scale) const {
    const Picture& picture = art_.picture(pictureId_, scale.Dpi());
    return WindowSizeForClient(SIZE{picture.Width(), picture.Height()}, kStyle, kExtendedStyle, scale.Dpi());
}

void PictureWindow::SetIcons() const {
    const int dpi = scale_.Dpi();
    SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(art_.icon(SystemMetricForDpi(SM_CXICON, dpi))));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(art_.icon(SystemMetricForDpi(SM_CXSMICON, dpi))));
}

void PictureWindow::CreateControls() {
    controls_.clear();
    pressed_ = nullptr;
    lastFocus_ = nullptr;
    for (const ControlLayout& layout : layout_) {
        controls_.push_back(MakeControl(layout));
    }
    for (size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->Create(window_, ControlId(i));
        // Keyboard navigation follows the children's order: keep it the tab order.
        if (HWND child = controls_[i]->Handle()) {
            SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// The keys and tooltips of the regions that ConnectEvents gave a meaning.
void PictureWindow::ConnectRegionKeysAndTips() {
    std::vector<ShortcutCommand> commands;
    tips_.Create(window_);
    for (size_t i = 0; i < controls_.size(); ++i) {
        const ClickRegion* region = RegionById(ControlId(i));
        if (region == nullptr) {
            continue;
        }
        for (const Shortcut& key : region->Keys()) {
            commands.push_back({.shortcut = key, .command = ControlId(i)});
        }
        if (const std::wstring tip = region->TipText(); !tip.empty()) {
            tips_.Add(ControlId(i), region->Placed(), tip);
        }
    }
    shortcuts_ = MakeAcceleratorTable(commands);
}

PictureWindow* PictureWindow::FromHandle(HWND window) noexcept {
    wchar_t name[64] = {};
    if (window == nullptr || GetClassNameW(window, name, 64) == 0 || lstrcmpW(name, ClassName()) != 0) {
        return nullptr;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) {
        return nullptr;
    }
    return reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool PictureWindow::TranslateShortcut(MSG& message) const {
    return window_ != nullptr && shortcuts_ && TranslateAcceleratorW(window_, shortcuts_.Get(), &message) != 0;
}

void PictureWindow::TakeDroppedFiles() { AcceptDroppedFiles(window_); }

void PictureWindow::Show() {
    Load();
    RECT rect{};
    GetWindowRect(window_, &rect);
    const POINT origin = CentredOrigin(SIZE{rect.right - rect.left, rect.bottom - rect.top}, PrimaryScreen());
    SetWindowPos(window_, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    FocusFirstControl();
    UpdateWindow(window_);
}

void PictureWindow::Unload() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

// The window now lies on a monitor of `dpi`, at the top-left corner Windows suggests.
void PictureWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    ApplyDpi(DpiScale(dpi), POINT{suggested.left, suggested.top});
}

void PictureWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    Control* control = ControlById(LOWORD(wParam));
    if (control == nullptr) {
        return;
    }
    if (lParam != 0) {
        control->OnCommand(HIWORD(wParam));  // a notification from the control's window
    } else if (HIWORD(wParam) == 1) {        // a region's key, from the accelerator table
        if (const ClickRegion* region = RegionById(LOWORD(wParam))) {
            region->Click();
        }
    }
}

void PictureWindow::FocusFirstControl() const {
    for (const auto& control : controls_) {
        HWND child = control->Handle();
        if (child != nullptr && (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowVisible(child) &&
            IsWindowEnabled(child)) {
            SetFocus(child);
            return;
        }
    }
    SetFocus(window_);
}

Control& PictureWindow::ControlInSlot(size_t index, bool (*madeAs)(ControlKind) noexcept) const {
    const size_t place = index < placeOfSlot_.size() ? placeOfSlot_[index] : controls_.size();
    if (place >= controls_.size() || !madeAs(layout_[place].kind)) {
        throw std::logic_error("no control of the asked kind in that slot of this window");
    }
    return *controls_[place];
}

Control* PictureWindow::FindControl(std::wstring_view name) const noexcept {
    for (const auto& control : controls_) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

Control* PictureWindow::ControlById(int id) const noexcept {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size())) {
        return nullptr;
    }
    return controls_[static_cast<size_t>(index)].get();
}

// The click region whose child id is `id`: the command its keys send and its tooltip's tool.
ClickRegion* PictureWindow::RegionById(int id) const noexcept {
    Control* control = ControlById(id);
    return control != nullptr && control->Kind() == ControlKind::ClickRegion ? static_cast<ClickRegion*>(control)
                                                                             : nullptr;
}

ClickRegion* PictureWindow::RegionAt(POINT client) const noexcept {
    const int index = ClickRegionAt(layout_, scale_, client);
    return index < 0 ? nullptr : RegionById(ControlId(static_cast<size_t>(index)));
}

std::vector<AccessibleItem> PictureWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    for (const std::unique_ptr<Control>& control : controls_) {
        AccessibleItem item{.name = control->AccessibleName(),
                            .role = control->AccessibleRole(),
                            .window = control->Handle(),
                            .placed = control->Placed()};
        if (control->Kind() == ControlKind::ClickRegion) {
            const auto& region = static_cast<const ClickRegion&>(*control);
            item.description = region.What();
            item.shortcut = region.Keys().empty() ? std::wstring() : ShortcutText(region.Keys().front());
            item.defaultAction = L"Press";
        }
        items.push_back(std::move(item));
    }
    if (statusBounds_) {
        items.push_back({.name = statusText_,
                         .role = ROLE_SYSTEM_STATUSBAR,
                         .placed = scale_(*statusBounds_),
                         .shown = !statusText_.empty()});
    }
    return items;
}

// Posted as the region's key posts it (an accelerator's WM_COMMAND), so a click that
// closes the window or opens another runs after the screen reader's call has returned.
bool PictureWindow::PostDefaultAction(size_t index) const {
    if (window_ == nullptr || index >= controls_.size() || RegionById(ControlId(index)) == nullptr) {
        return false;
    }
    return PostMessageW(window_, WM_COMMAND, MAKEWPARAM(ControlId(index), 1), 0) != FALSE;
}

void PictureWindow::AddStatusText(const Rect& bounds) { statusBounds_ = bounds; }

void PictureWindow::SetStatusText(std::wstring text) {
    if (text == statusText_) {
        return;
    }
    statusText_ = std::move(text);
    if (window_ != nullptr && statusBounds_) {
        const auto child = static_cast<LONG>(controls_.size() + 1);
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, child);
        // Windows 8 and later pass a live region's change on; earlier systems ignore the event.
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window_, OBJID_CLIENT, child);
    }
}

void PictureWindow::PaintContent(HDC dc) const {
    // The picture is the window's client size, so it covers the whole client area.
    if (picture_ != nullptr) {
        picture_->Draw(dc, 0, 0);
    }
    PaintOverlay(dc);
}

void PictureWindow::OnPaint() {
    PaintScope paint(window_);
    PaintContent(paint.Dc());
}

bool PictureWindow::OnSetCursor(HWND over, UINT hitTest) {
    if (hitTest != HTCLIENT) {
        return false;
    }
    if (over != window_) {
        // A link shows the hand like a click region.
        for (const std::unique_ptr<Control>& control : controls_) {
            if (control->Handle() == over && control->Kind() == ControlKind::TextLink && IsWindowEnabled(over)) {
                SetCursor(art_.handCursor(scale_.Dpi()));
                return true;
            }
        }
        return false;
    }
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window_, &point);
    if (RegionAt(point) == nullptr) {
        return false;
    }
    SetCursor(art_.handCursor(scale_.Dpi()));
    return true;
}

void PictureWindow::OnButtonDown(POINT client) {
    pressed_ = RegionAt(client);
    if (pressed_ != nullptr) {
        SetCapture(window_);
    }
}

void PictureWindow::OnButtonUp(POINT client) {
    ClickRegion* pressed = pressed_;
    pressed_ = nullptr;
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    // A click is a press and a release on the same region.
    if (pressed != nullptr && RegionAt(client) == pressed) {
        pressed->Click();
    }
}

void PictureWindow::OnActivate(bool active) {
    if (!active) {
        HWND focus = GetFocus();
        lastFocus_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
        return;
    }
    if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(window_, lastFocus_)) {
        SetFocus(lastFocus_);
    } else {
        FocusFirstControl();
    }
}

LRESULT CALLBACK PictureWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PictureWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!self->AttachTo(window)) {
            return FALSE;  // no window its controls and screen readers could not find
        }
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        DetachFrom(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->pressed_ = nullptr;
        self->tips_.Destroy();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT PictureWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT taken = 0;
    if (OnWindowMessage(message, wParam, lParam, taken)) {
        return taken;
    }
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        PaintContent(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the picture covers the whole client area
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam))) {
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        pressed_ = nullptr;
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETDPISCALEDSIZE:
        // The size for the new DPI, before Windows moves the window there (per-monitor v2).
        *reinterpret_cast<SIZE*>(lParam) = WindowSizeAt(DpiScale(static_cast<int>(wParam)));
        return TRUE;
    case WM_DROPFILES: {
        const std::vector<std::wstring> paths = TakeDroppedPaths(reinterpret_cast<HDROP>(wParam));
        if (!paths.empty()) {
            OnDroppedFiles(paths);
        }
        return 0;
    }
    case WM_GETOBJECT:
        if (AsksForClient(lParam)) {
            if (const LRESULT answer = AnswerGetObject(wParam, MakeWindowAccessible(window_).Get()); answer != 0) {
                return answer;
            }
        }
        break;
    case WM_DRAWITEM:
        if (Control* control = ControlById(static_cast<int>(wParam))) {
            control->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace wingdock
