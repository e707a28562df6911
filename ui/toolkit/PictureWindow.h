#pragma once
// A top-level window of the program: caption, icon, a fixed client area the size of its
// picture, and the controls of its layout table. A window kind derives from it, passes
// the program's art, its caption, picture and layout, connects its controls' events in
// ConnectEvents and does its load step in OnLoad.
//
// Everything is drawn for the window's DPI: the picture drawn for it, the controls at
// their layout places scaled, their fonts, the icon and the hand cursor. When the window
// moves to a monitor of another scaling (WM_DPICHANGED), all of it follows. Click regions
// that name keys run on those keys and show tooltips; a window may take dropped files.
//
// Screen readers find the window's controls as its accessible object's children
// (WindowAccessible), each with its role and the name the window gives it, then the
// status text the window may draw, whose changes are announced to them.

#include "ui/toolkit/AccessibleItem.h"
#include "ui/toolkit/Control.h"
#include "ui/toolkit/ControlHost.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/KeyShortcuts.h"
#include "ui/toolkit/Layout.h"
#include "ui/toolkit/RegionTips.h"
#include "ui/toolkit/WindowArt.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wingdock {

class ClickRegion;
class DriveList;
class FolderList;
class Picture;
class TextLink;

// Whether a control of `kind` is made as a ControlType, as the picture window makes it.
template <typename ControlType>
constexpr bool MakesControl(ControlKind kind) noexcept {
    if constexpr (std::is_same_v<ControlType, ClickRegion>) {
        return kind == ControlKind::ClickRegion;
    } else if constexpr (std::is_same_v<ControlType, DriveList>) {
        return kind == ControlKind::DriveList;
    } else if constexpr (std::is_same_v<ControlType, FolderList>) {
        return kind == ControlKind::FolderList || kind == ControlKind::FolderListWithDrives;
    } else if constexpr (std::is_same_v<ControlType, TextLink>) {
        return kind == ControlKind::TextLink;
    } else {
        static_assert(std::is_same_v<ControlType, ClickRegion>, "no control kind is made as this class");
        return false;
    }
}

// The slot of the control called `name` in a layout table known as the program compiles:
// a name the table lacks, or a control made as another class, does not compile.
template <typename ControlType, size_t N>
consteval ControlSlot<ControlType> SlotOf(const ControlLayout (&layout)[N], std::wstring_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (layout[i].name == name) {
            if (!MakesControl<ControlType>(layout[i].kind)) {
                throw std::logic_error("the control of that name is made as another class");
            }
            return {i};
        }
    }
    throw std::logic_error("the layout has no control of that name");
}

class PictureWindow : public ControlHost {
public:
    // `pictureId`: the window's picture, as `art` looks it up. `layout` is copied.
    PictureWindow(const WindowArt& art, std::wstring caption, int pictureId, std::span<const ControlLayout> layout);
    ~PictureWindow() override;
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Creates the window (hidden) and its controls, connects their events and runs the
    // load step. Does nothing if the window is loaded already.
    void Load();
    // Loads if needed, then shows the window modeless, centred on the screen, active,
    // with the keyboard focus on the control with the lowest tab index that takes it.
    void Show();
    // Destroys the window and its controls' windows. The object, its controls and their
    // handlers stay alive, so a handler that unloads its own window may still finish.
    void Unload();

    bool IsLoaded() const noexcept { return window_ != nullptr; }
    HWND Handle() const noexcept { return window_; }
    const std::wstring& Caption() const noexcept { return caption_; }
    // The scale of the DPI the window is drawn at.
    const DpiScale& Scale() const noexcept { return scale_; }
    // The tooltip control of its click regions (nullptr before it is loaded).
    HWND RegionTipsHandle() const noexcept { return tips_.Handle(); }

    // The picture window object of `window` (of this thread), or nullptr for any other window.
    static PictureWindow* FromHandle(HWND window) noexcept;

    // Runs the click of the region whose key `message` is, before anything else sees the
    // key; true when it was one. The message loop asks this for every keyboard message.
    bool TranslateShortcut(MSG& message) const;

    // While refused, the message loop drops the mouse and keyboard input of the window's
    // controls, which keep their look and what a screen reader finds: for a short wait,
    // where graying them out and back would only repaint each of them twice.
    // Controls ask ControlTakesInput (ControlHost.h).
    void RefuseControlInput(bool refused) noexcept { controlInputRefused_ = refused; }
    bool RefusesControlInput() const noexcept override { return controlInputRefused_; }

