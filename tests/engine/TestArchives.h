#pragma once
// The zip archives tests/archives/make_zip_archives.py writes at build time into a
// folder beside the test program (see tests/CMakeLists.txt), and the add-on it also
// writes there unpacked.

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace wingdock::fixtures {

// The full path of `name` in that folder ("cub-deflated.zip", "unpacked\\Cub").
std::wstring TestArchive(std::wstring_view name);

// The date the script gives every entry: 2004-06-15 12:30:44 local time, in UTC as
// a zip's local date means it.
FILETIME ArchiveEntryDate();

// The last-write time of every file under `folder`, at every depth, by relative path.
std::map<std::wstring, ULONGLONG> FileDatesUnder(const std::wstring& folder);

// Copies `from` into the new folder `to` (TreeOf's files and folders), every file dated ArchiveEntryDate().
void CopyTreeDatedAsArchive(const std::wstring& from, const std::wstring& to);

}  // namespace wingdock::fixtures
