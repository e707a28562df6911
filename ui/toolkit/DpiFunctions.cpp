#include "ui/toolkit/DpiFunctions.h"

#include <utility>

namespace wingdock {
namespace {

// `name` from `module` as the function type of `function`; null when either is missing.
template <typename Function>
void Find(Function& function, HMODULE module, const char* name) noexcept {
    const FARPROC found = module != nullptr ? GetProcAddress(module, name) : nullptr;
    // Through a function pointer without parameters: the cast GCC allows between unrelated function types.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

DpiFunctions& InUse() noexcept {
    static DpiFunctions functions = FindDpiFunctions();
    return functions;
}

}  // namespace

DpiFunctions FindDpiFunctions() noexcept {
    // user32 is loaded with the program. shcore is loaded from the system folder only, where
    // it exists (Windows 8.1 on), and stays loaded: its function is called until the end.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    DpiFunctions functions;
    Find(functions.getDpiForSystem, user32, "GetDpiForSystem");
    Find(functions.getDpiForWindow, user32, "GetDpiForWindow");
    Find(functions.getSystemMetricsForDpi, user32, "GetSystemMetricsForDpi");
    Find(functions.adjustWindowRectExForDpi, user32, "AdjustWindowRectExForDpi");
    Find(functions.getDpiForMonitor, shcore, "GetDpiForMonitor");
    return functions;
}

const DpiFunctions& CurrentDpiFunctions() noexcept { return InUse(); }

DpiFunctions SetDpiFunctions(DpiFunctions functions) noexcept { return std::exchange(InUse(), functions); }

}  // namespace wingdock
