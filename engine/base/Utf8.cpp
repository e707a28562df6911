/*
 * Converts between UTF-16 and UTF-8 with the Win32 calls, each in two passes: the first call, with
 * no buffer, gives the size, and the second fills a string of exactly that size. Empty input
 * returns at once instead of calling with a zero length.
 */
#include "engine/base/Utf8.h"

#include <windows.h>

namespace wingdock {

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    // An explicit length means no closing NUL is read or counted in the result.
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring FromUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), size);
    return result;
}

}  // namespace wingdock
