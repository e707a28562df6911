// Wingdock's start: the first window, then the message loop until the last window closes.
// The command line (see StartArguments.h) may name an add-on, where the first install
// window's add-on list starts (dragged onto the program's icon, or "Open with"), and a
// simulator, whose window then opens first with its root list at the folder named.
#include "ui/StartArguments.h"
#include "ui/StartPaths.h"
#include "ui/WindowSwitching.h"
#include "ui/toolkit/ComApartment.h"
#include "ui/toolkit/ErrorNet.h"
#include "ui/toolkit/WarningBox.h"

#include <windows.h>
#include <commctrl.h>

namespace {

wingdock::WindowKind FirstWindow(const wingdock::StartArguments& arguments) {
    if (!arguments.simulator) {
        return wingdock::WindowKind::Intro;
    }
    return *arguments.simulator == wingdock::Simulator::FSX ? wingdock::WindowKind::FSX : wingdock::WindowKind::FS9;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // An empty card reader or disc drive answers with an error, not a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;  // lists (the toolkit registers its tooltips itself)
    InitCommonControlsEx(&controls);

    // COM for the window's thread, through which screen readers reach the windows' accessible objects.
    const wingdock::ComApartment com;

    const wingdock::ParsedStart start = wingdock::ReadStartArguments(GetCommandLineW());
    wingdock::SetStartPaths({.root = start.arguments.root, .addon = start.arguments.addon});
    return static_cast<int>(wingdock::Guarded([&start] {
        wingdock::ShowWindow(FirstWindow(start.arguments));
        if (!start.problem.empty()) {
            const wingdock::PictureWindow* open = wingdock::OpenWindow();
            wingdock::ShowWarning(open != nullptr ? open->Handle() : nullptr,
                                  wingdock::StartProblemText(start.problem));
        }
        return static_cast<LRESULT>(wingdock::RunMessageLoop());
    }));
}
