#pragma once
// Which folder on which volume a path leads to, after links and drive letters:
// two paths lead to the same folder exactly when their identities are equal.

#include <windows.h>

#include <optional>
#include <string>

namespace wingdock {

struct FolderIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FolderIdentity&) const = default;
    // Some network and FAT volumes give every file the number 0: such an identity tells nothing.
    bool Known() const noexcept { return indexHigh != 0 || indexLow != 0; }
};

// The identity of the folder (or file) at `path` (extended-length). Throws SystemError
// naming `operation` when it cannot be opened.
FolderIdentity IdentityOf(const std::wstring& path, const wchar_t* operation);

// The same, or nothing when there is nothing at `path`.
std::optional<FolderIdentity> IdentityIfThere(const std::wstring& path, const wchar_t* operation);

}  // namespace wingdock
