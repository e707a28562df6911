#pragma once
// Reading one text value from the registry, without writing anything.

#include <windows.h>

#include <optional>
#include <string>

namespace wingdock::registry {

// The text of value `name` in `root`\`key`, opened for reading only in `view` (KEY_WOW64_32KEY,
// KEY_WOW64_64KEY or 0 for the caller's own). A REG_EXPAND_SZ value comes back with its
// environment variables expanded; a REG_SZ value is taken literally. The text ends at its
// first NUL, since some setups store stray NULs after the text. Nothing when the key or value
// is missing, is of another type, or cannot be read.
std::optional<std::wstring> ReadText(HKEY root, REGSAM view, const wchar_t* key, const wchar_t* name);

}  // namespace wingdock::registry
