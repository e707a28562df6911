#include "ui/AddonPathOpening.h"

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ArchivePath.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/Drives.h"
#include "ui/toolkit/FolderList.h"

namespace wingdock {

std::wstring AddonListTarget(const std::wstring& path) {
    std::wstring full;
    try {
        full = path::Full(path);
    } catch (const SystemError&) {
        return path;  // not a path at all: the list says so
    }
    if (!IsFileAt(path::Extended(full)) || HasArchiveName(full)) {
        return full;
    }
    return path::Parent(full);
}

bool OpenInAddonLists(FolderList& folders, DriveList& drives, const std::wstring& path,
                      std::function<void()> opened) {
    return folders.OpenPath(AddonListTarget(path), [&folders, &drives, opened = std::move(opened)] {
        drives.SelectDrive(DriveLetterOf(folders.Path()));
        if (opened) {
            opened();
        }
    });
}

}  // namespace wingdock
