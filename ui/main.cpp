// Wingdock's start: the intro window, then the message loop until the last window closes.
#include "engine/simulator/Variables.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ErrorNet.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // An empty card reader or disc drive answers with an error, not a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    wingdock::TheVariables();  // the shared state exists from the start, all fields empty
    return static_cast<int>(wingdock::Guarded([] {
        wingdock::ShowWindow(wingdock::WindowKind::Intro);
        return static_cast<LRESULT>(wingdock::RunMessageLoop());
    }));
}
