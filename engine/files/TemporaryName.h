#pragma once
// Wingdock's own temporary names, one pattern for all: "~wingdock-<process id>-<number>"
// followed by ".tmp" for work in progress (a new copy not yet in place, a new folder
// being filled) or ".orig" for an original kept until the install that replaced it
// has succeeded.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wingdock {

enum class TemporaryKind {
    Work,      // ".tmp": incomplete or not yet in place; worthless once its install has ended
    Original,  // ".orig": the only copy of a file that was replaced
};

// A name of the pattern, never given out twice by this process.
std::wstring TemporaryName(TemporaryKind kind);

// Makes something in `folder` under a fresh name of the pattern: `make` is given the full
// path to try and returns true once it made something there. A name that is taken (an
// earlier process with the same id may have left its temporary) is passed over for the
// next one. Returns the path made, or nothing when `make` failed for another reason (or
// every name tried was taken); GetLastError() then holds the system's reason.
std::optional<std::wstring> MakeUnderTemporaryName(const std::wstring& folder, TemporaryKind kind,
                                                   const std::function<bool(const std::wstring& path)>& make);

struct TemporaryNameParts {
    DWORD processId;
    TemporaryKind kind;
    bool operator==(const TemporaryNameParts&) const = default;
};

// The parts of `name` when it follows the pattern exactly (letter case aside).
std::optional<TemporaryNameParts> ParseTemporaryName(std::wstring_view name);

// Whether `name` is one of Wingdock's own temporaries, work or original: never the user's
// aircraft or file, whatever it holds (a killed install leaves a partial copy under one).
bool IsTemporaryName(std::wstring_view name);

// True when the work temporary `name`, last written at `lastWrite`, belongs to no
// running install: its process has ended, or the process now holding its number
// started after it was written (Windows, and Wine more so, reuse process numbers).
// Originals are never stale: one may be the only copy of a user's file.
bool IsStaleTemporary(std::wstring_view name, FILETIME lastWrite);

// Removes the stale work temporaries directly in `folder` (extended-length); what can't be
// removed or read is left for another time.
void RemoveStaleTemporaries(const std::wstring& folder) noexcept;

}  // namespace wingdock
