#include "engine/zip/NameTree.h"

#include "engine/base/PathText.h"

namespace wingdock::zip {

NameTree::Added NameTree::Add(std::size_t parent, std::wstring_view name) {
    path::FoldCaseInto(name, folded_);
    if (const auto found = nodes_.find(KeyView{parent, folded_}); found != nodes_.end()) {
        return {found->second, false};
    }
    const std::size_t node = Size();
    nodes_.emplace(Key{parent, folded_}, node);
    return {node, true};
}

std::optional<std::size_t> NameTree::Find(std::size_t parent, std::wstring_view name) const {
    const std::wstring folded = path::CaseKey(name);
    const auto found = nodes_.find(KeyView{parent, folded});
    if (found == nodes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace wingdock::zip
