#pragma once
// The add-on folder the user chose, as a tree of relative paths: its folders and files
// with their sizes, dates and attributes, the same whether it lies on disk or inside a
// zip archive. The install plans from it and the aircraft.cfg check asks it.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/addon/AddonLocation.h"
#include "engine/files/FileSource.h"

namespace wingdock {

// One folder or file directly in a folder of the tree.
struct TreeEntry {
    std::wstring name;
    bool folder = false;
    std::uint64_t size = 0;  // files: the size written when it is copied (unpacked)
    FILETIME lastWrite{};
    DWORD attributes = 0;  // read-only, hidden, system and archive, as its copy gets them
    std::size_t key = 0;   // how its side finds it again (an archive: the entry's number)

    // Neither hidden nor a system file: a file a folder counts as holding.
    bool IsOrdinaryFile() const noexcept {
        return !folder && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
    }
};

class AddonTree {
public:
    virtual ~AddonTree() = default;

    const AddonLocation& Location() const noexcept { return location_; }
    // The path of `relative` (a folder or file of the tree) as the user would name it.
    std::wstring Shown(std::wstring_view relative = {}) const;

    // The add-on folder itself. Throws SystemError when it is missing or not a folder.
    virtual TreeEntry Top() const = 0;
    // What lies directly in the folder at `relative` ('\'-separated, empty for the add-on
    // folder): on disk in the system's order, in an archive the folders by name and then the
    // files in the archive's order. Nothing when there is no such folder (or a file stands
    // there). Throws SystemError when it can't be read.
    virtual std::optional<std::vector<TreeEntry>> List(std::wstring_view relative) const = 0;
    // The same for a folder that must be there: throws SystemError for `operation` naming
    // the folder when it is not (an ArchiveError with NoSuchFolder inside an archive).
    std::vector<TreeEntry> ListExisting(std::wstring_view relative, const std::wstring& operation) const;
    // Where the bytes of `file`, listed in the folder at `relative`, come from when it is
    // copied. Throws SystemError when it can't be unpacked.
    virtual std::shared_ptr<const FileSource> Source(std::wstring_view relative, const TreeEntry& file) const = 0;

protected:
    explicit AddonTree(AddonLocation location) : location_(std::move(location)) {}
    [[noreturn]] void ThrowNoFolder(std::wstring_view relative, const std::wstring& operation) const;

private:
    AddonLocation location_;
};

// The tree at `location`: a folder on disk is read as it is listed; an archive's directory
// is read (or taken from the archive read last, see LastArchive.h) now, and the archive is
// opened for reading only when a file of it is first copied. Throws SystemError (an
// ArchiveError for an archive) when the archive can't be read.
std::unique_ptr<AddonTree> OpenAddonTree(const AddonLocation& location);

// A file a download carries beside its content that installs nothing: documentation,
// pictures, and what file managers leave behind (a __MACOSX folder).
bool CarriesNoWeight(const TreeEntry& entry);

// The one folder among `entries` with nothing beside it but what `light` accepts; nothing
// when there is none, or more, or a file `light` doesn't accept.
template <typename Light>
std::optional<std::wstring> OnlyFolderAmong(const std::vector<TreeEntry>& entries, Light light) {
    std::optional<std::wstring> only;
    for (const TreeEntry& entry : entries) {
        if (light(entry)) {
            continue;
        }
        if (!entry.folder || only) {
            return std::nullopt;
        }
        only = entry.name;
    }
    return only;
}

// Whether one of `entries` is a folder named `name` (letter case ignored).
bool HasFolderNamed(const std::vector<TreeEntry>& entries, std::wstring_view name);

// The names of the folders among `entries`, in their order.
std::vector<std::wstring> FolderNames(const std::vector<TreeEntry>& entries);

}  // namespace wingdock
