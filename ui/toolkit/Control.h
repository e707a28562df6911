#pragma once
// What every control on a picture window has: its place in the layout, and the
// notifications the window passes on to it.

#include "ui/toolkit/Layout.h"

#include <windows.h>

#include <string>

namespace wingdock {

class Control {
public:
    explicit Control(const ControlLayout& layout);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::wstring& Name() const noexcept { return name_; }
    ControlKind Kind() const noexcept { return kind_; }
    const Rect& Bounds() const noexcept { return bounds_; }
    int TabIndex() const noexcept { return tabIndex_; }

    // The control's own child window, or nullptr for a control drawn by its window.
    virtual HWND Handle() const noexcept { return nullptr; }

    // Creates the control's child window (if it has one) on `parent` with the child id `id`.
    virtual void Create(HWND parent, int id) = 0;

    // Notifications that Win32 sends to the parent window, passed on by it.
    virtual void OnCommand(WORD /*code*/) {}
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}

private:
    std::wstring name_;
    ControlKind kind_;
    Rect bounds_;
    int tabIndex_;
};

// A control that is a subclassed Win32 child window (a list box or combo box). The
// window is destroyed with its parent; the object forgets it then.
class ChildWindowControl : public Control {
public:
    using Control::Control;
    ~ChildWindowControl() override;

    HWND Handle() const noexcept override { return window_; }

protected:
    // Creates the child window at the control's bounds (with `height` instead of the
    // layout's height when given) and subclasses it.
    void CreateChild(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle, int height = 0);
    // Messages of the child window; the default passes them on to the Win32 class.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    HWND window_ = nullptr;
};

}  // namespace wingdock
