#pragma once
// What the add-on folder list reads: folders, the .zip archives beside them, and the
// folders inside an archive, so an add-on can be installed straight from its download.

#include "ui/toolkit/FolderList.h"

namespace wingdock {

FolderSource AddonFolders();

}  // namespace wingdock
