#include "ui/ProgramResources.h"

#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "resources/WindowPictures.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/PictureForDpi.h"

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wingdock {
namespace {

[[noreturn]] void MissingResource(const wchar_t* what) {
    const DWORD code = GetLastError();
    throw ErrorFor(code, std::wstring(L"load the program's ") + what, {});
}

// The drawings of window picture `id`, from the table of window pictures.
std::span<const PictureRendering> RenderingsOf(int id) {
    static const std::map<int, std::vector<PictureRendering>> renderings = [] {
        std::map<int, std::vector<PictureRendering>> byPicture;
        for (const WindowPictureRendering& row : kWindowPictureRenderings) {
            byPicture[row.picture].push_back({.dpi = row.dpi, .resourceId = row.resourceId});
        }
        return byPicture;
    }();
    const auto found = renderings.find(id);
    if (found == renderings.end()) {
        throw std::logic_error("no such window picture");
    }
    return found->second;
}

// An icon or cursor resource at one size, loaded once. LR_SHARED is not used: it would
// hand back the first size loaded for every later size.
HANDLE LoadedImage(int id, UINT type, int size) {
    static std::map<std::pair<int, int>, HANDLE> loaded;
    auto found = loaded.find({id, size});
    if (found == loaded.end()) {
        HANDLE image = LoadImageW(ProgramModule(), MAKEINTRESOURCEW(id), type, size, size, 0);
        if (image == nullptr) {
            MissingResource(type == IMAGE_ICON ? L"icon" : L"hand cursor");
        }
        found = loaded.emplace(std::pair{id, size}, image).first;
    }
    return found->second;
}

}  // namespace

HINSTANCE ProgramModule() noexcept { return GetModuleHandleW(nullptr); }

HICON ProgramIcon(int size) { return static_cast<HICON>(LoadedImage(IDI_WINGDOCK, IMAGE_ICON, size)); }

HCURSOR HandCursor(int dpi) {
    constexpr int kCursorSize = 32;  // at 96 DPI
    return static_cast<HCURSOR>(LoadedImage(IDC_WINGDOCK_HAND, IMAGE_CURSOR, DpiScale(dpi)(kCursorSize)));
}

const Picture& ProgramPicture(int id, int dpi) {
    static std::map<std::pair<int, int>, Picture> pictures;
    auto found = pictures.find({id, dpi});
    if (found == pictures.end()) {
        found = pictures.emplace(std::pair{id, dpi}, PictureForDpi(ProgramModule(), RenderingsOf(id), dpi)).first;
    }
    return found->second;
}

const WindowArt& ProgramWindowArt() noexcept {
    static constexpr WindowArt art{.icon = ProgramIcon, .handCursor = HandCursor, .picture = ProgramPicture};
    return art;
}

}  // namespace wingdock
