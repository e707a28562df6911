#pragma once
// Where the add-on folder the user chose lies: a folder on disk, or a folder inside a zip
// archive. The window makes it once from the path its add-on list shows; everything
// below walks it and never reads path text again to find out which it is.

#include <string>
#include <string_view>

namespace wingdock {

struct AddonLocation {
    std::wstring archive;  // the .zip file's full path; empty for a folder on disk
    std::wstring folder;   // on disk: the folder's full path; in an archive: the folder inside it,
                           // '\'-separated, empty for the archive's top

    bool InArchive() const noexcept { return !archive.empty(); }
    // The path the folder lists show: the folder's own, or the path through the archive file
    // ("C:\Downloads\Cub.zip\Cub").
    std::wstring Shown() const;
    // The name its copy in the simulator gets: the folder's own name, or for an archive's
    // top the archive's name without ".zip". Empty for a drive root.
    std::wstring CopyName() const;
    // The folder at `relative` ('\'-separated) inside this one.
    AddonLocation Inside(std::wstring_view relative) const;

    bool operator==(const AddonLocation&) const = default;
};

// The location `path` names (relative to the current folder when it is relative): inside
// an archive when one of its components is an existing file named "*.zip". Throws
// SystemError when the text is no path.
AddonLocation LocateAddon(const std::wstring& path);

}  // namespace wingdock
