#pragma once
// The accessible object of a picture window's client area, which the window gives screen
// readers for WM_GETOBJECT. Its children are the window's items (ControlHost::
// AccessibleItems): the controls in tab order, each with its role and name, then the text
// the window draws. A control with a window of its own is its own object; a click region
// and a drawn text are simple children, answered here. The focus is the item the keyboard
// is on (the window itself when it is on none), and a region's default action does what
// its click does. The window itself answers as the system's object for it does.

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

namespace wingdock {

// Null when the system makes no object for `window`.
Microsoft::WRL::ComPtr<IAccessible> MakeWindowAccessible(HWND window);

}  // namespace wingdock
