#include "ui/toolkit/Fonts.h"

#include "engine/base/SystemError.h"

#include <string>

namespace wingdock {
namespace {

// The dialog font as the stock object holds it, made for the system's DPI, at `scale`'s.
LOGFONTW DialogFontAt(const DpiScale& scale) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = MulDiv(font.lfHeight, scale.Dpi(), SystemDpi());
    font.lfWidth = MulDiv(font.lfWidth, scale.Dpi(), SystemDpi());
    return font;
}

// The message boxes' font as the system holds it, for the system's DPI, at `scale`'s; the
// dialog font where the system can't say.
LOGFONTW MessageFontAt(const DpiScale& scale) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return DialogFontAt(scale);
    }
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, scale.Dpi(), SystemDpi());
    font.lfWidth = MulDiv(font.lfWidth, scale.Dpi(), SystemDpi());
    return font;
}

LOGFONTW FaceAt(const FontLook& look, const DpiScale& scale) {
    LOGFONTW font{};
    font.lfHeight = -scale(look.height);  // negative: the characters' height, not the cell's
    font.lfWeight = look.weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    look.face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

}  // namespace

Font MakeFont(const FontLook& look, const DpiScale& scale) {
    LOGFONTW font = !look.face.empty() ? FaceAt(look, scale)
                    : look.message     ? MessageFontAt(scale)
                                       : DialogFontAt(scale);
    font.lfUnderline = look.underlined ? TRUE : FALSE;
    Font made(CreateFontIndirectW(&font));
    if (!made) {
        throw SystemError(L"create the font \"" + std::wstring(font.lfFaceName) + L"\"", {},
                          L"the system could not make it at " + std::to_wstring(font.lfHeight) + L" pixels");
    }
    return made;
}

}  // namespace wingdock
