#pragma once
// Directory links for tests. On Windows a symbolic link is made with
// CreateSymbolicLinkW. Wine 8 accepts that call but makes nothing, and has no
// junctions; there a Unix symbolic link (made with /bin/ln, which Wine can
// start like any program) is what a Windows program sees as a directory link.

#include <string>

namespace wingdock::fixtures {

// Makes `link` a directory link to `target` (both absolute). Returns false
// when no way to make one worked.
bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target);

// Whether `path` itself is a link (never followed), as its parent folder lists it.
bool IsLink(const std::wstring& path);

// Removes the link itself, never what it leads to.
void RemoveDirectoryLink(const std::wstring& link);

}  // namespace wingdock::fixtures
