#pragma once
// The disk side of an add-on tree: a folder and everything in it, read as it is listed.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/base/FolderIdentity.h"

namespace wingdock {

class DiskTree final : public AddonTree {
public:
    // `location.folder`: a full path.
    explicit DiskTree(AddonLocation location);

    TreeEntry Top() const override;
    // A folder reached through a link (junction or symbolic link) that leads back to a
    // folder it lies in, or to any folder above the add-on, is left out: its contents are
    // listed already, and following it would never end.
    std::optional<std::vector<TreeEntry>> List(std::wstring_view relative) const override;
    std::shared_ptr<const FileSource> Source(std::wstring_view relative, const TreeEntry& file) const override;

private:
    std::wstring At(std::wstring_view relative) const;
    bool LeadsBack(std::wstring_view relative, const FolderIdentity& link) const;

    std::wstring extended_;  // the add-on folder, extended-length
    // Looked up only when a link needs them; a tree is read by one thread at a time.
    mutable std::unordered_map<std::wstring, FolderIdentity> identities_;  // by relative path, case folded
    mutable std::optional<std::vector<FolderIdentity>> above_;             // the folders above the add-on
};

}  // namespace wingdock
