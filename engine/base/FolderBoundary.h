#pragma once
// Whether paths lie inside one folder, both by their text and once every link and drive
// letter on the way is followed: a junction or symbolic link inside the folder that leads
// out of it does not count as inside.

#include <optional>
#include <string>
#include <unordered_map>

namespace wingdock {

class FolderBoundary {
public:
    // `folder` as a full or extended-length path. Throws SystemError when it can't be opened.
    explicit FolderBoundary(const std::wstring& folder);

    // Why `path` (full or extended-length) is not inside the folder; nothing when it is.
    // The path itself is taken as it stands (a link there is the link, not its target), but
    // the folders it lies in are followed: the deepest of them that exists must lead to a
    // place inside the folder. Throws SystemError when such a folder can't be opened.
    std::optional<std::wstring> WhyOutside(const std::wstring& path) const;

private:
    // Why a path in `parent` (a full path inside the folder) is not inside it.
    std::optional<std::wstring> WhyFolderOutside(const std::wstring& parent) const;

    std::wstring folder_;    // full, without a trailing separator
    std::wstring resolved_;  // where it leads, every link followed
    // WhyFolderOutside of each folder asked about, by its case key.
    mutable std::unordered_map<std::wstring, std::optional<std::wstring>> whyOutside_;
};

}  // namespace wingdock
