/*
 * Reads one text value from a registry key by first asking for its size, then reading into a
 * buffer of that size, and retrying when the value grew between the two calls. Environment
 * variables are expanded afterwards only for REG_EXPAND_SZ, through a helper that follows the same
 * grow-and-retry pattern with ExpandEnvironmentStringsW. The opened key is held by a RegistryKey
 * owner, so it is closed on every return path.
 */
#include "engine/base/RegistryText.h"

#include <cwchar>

#include "engine/base/UniqueHandle.h"

namespace wingdock::registry {
namespace {

constexpr DWORD kTextTypes = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ;

std::optional<std::wstring> ExpandVariables(const std::wstring& text) {
    // Room for the text plus MAX_PATH lets most expansions fit on the first call; the count the
    // call returns includes the closing NUL, 0 means failure, and a count above the room resizes
    // the buffer to it and calls again.
    std::wstring expanded(text.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD needed =
            ExpandEnvironmentStringsW(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        if (needed == 0) {
            return std::nullopt;
        }
        if (needed <= expanded.size()) {
            // The buffer may be longer than the expanded text, so the length is taken from the
            // first NUL.
            expanded.resize(std::wcslen(expanded.c_str()));
            return expanded;
        }
        expanded.resize(needed);
    }
}

}  // namespace

std::optional<std::wstring> ReadText(HKEY root, REGSAM view, const wchar_t* key, const wchar_t* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE | view, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const RegistryKey owner(opened);

    // Sized first, then read; read again if the value grew in between. Expansion is done
    // here rather than by RegGetValueW, so the type decides and the size is exact.
    for (;;) {
        DWORD type = REG_NONE;
        DWORD bytes = 0;
        if (RegGetValueW(owner.Get(), nullptr, name, kTextTypes | RRF_NOEXPAND, &type, nullptr, &bytes) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        // One character more than the stored bytes hold, so the text always ends in a NUL even
        // when the stored value has none: 10 bytes gives 6 characters.
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(owner.Get(), nullptr, name, kTextTypes | RRF_NOEXPAND, &type, text.data(), &bytes);
        // The value grew after it was sized, so the loop sizes it again.
        if (status == ERROR_MORE_DATA) {
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // Cuts at the first NUL, dropping the terminator and any stray NULs stored after the text.
        text.resize(std::wcslen(text.c_str()));
        if (type == REG_EXPAND_SZ) {
            return ExpandVariables(text);
        }
        return text;
    }
}

}  // namespace wingdock::registry
