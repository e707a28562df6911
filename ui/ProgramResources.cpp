#include "ui/ProgramResources.h"

#include "engine/FileError.h"
#include "resources/ResourceIds.h"

#include <stdexcept>
#include <string>

namespace wingdock {
namespace {

[[noreturn]] void MissingResource(const wchar_t* what) {
    const DWORD code = GetLastError();
    throw FileError(std::wstring(L"load the program's ") + what, {}, SystemReason(code), code);
}

}  // namespace

HINSTANCE ProgramModule() noexcept { return GetModuleHandleW(nullptr); }

HICON ProgramIcon(int size) {
    auto icon = static_cast<HICON>(
        LoadImageW(ProgramModule(), MAKEINTRESOURCEW(IDI_WINGDOCK), IMAGE_ICON, size, size, LR_SHARED));
    if (icon == nullptr) {
        MissingResource(L"icon");
    }
    return icon;
}

HCURSOR HandCursor() {
    static HCURSOR cursor = nullptr;
    if (cursor == nullptr) {
        cursor = LoadCursorW(ProgramModule(), MAKEINTRESOURCEW(IDC_WINGDOCK_HAND));
        if (cursor == nullptr) {
            MissingResource(L"hand cursor");
        }
    }
    return cursor;
}

}  // namespace wingdock
