#pragma once
// Opening a path the user hands the program, dropped on an install window or named on
// the command line (which is how dropping on the program's icon and "Open with" reach
// it), in the add-on list.

#include <functional>
#include <string>

namespace wingdock {

class DriveList;
class FolderList;

// What the add-on list opens for `path`: a folder or a .zip archive itself, the folder a
// file lies in, and a path that is not there as it is, so the list says it can't open it.
std::wstring AddonListTarget(const std::wstring& path);

// Starts opening AddonListTarget(path) in `folders` (read on the list's thread); once it
// is open, selects its drive in `drives` and runs `opened`. One that can't be opened gets
// the folder list's warning box and both lists stay as they were. Returns false, and
// opens nothing, while the list is still reading another folder.
bool OpenInAddonLists(FolderList& folders, DriveList& drives, const std::wstring& path,
                      std::function<void()> opened = {});

}  // namespace wingdock
