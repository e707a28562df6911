#pragma once
// The folders and files an archive's names make, as Windows would hold them: each node
// found by the folder node it lies in and its own name, ignoring letter case. One hash
// look-up per name, so walking a path costs its length, however deep it is nested.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wingdock::zip {

class NameTree {
public:
    // The archive's top level, the folder every path starts in.
    static constexpr std::size_t kTop = 0;

    struct Added {
        std::size_t node;
        bool isNew;  // numbered now: nodes are numbered 1, 2, 3... in the order they are first met
    };

    // The node `name` in the folder node `parent`, numbered when first met.
    Added Add(std::size_t parent, std::wstring_view name);
    // The node `name` in the folder node `parent`, or nothing.
    std::optional<std::size_t> Find(std::size_t parent, std::wstring_view name) const;
    // The top and every node numbered so far.
    std::size_t Size() const noexcept { return nodes_.size() + 1; }

private:
    struct Key {
        std::size_t parent;
        std::wstring name;  // letter case folded
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return std::hash<std::wstring>()(key.name) ^ (key.parent * 0x9E3779B97F4A7C15ULL);
        }
    };

    std::unordered_map<Key, std::size_t, KeyHash> nodes_;
};

// Calls `visit` with each name of `path` ('\'-separated, no empty names) in order, and
// whether it is the last.
// A template, not a std::function: it runs for every name of every entry of an archive.
template <typename Visit>  // void(std::wstring_view name, bool last)
void ForEachName(std::wstring_view path, const Visit& visit) {
    if (path.empty()) {
        return;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos) {
            visit(path.substr(start), true);
            return;
        }
        visit(path.substr(start, end - start), false);
        start = end + 1;
    }
}

}  // namespace wingdock::zip
