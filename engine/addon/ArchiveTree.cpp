#include "engine/addon/ArchiveTree.h"

#include <mutex>

#include "engine/base/PathText.h"
#include "engine/zip/LastArchive.h"
#include "engine/zip/ZipArchive.h"
#include "engine/zip/ZipEntryFile.h"

namespace wingdock {
namespace {

class ArchiveTree final : public AddonTree {
public:
    ArchiveTree(AddonLocation location, std::shared_ptr<const ArchiveListing> listing)
        : AddonTree(std::move(location)), listing_(std::move(listing)), index_(listing_->index) {}

    TreeEntry Top() const override {
        const ArchiveIndex::Folder* top = index_.Find(Location().folder);
        if (top == nullptr) {
            ThrowNoFolder({}, L"open the folder");
        }
        // An inner folder is named as the archive spells it, whatever case the path was typed in.
        const std::wstring name = Location().folder.empty() ? Location().CopyName() : top->name;
        return {.name = name, .folder = true, .attributes = top->attributes};
    }

    std::optional<std::vector<TreeEntry>> List(std::wstring_view relative) const override {
        const ArchiveIndex::Folder* folder = index_.Find(Inner(relative));
        if (folder == nullptr) {
            return std::nullopt;
        }
        std::vector<TreeEntry> entries;
        entries.reserve(folder->subfolders.size() + folder->files.size());
        for (const std::size_t index : folder->subfolders) {
            const ArchiveIndex::Folder& subfolder = index_.At(index);
            entries.push_back({.name = subfolder.name, .folder = true, .attributes = subfolder.attributes});
        }
        for (const ArchiveIndex::File& file : folder->files) {
            entries.push_back({.name = file.name,
                               .size = file.size,
                               .lastWrite = file.lastWrite,
                               .attributes = file.attributes,
                               .key = file.entry});
        }
        return entries;
    }

    std::shared_ptr<const FileSource> Source(std::wstring_view relative, const TreeEntry& file) const override {
        const std::shared_ptr<const ZipArchive> archive = Archive();
        const std::wstring inner = path::JoinRelative(Inner(relative), file.name);
        // The directory listed may be an earlier one of the same file: the entry must still be there.
        if (file.key >= archive->Entries().size() ||
            !path::SameIgnoringCase(archive->Entries()[file.key].name, inner)) {
            throw ArchiveError(ArchiveFault::NoSuchFolder, L"unpack \"" + inner + L"\" from the zip archive",
                               {Location().archive}, L"the archive has changed since it was listed");
        }
        const ZipEntry& entry = archive->Entries()[file.key];
        // Known to unpack before the first byte of the install is written.
        archive->CheckExtractable(entry);
        return std::make_shared<ZipEntryFile>(archive, entry);
    }

private:
    std::wstring Inner(std::wstring_view relative) const { return path::JoinRelative(Location().folder, relative); }

    // Opened when an install first plans a file of it, not while the user only browses (an
    // open archive could not be moved or deleted), with the entries listed: its directory
    // is not read again.
    std::shared_ptr<const ZipArchive> Archive() const {
        const std::lock_guard lock(mutex_);
        if (!archive_) {
            archive_ = std::make_shared<const ZipArchive>(
                ZipArchive::OpenListed(listing_->path, listing_->entries, listing_->size, listing_->lastWrite));
        }
        return archive_;
    }

    std::shared_ptr<const ArchiveListing> listing_;
    const ArchiveIndex& index_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const ZipArchive> archive_;
};

}  // namespace

std::unique_ptr<AddonTree> OpenArchiveTree(const AddonLocation& location) {
    return std::make_unique<ArchiveTree>(location, ListedArchive(location.archive));
}

}  // namespace wingdock
