#pragma once
// Comparing and printing colours read back from pictures and windows.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wingdock::test {

// Whether each of red, green and blue is within `tolerance` of the expected colour's.
inline bool Near(COLORREF actual, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

// "(red, green, blue)", for failure messages.
inline std::string ColourText(COLORREF colour) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace wingdock::test
