#pragma once
// The DPI functions newer than Windows 7, found at run time. Windows refuses to start a
// program that imports a function it lacks, and these came with Windows 8.1
// (GetDpiForMonitor) and Windows 10 version 1607 (the others). Where one is missing its
// entry is null, and DpiScale and Geometry fall back to the system DPI and the plain
// functions.

#include <windows.h>
#include <shellscalingapi.h>

namespace wingdock {

// The functions by their declarations' own types; decltype names them without importing them.
struct DpiFunctions {
    decltype(&::GetDpiForSystem) getDpiForSystem = nullptr;
    decltype(&::GetDpiForWindow) getDpiForWindow = nullptr;
    decltype(&::GetSystemMetricsForDpi) getSystemMetricsForDpi = nullptr;
    decltype(&::AdjustWindowRectExForDpi) adjustWindowRectExForDpi = nullptr;
    decltype(&::GetDpiForMonitor) getDpiForMonitor = nullptr;  // shcore.dll, Windows 8.1
};

// The functions this Windows has, looked up in user32.dll and shcore.dll.
DpiFunctions FindDpiFunctions() noexcept;

// The functions the toolkit calls: this Windows' own (looked up once), unless a test has
// put others in place.
const DpiFunctions& CurrentDpiFunctions() noexcept;

// Puts `functions` in place of the current ones and returns those it replaced. For tests
// that stand in for an older Windows by leaving functions out.
DpiFunctions SetDpiFunctions(DpiFunctions functions) noexcept;

}  // namespace wingdock
