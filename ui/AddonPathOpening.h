#pragma once
// Opening a path the user hands the program, dropped on an install window or named on
// the command line (which is how dropping on the program's icon and "Open with" reach
// it), in the add-on list.

#include <string>

namespace wingdock {

class DriveList;
class FolderList;

// What the add-on list opens for `path`: a folder or a .zip archive itself, the folder a
// file lies in, and a path that is not there as it is, so the list says it can't open it.
std::wstring AddonListTarget(const std::wstring& path);

// Opens AddonListTarget(path) in `folders`, and selects its drive in `drives`. One that
// can't be opened gets the folder list's warning box and both lists stay as they were.
// Returns whether it opened.
bool OpenInAddonLists(FolderList& folders, DriveList& drives, const std::wstring& path);

}  // namespace wingdock
