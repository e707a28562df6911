#include "engine/zip/NameTree.h"

#include "engine/base/PathText.h"

namespace wingdock::zip {

NameTree::Added NameTree::Add(std::size_t parent, std::wstring_view name) {
    const auto [place, isNew] = nodes_.try_emplace(Key{parent, path::CaseKey(name)}, Size());
    return {place->second, isNew};
}

std::optional<std::size_t> NameTree::Find(std::size_t parent, std::wstring_view name) const {
    const auto found = nodes_.find(Key{parent, path::CaseKey(name)});
    if (found == nodes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace wingdock::zip
