#pragma once
// Path text: roots, separators, making paths absolute, their extended-length form,
// comparing them.
// Paths reach the engine as plain concatenations (root + "\Gauges\"), so they
// may hold doubled separators or be relative to the current drive.

#include <string>
#include <string_view>
#include <vector>

namespace wingdock::path {

// Length of the root a path starts with: 3 for "C:\", 2 for "C:" (that drive's current
// folder), the "\\server\share\" part of a network path (2 + server + 1 + share + 1, or
// without the last backslash when the path ends there); 0 when it starts with no root.
size_t RootLength(std::wstring_view path);

// True for a path that names its place without a current folder or drive: "D:\..." or
// "\\server\...".
bool IsAbsolute(std::wstring_view path);

// The path without trailing separators, except at a root ("C:\" stays "C:\"; "C:"
// becomes "C:\").
std::wstring WithoutTrailingSeparator(std::wstring path);

// The folders from the root down to `path`: "C:\a\b" -> {"C:\", "C:\a", "C:\a\b"}; a
// network root ends in a backslash ("\\server\share\"). A path with no root is its own chain.
std::vector<std::wstring> FolderChain(const std::wstring& path);

// Turns '/' into '\' and each run of separators into one, keeping the two
// leading backslashes of a network or device path ("\\server\share").
std::wstring CollapseSeparators(std::wstring_view text);

// The absolute, normalised path the system makes of `text` (relative to the
// current folder, "\Gauges\" relative to the current drive's root; "." and ".."
// resolved). No trailing backslash except at a drive root ("D:\").
// Throws SystemError when the text is empty or not a path.
std::wstring Full(const std::wstring& text);

// The extended-length form of a Full() path ("\\?\D:\..." or "\\?\UNC\server\...")
// that lifts the 260-character limit.
std::wstring Extended(const std::wstring& fullPath);

// Extended(Full(text)).
std::wstring ExtendedFrom(const std::wstring& text);

// The form to show a user: a path without its extended-length prefix.
std::wstring Display(const std::wstring& path);

// True when `inner` is `folder` itself or lies anywhere inside it (Full() paths).
bool IsSameOrInside(std::wstring_view inner, std::wstring_view folder);

// True for a drive root ("D:\") or the root of a network share ("\\server\share").
bool IsRoot(std::wstring_view fullPath);

// The last name in a Full() path; empty for a root.
std::wstring LastName(std::wstring_view fullPath);

// The folder `fullPath` lies in (a Full() or extended-length path); empty for a root.
std::wstring Parent(std::wstring_view fullPath);

// Letter case, one way for the whole program: the file system's. Names that differ
// only in letter case name the same file, so they compare equal here and share a key.
// True when the two are equal ignoring letter case.
bool SameIgnoringCase(std::wstring_view first, std::wstring_view second);
bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view start);
bool EndsWithIgnoringCase(std::wstring_view text, std::wstring_view end);
// The form in which two names or paths that differ only in letter case are equal (for map keys).
std::wstring CaseKey(std::wstring_view text);
// The same into `key`, whose room is used again: for the many names of a big archive.
void FoldCaseInto(std::wstring_view text, std::wstring& key);
// The order the folder lists show names in: ignoring letter case, then (for names that
// differ only in case) by code point, so the order is fixed.
bool NameBefore(std::wstring_view first, std::wstring_view second);

// folder + "\" + name, without doubling the separator after a root.
std::wstring Join(std::wstring_view folder, std::wstring_view name);

// The same for a path relative to some top folder: `folder` may be empty (the top itself),
// and then the result is `name` alone.
std::wstring JoinRelative(std::wstring_view folder, std::wstring_view name);

}  // namespace wingdock::path
