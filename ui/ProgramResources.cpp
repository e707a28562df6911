#include "ui/ProgramResources.h"

#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "ui/toolkit/Picture.h"

#include <map>
#include <string>

namespace wingdock {
namespace {

[[noreturn]] void MissingResource(const wchar_t* what) {
    const DWORD code = GetLastError();
    throw ErrorFor(code, std::wstring(L"load the program's ") + what, {});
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

const Picture& ProgramPicture(int id) {
    static std::map<int, Picture> pictures;
    auto found = pictures.find(id);
    if (found == pictures.end()) {
        found = pictures.emplace(id, Picture::FromResource(ProgramModule(), id)).first;
    }
    return found->second;
}

const WindowArt& ProgramWindowArt() noexcept {
    static constexpr WindowArt art{.icon = ProgramIcon, .handCursor = HandCursor, .picture = ProgramPicture};
    return art;
}

}  // namespace wingdock
