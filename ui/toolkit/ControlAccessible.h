#pragma once
// The accessible object of a control with a window of its own (a list, a link): the one
// the system makes for that window, answering as the program names the control, in the
// role it has, and with a default action where the system's object has none for it.

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

namespace wingdock {

struct ControlAccessibility {
    std::wstring name;             // what a screen reader calls it; empty keeps the system's
    long role = 0;                 // a ROLE_SYSTEM_ value; 0 keeps the system's
    std::wstring defaultAction{};  // its name ("Jump"); empty keeps the system's action
    UINT actionMessage = 0;        // posted to the control by that action
};

// Null when the system makes no object for `control`.
Microsoft::WRL::ComPtr<IAccessible> MakeControlAccessible(HWND control, ControlAccessibility accessibility);

}  // namespace wingdock
