/*
 * Gives controls their role and their scale, and runs the life of the child-window controls.
 * CreateChild makes and subclasses the window, and SubclassProc routes its messages to
 * HandleMessage or, for the client area's accessible object, to AnswerAccessibleObject.
 * WM_NCDESTROY or the destructor ends the link. SetScale stores the DPI and lets OnScaleChanged
 * give an existing window its new font and place.
 */
#include "ui/toolkit/Control.h"

#include "engine/base/SystemError.h"
#include "ui/toolkit/AccessibleObject.h"
#include "ui/toolkit/ControlAccessible.h"
#include "ui/toolkit/ErrorNet.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

namespace wingdock {

Control::Control(const ControlLayout& layout)
    : name_(layout.name), kind_(layout.kind), bounds_(layout.bounds), tabIndex_(layout.tabIndex) {}

long Control::AccessibleRole() const noexcept {
    switch (kind_) {
    case ControlKind::ClickRegion:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::DriveList:
        return ROLE_SYSTEM_COMBOBOX;
    case ControlKind::FolderList:
    case ControlKind::FolderListWithDrives:
        return ROLE_SYSTEM_LIST;
    case ControlKind::TextLink:
        return ROLE_SYSTEM_LINK;
    }
    // A kind value outside the listed ones falls through to a plain client role.
    return ROLE_SYSTEM_CLIENT;
}

void Control::SetScale(const DpiScale& scale) {
    scale_ = scale;
    OnScaleChanged();
}

ChildWindowControl::~ChildWindowControl() {
    // The subclass comes off before DestroyWindow, so messages sent during destruction no longer
    // reach this object, whose derived parts are already gone. A window already destroyed with its
    // parent has left window_ null, so nothing is done here.
    if (window_ != nullptr) {
        RemoveWindowSubclass(window_, SubclassProc, 0);
        DestroyWindow(window_);
    }
}

void ChildWindowControl::CreateChild(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle) {
    const Rect placed = Placed();
    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    SetLastError(ERROR_SUCCESS);  // a failure may set none; an earlier call's must not show
    HWND window =
        CreateWindowExW(extendedStyle, className, L"", WS_CHILD | style, placed.left, placed.top, placed.width,
                        WindowHeight(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
    if (window == nullptr) {
        ThrowLastError(L"create the control " + Name(), {});
    }
    window_ = window;
    // If subclassing fails, the window is unlinked and destroyed before the throw, so the object
    // never keeps a window whose messages it would not receive.
    if (!SetWindowSubclass(window, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        window_ = nullptr;
        DestroyWindow(window);
        ThrowLastError(L"set up the control " + Name(), {});
    }
}

void ChildWindowControl::OnScaleChanged() {
    if (window_ == nullptr) {
        return;  // not made yet
    }
    Font font = MakeFont(look_, Scale());
    // FALSE asks for no redraw here; the InvalidateRect below repaints once, after the move.
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    font_ = std::move(font);  // the old font goes once the control no longer uses it
    const Rect placed = Placed();
    SetWindowPos(window_, nullptr, placed.left, placed.top, placed.width, WindowHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT ChildWindowControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT ChildWindowControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT ChildWindowControl::AnswerAccessibleObject(WPARAM wParam, LPARAM lParam) {
    AccessibleAction action = DefaultAccessibleAction();
    const Microsoft::WRL::ComPtr<IAccessible> object =
        MakeControlAccessible(window_, {.name = AccessibleName(),
                                        .role = AccessibleRole(),
                                        .defaultAction = std::move(action.name),
                                        .actionMessage = action.message});
    const LRESULT answer = AnswerGetObject(wParam, object.Get());
    // A zero answer, because no object was made or handing it over failed, lets the control's own
    // window class answer.
    return answer != 0 ? answer : Default(WM_GETOBJECT, wParam, lParam);
}

LRESULT CALLBACK ChildWindowControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR self) {
    auto* control = reinterpret_cast<ChildWindowControl*>(self);
    // As the window is destroyed, its subclass is removed and the object forgets it, so the
    // destructor will not destroy it a second time.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, 0);
        control->window_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Only a request for the client area gets the program's object; any other object id goes
    // through HandleMessage.
    if (message == WM_GETOBJECT && AsksForClient(lParam)) {
        return Guarded([&] { return control->AnswerAccessibleObject(wParam, lParam); });
    }
    // Both paths run inside Guarded, the same wrapper that wWinMain puts around the message loop.
    return Guarded([&] { return control->HandleMessage(message, wParam, lParam); });
}

}  // namespace wingdock
