#pragma once
// The file operations the installer is built on, over the Win32 file API.
// Paths are Windows text as the installer joins them ("D:\" + "\Gauges\" works
// like "D:\Gauges\"); relative paths and an empty root resolve as the system
// resolves them. Names outside ASCII and paths beyond 260 characters work.
// Every failure throws FileError.

#include <cstddef>
#include <string>

namespace wingdock {

// The name of the first ordinary file (not a folder, not hidden, not a system
// file) directly in `folder` (a folder path ending in a backslash); empty when
// there is none or the folder does not exist.
std::wstring FirstFileIn(const std::wstring& folder);

// True when `folder` names an existing folder.
bool FolderExists(const std::wstring& folder);

// Copies every file directly in the folder that `sourcePattern` names (a
// folder path ending in a backslash followed by "*.*") into
// `destinationFolder`, under its own name, replacing a file of the same name.
// Subfolders are not copied. The destination folder must exist.
// Returns the number of files copied.
std::size_t CopyFiles(const std::wstring& sourcePattern, const std::wstring& destinationFolder);

// Copies `sourceFolder` with its files and subfolders at every depth into
// `destinationFolder` as a subfolder of its own name, replacing files of the
// same name; files that are only in an earlier copy stay. The destination
// folder must exist. Returns the number of files copied.
std::size_t CopyFolder(const std::wstring& sourceFolder, const std::wstring& destinationFolder);

// Throw the FileError that CopyFiles / CopyFolder would throw, before copying
// anything, when the copy would go onto or into its own source.
void RefuseFilesCopyIntoItself(const std::wstring& sourcePattern, const std::wstring& destinationFolder);
void RefuseFolderCopyIntoItself(const std::wstring& sourceFolder, const std::wstring& destinationFolder);

// CopyFiles / CopyFolder without the checks they make before copying (onto or
// into its own source, the destination folder exists), for a caller that has
// made them already.
std::size_t CopyFilesUnchecked(const std::wstring& sourcePattern, const std::wstring& destinationFolder);
std::size_t CopyFolderUnchecked(const std::wstring& sourceFolder, const std::wstring& destinationFolder);

}  // namespace wingdock
