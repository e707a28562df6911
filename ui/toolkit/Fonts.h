#pragma once
// The fonts the windows write with, each made for a window's DPI. Every font of the
// toolkit and of the program is made here, by MakeFont.

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Handles.h"

#include <windows.h>

#include <string_view>

namespace wingdock {

// How a font looks, apart from the DPI it is made for.
struct FontLook {
    // Empty: the controls' dialog font, DEFAULT_GUI_FONT's face, size and weight (or, with
    // `message`, the font the system's message boxes write in).
    std::wstring_view face{};
    int height = 0;          // of the characters, in pixels at 96 DPI; not for the dialog font
    int weight = FW_NORMAL;  // not for the dialog font
    bool underlined = false;
    bool message = false;  // with an empty face: the message font rather than the dialog font
};

// The font `look` describes, made for `scale`'s DPI. Throws SystemError if the system
// can't make it.
Font MakeFont(const FontLook& look, const DpiScale& scale);

}  // namespace wingdock
