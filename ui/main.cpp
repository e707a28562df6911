// Wingdock's start: the intro window, then the message loop until the last window closes.
// A folder or .zip named on the command line (dragged onto the program's icon, or "Open
// with") is where the first install window's add-on list starts.
#include "engine/simulator/Variables.h"
#include "ui/AddonPathOpening.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ComApartment.h"
#include "ui/toolkit/ErrorNet.h"

#include <windows.h>
#include <commctrl.h>

#include <utility>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // An empty card reader or disc drive answers with an error, not a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;  // lists (the toolkit registers its tooltips itself)
    InitCommonControlsEx(&controls);

    // COM for the window's thread, through which screen readers reach the windows' accessible objects.
    const wingdock::ComApartment com;

    wingdock::TheVariables();  // the shared state exists from the start, all fields empty
    if (auto path = wingdock::AddonPathArgument(GetCommandLineW())) {
        wingdock::SetStartAddonPath(std::move(*path));
    }
    return static_cast<int>(wingdock::Guarded([] {
        wingdock::ShowWindow(wingdock::WindowKind::Intro);
        return static_cast<LRESULT>(wingdock::RunMessageLoop());
    }));
}
