#pragma once
// The folders of a zip archive as they would stand once unpacked: those listed as
// entries and those only implied by deeper names, each with the folders and files
// directly in it. Folder names that differ only in letter case are one folder,
// spelled as first met, as Windows would make them. Making the index and finding a
// folder in it cost the length of the names, however deeply they are nested.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/zip/NameTree.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock {

class ArchiveIndex {
public:
    struct File {
        std::size_t entry;       // index in the entries the index was made from
        std::wstring name;       // the last name of its path
        std::uint64_t size = 0;  // unpacked
        FILETIME lastWrite{};
        DWORD attributes = 0;
    };
    struct Folder {
        std::wstring name;                    // the last name of its path; empty for the top level
        DWORD attributes = 0;                 // its entry's, when the archive lists it
        std::vector<std::size_t> subfolders;  // indices for At(), by name ignoring case
        std::vector<File> files;              // in the archive's order
    };

    // `entries` as ZipArchive gives them: names checked, so no file shares a name with a folder.
    explicit ArchiveIndex(std::span<const ZipEntry> entries);

    const Folder& At(std::size_t index) const { return folders_.at(index); }
    // The folder at `inner` ('\'-separated, any letter case; empty for the top level), or null.
    const Folder* Find(std::wstring_view inner) const;

private:
    // The folder `name` in the folder `parent`, made when first met.
    std::size_t FolderIn(std::size_t parent, std::wstring_view name);

    zip::NameTree tree_;           // its nodes are the folders, numbered as folders_ is
    std::vector<Folder> folders_;  // the top level first
};

}  // namespace wingdock
