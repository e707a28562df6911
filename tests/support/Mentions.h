#pragma once
// Whether a text a test reads back (a message, an error's sentence) says something.

#include <string>
#include <string_view>

#include "engine/base/SystemError.h"

namespace wingdock::fixtures {

inline bool Mentions(std::wstring_view text, std::wstring_view part) { return text.find(part) != std::wstring_view::npos; }

inline bool Mentions(const SystemError& error, std::wstring_view part) { return Mentions(error.Message(), part); }

}  // namespace wingdock::fixtures
