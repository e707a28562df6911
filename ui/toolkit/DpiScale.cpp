#include "ui/toolkit/DpiScale.h"

#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

Font MakeFont(const LOGFONTW& font) {
    Font made(CreateFontIndirectW(&font));
    if (!made) {
        throw SystemError(L"create the font \"" + std::wstring(font.lfFaceName) + L"\"", {},
                          L"the system could not make it at " + std::to_wstring(font.lfHeight) + L" pixels");
    }
    return made;
}

}  // namespace

int SystemDpi() noexcept { return static_cast<int>(GetDpiForSystem()); }

int WindowDpi(HWND window) noexcept {
    const UINT dpi = window != nullptr ? GetDpiForWindow(window) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : SystemDpi();
}

Font GuiFont(const DpiScale& scale) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // The stock font is made for the system's DPI.
    font.lfHeight = MulDiv(font.lfHeight, scale.Dpi(), SystemDpi());
    font.lfWidth = MulDiv(font.lfWidth, scale.Dpi(), SystemDpi());
    return MakeFont(font);
}

Font ScaledFont(LOGFONTW font, const DpiScale& scale) {
    font.lfHeight = scale(font.lfHeight);
    font.lfWidth = scale(font.lfWidth);
    return MakeFont(font);
}

}  // namespace wingdock
