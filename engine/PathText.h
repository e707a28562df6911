#pragma once
// Path text: making paths absolute, their extended-length form, comparing them.
// Paths reach the engine as plain concatenations (root + "\Gauges\"), so they
// may hold doubled separators or be relative to the current drive.

#include <string>
#include <string_view>

namespace wingdock::path {

// Turns '/' into '\' and each run of separators into one, keeping the two
// leading backslashes of a network or device path ("\\server\share").
std::wstring CollapseSeparators(std::wstring_view text);

// The absolute, normalised path the system makes of `text` (relative to the
// current folder, "\Gauges\" relative to the current drive's root; "." and ".."
// resolved). No trailing backslash except at a drive root ("D:\").
// Throws FileError when the text is empty or not a path.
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

// The form in which two names or paths that differ only in letter case are equal,
// as the file system compares them.
std::wstring CaseKey(std::wstring_view text);

// folder + "\" + name, without doubling the separator after a root.
std::wstring Join(std::wstring_view folder, std::wstring_view name);

}  // namespace wingdock::path
