/*
 * Maps an error from any part of the engine to an InstallCause. Errors that carry their own cause
 * report it, and archive errors become Archive. The rest are sorted by their Windows error code,
 * with access denied split by a look at the file itself.
 */
#include "engine/journal/InstallCause.h"

#include <windows.h>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/journal/WorkError.h"
#include "engine/zip/ArchiveError.h"

namespace wingdock {
namespace {

// The error's first path is a read-only file that is still there.
bool NamesReadOnlyFile(const SystemError& error) {
    if (error.Paths().empty()) {
        return false;
    }
    // The attributes are read after the failure. A path that is gone by then, or a folder, gives
    // AccessDenied rather than ReadOnlyFile.
    const DWORD attributes = GetFileAttributesW(path::ExtendedFrom(error.Paths().front()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

InstallCause CauseOfCode(const SystemError& error) {
    switch (error.Code()) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return InstallCause::FileInUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return NamesReadOnlyFile(error) ? InstallCause::ReadOnlyFile : InstallCause::AccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return InstallCause::NotEnoughSpace;
    default:
        return InstallCause::Other;
    }
}

}  // namespace

InstallCause CauseOf(const SystemError& error) {
    // A WorkError reports the cause its run recorded, not one taken from its code.
    if (const auto* undone = dynamic_cast<const WorkError*>(&error)) {
        return undone->Cause();
    }
    if (const auto* refusal = dynamic_cast<const InstallRefusal*>(&error)) {
        return refusal->Cause();
    }
    if (dynamic_cast<const ArchiveError*>(&error) != nullptr) {
        return InstallCause::Archive;
    }
    return CauseOfCode(error);
}

std::optional<ArchiveFault> ArchiveFaultOf(const SystemError& error) {
    if (const auto* archive = dynamic_cast<const ArchiveError*>(&error)) {
        return archive->Fault();
    }
    // A WorkError may carry an archive fault of its own.
    if (const auto* undone = dynamic_cast<const WorkError*>(&error)) {
        return undone->Fault();
    }
    return std::nullopt;
}

}  // namespace wingdock