    // The control in `slot` of the layout table, as its class; the window's own code reaches
    // its controls so. Throws std::logic_error before the window is loaded, or if the slot
    // does not fit the table (a mistake in the window's code, not in its use).
    template <typename ControlType>
    ControlType& ControlAt(ControlSlot<ControlType> slot) const {
        return static_cast<ControlType&>(ControlInSlot(slot.index, &MakesControl<ControlType>));
    }

    // The control called `name`, as its kind, for whoever knows the window by its controls'
    // names only (a test, say). Throws std::logic_error if there is no such control of that
    // kind.
    template <typename ControlType>
    ControlType& ControlNamed(std::wstring_view name) const {
        if (auto* control = dynamic_cast<ControlType*>(FindControl(name))) {
            return *control;
        }
        throw std::logic_error("no control of the asked kind with that name on this window");
    }

    // What a screen reader finds in the window: its controls, then the status text if the
    // window has one (see ControlHost).
    std::vector<AccessibleItem> AccessibleItems() const override;
    bool PostDefaultAction(size_t index) const override;

    // Paints the window's picture; WM_PAINT and WM_PRINTCLIENT both come here.
    void PaintContent(HDC dc) const;

    // The window class every picture window belongs to.
    static const wchar_t* ClassName() noexcept;

protected:
    // Connect the controls' event handlers here; runs after the controls exist.
    virtual void ConnectEvents() {}
    // The window's load step; runs after ConnectEvents, before the window is visible.
    virtual void OnLoad() {}
    // A first look at every message of the window: return true, with `result` set, to
    // take it; false leaves it to the picture window.
    virtual bool OnWindowMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
        return false;
    }
    // Draws over the picture, in WM_PAINT and WM_PRINTCLIENT alike.
    virtual void PaintOverlay(HDC /*dc*/) const {}

    // A status the window draws over its picture at `bounds` (at 96 DPI): a screen reader
    // finds it after the controls, as a status bar named by its words. Call in ConnectEvents.
    void AddStatusText(const Rect& bounds);
    // The status's words, empty while it shows none. A change is announced to screen readers.
    void SetStatusText(std::wstring text);

    // From now on, files and folders dropped on the window come to OnDroppedFiles.
    void TakeDroppedFiles();
    // The full paths of what was dropped on the window, in the drop's order (at least one).
    virtual void OnDroppedFiles(const std::vector<std::wstring>& /*paths*/) {}

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void RegisterClassOnce(const WindowArt& art);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void ConnectRegionKeysAndTips();
    void ApplyDpi(const DpiScale& scale, POINT topLeft);
    SIZE WindowSizeAt(const DpiScale& scale) const;
    void FitClientToPicture() const;
    void SetIcons() const;
    Control* FindControl(std::wstring_view name) const noexcept;
    Control& ControlInSlot(size_t index, bool (*madeAs)(ControlKind) noexcept) const;
    Control* ControlById(int id) const noexcept;
    ClickRegion* RegionById(int id) const noexcept;
    ClickRegion* RegionAt(POINT client) const noexcept;
    void FocusFirstControl() const;

    void OnPaint();
    bool OnSetCursor(HWND over, UINT hitTest);
    void OnButtonDown(POINT client);
    void OnButtonUp(POINT client);
    void OnActivate(bool active);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnCommand(WPARAM wParam, LPARAM lParam);

    WindowArt art_;
    std::wstring caption_;
    int pictureId_;
    std::vector<ControlLayout> layout_;  // in tab order
    std::vector<size_t> placeOfSlot_;    // each entry of the table given: its place in layout_
    DpiScale scale_;
    const Picture* picture_ = nullptr;                // shared; drawn for scale_, set by ApplyDpi
    std::vector<std::unique_ptr<Control>> controls_;  // parallel to layout_
    RegionTips tips_;
    AcceleratorTable shortcuts_;  // lives until the object ends: a key's click may unload the window
    HWND window_ = nullptr;
    ClickRegion* pressed_ = nullptr;    // the region a mouse button went down on
    HWND lastFocus_ = nullptr;          // the control that had the focus when the window was left
    std::optional<Rect> statusBounds_;  // at 96 DPI; none when the window draws no status
    std::wstring statusText_;
    bool controlInputRefused_ = false;
};

}  // namespace wingdock
