#pragma once
// Conversions between the program's UTF-16 text and UTF-8 (exception texts,
// console output, Unix file names).

#include <string>
#include <string_view>

namespace wingdock {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

}  // namespace wingdock
