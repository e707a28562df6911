#include "engine/addon/AddonLocation.h"

#include "engine/base/PathText.h"
#include "engine/zip/ArchivePath.h"

namespace wingdock {

std::wstring AddonLocation::Shown() const {
    if (!InArchive()) {
        return folder;
    }
    return folder.empty() ? archive : path::Join(archive, folder);
}

std::wstring AddonLocation::CopyName() const {
    if (InArchive() && folder.empty()) {
        return ArchiveFolderName(archive);
    }
    return path::LastName(folder);
}

AddonLocation AddonLocation::Inside(std::wstring_view relative) const {
    return {archive, path::JoinRelative(folder, relative)};
}

AddonLocation LocateAddon(const std::wstring& path) {
    const std::wstring full = path::Full(path);
    if (std::optional<ArchivePath> inArchive = SplitArchivePath(full)) {
        return {std::move(inArchive->archive), std::move(inArchive->inner)};
    }
    return {{}, full};
}

}  // namespace wingdock
