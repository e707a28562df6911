#pragma once
// What every control on a picture window has: its place in the layout, the DPI it is
// drawn for, and the notifications the window passes on to it.

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/Layout.h"

#include <windows.h>

#include <string>
#include <utility>

namespace wingdock {

class Control {
public:
    explicit Control(const ControlLayout& layout);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::wstring& Name() const noexcept { return name_; }
    ControlKind Kind() const noexcept { return kind_; }
    // The control's place as its layout gives it, at 96 DPI.
    const Rect& Bounds() const noexcept { return bounds_; }
    int TabIndex() const noexcept { return tabIndex_; }

    // The scale of the window's DPI, and the control's place at it.
    const DpiScale& Scale() const noexcept { return scale_; }
    Rect Placed() const noexcept { return scale_(bounds_); }

    // The control's own child window, or nullptr for a control drawn by its window.
    virtual HWND Handle() const noexcept { return nullptr; }

    // What a screen reader calls the control ("Add-on folder"); the window names it in its
    // ConnectEvents.
    void SetAccessibleName(std::wstring name) { accessibleName_ = std::move(name); }
    virtual std::wstring AccessibleName() const { return accessibleName_; }
    // What it is to a screen reader (a ROLE_SYSTEM_ value), by its kind.
    long AccessibleRole() const noexcept;

    // Creates the control's child window (if it has one) on `parent` with the child id `id`.
    // Its place and font come with the window's DPI, from SetScale.
    virtual void Create(HWND parent, int id) = 0;

    // The window's DPI is `scale`'s, since the window was made or moved to a monitor of
    // another scaling: the control places and draws itself for it.
    void SetScale(const DpiScale& scale);

    // Notifications that Win32 sends to the parent window, passed on by it.
    virtual void OnCommand(WORD /*code*/) {}
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}

protected:
    // Runs when the scale has changed; a control with a window of its own follows it here.
    virtual void OnScaleChanged() {}

private:
    std::wstring name_;
    std::wstring accessibleName_;
    ControlKind kind_;
    Rect bounds_;
    int tabIndex_;
    DpiScale scale_;
};

// A control that is a subclassed Win32 child window (a list box or combo box), with its
// font for the window's DPI. The window is destroyed with its parent; the object forgets
// it then.
class ChildWindowControl : public Control {
public:
    // `font`: how the control's text looks; the dialog font unless said otherwise.
    explicit ChildWindowControl(const ControlLayout& layout, FontLook font = {}) : Control(layout), look_(font) {}
    ~ChildWindowControl() override;

    HWND Handle() const noexcept override { return window_; }

protected:
    // Creates the child window and subclasses it.
    void CreateChild(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle);
    // The child window's height at the current scale; a drop-down list's is more than its place's.
    virtual int WindowHeight() const { return Placed().height; }
    // The font the control draws its text with, for the current DPI.
    HFONT ControlFont() const noexcept { return font_.Get(); }
    // Moves and resizes the child window to the control's place, with the font for the DPI.
    void OnScaleChanged() override;
    // Messages of the child window; the default passes them on to the Win32 class.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A default action for screen readers where the system's object for the control has
    // none: its name ("Jump") and the message it posts to the control. None by default.
    struct AccessibleAction {
        std::wstring name;
        UINT message = 0;
    };
    virtual AccessibleAction DefaultAccessibleAction() const { return {}; }
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    // WM_GETOBJECT for the client area: the system's object for the control, as the
    // program names it, in its role.
    LRESULT AnswerAccessibleObject(WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    FontLook look_;
    Font font_;
};

}  // namespace wingdock
