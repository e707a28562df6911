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
    };
    // A key looked up without making one: most names met are of folders already in the tree.
    struct KeyView {
        std::size_t parent;
        std::wstring_view name;
    };
    static KeyView View(const Key& key) noexcept { return {key.parent, key.name}; }
    static KeyView View(const KeyView& key) noexcept { return key; }
    struct KeyHash {
        using is_transparent = void;
        template <typename AnyKey>
        std::size_t operator()(const AnyKey& key) const noexcept {
            const KeyView view = View(key);
            return std::hash<std::wstring_view>()(view.name) ^ (view.parent * 0x9E3779B97F4A7C15ULL);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <typename One, typename Other>
        bool operator()(const One& one, const Other& other) const noexcept {
            const KeyView a = View(one);
            const KeyView b = View(other);
            return a.parent == b.parent && a.name == b.name;
        }
    };

    std::unordered_map<Key, std::size_t, KeyHash, KeyEqual> nodes_;
    std::wstring folded_;  // Add's folded name, its room used again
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
