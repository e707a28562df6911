#include "ui/ProgramResources.h"

#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/PictureForDpi.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace wingdock {
namespace {

[[noreturn]] void MissingResource(const wchar_t* what) {
    const DWORD code = GetLastError();
    throw ErrorFor(code, std::wstring(L"load the program's ") + what, {});
}

// Each picture as drawn for 100%, 125%, 150%, 175% and 200% display scaling.
using Renderings = std::array<PictureRendering, 5>;

constexpr Renderings RenderingsOf(int at100, int at125, int at150, int at175, int at200) {
    return {{{96, at100}, {120, at125}, {144, at150}, {168, at175}, {192, at200}}};
}

const Renderings& RenderingsOf(int id) {
    static const std::map<int, Renderings> renderings{
        {IDP_INTRO, RenderingsOf(IDP_INTRO, IDP_INTRO_125, IDP_INTRO_150, IDP_INTRO_175, IDP_INTRO_200)},
        {IDP_INSTALL_FS9, RenderingsOf(IDP_INSTALL_FS9, IDP_INSTALL_FS9_125, IDP_INSTALL_FS9_150, IDP_INSTALL_FS9_175,
                                       IDP_INSTALL_FS9_200)},
        {IDP_INSTALL_FSX, RenderingsOf(IDP_INSTALL_FSX, IDP_INSTALL_FSX_125, IDP_INSTALL_FSX_150, IDP_INSTALL_FSX_175,
                                       IDP_INSTALL_FSX_200)},
    };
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
