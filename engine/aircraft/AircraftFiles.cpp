// The aircraft folder as the check sees it: over a download's tree, over a folder on disk
// (read as a tree too, by the same folder walker), and one laid over another.
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/addon/AddonLocation.h"
#include "engine/aircraft/FlyCheck.h"
#include "engine/base/PathText.h"

namespace wingdock {
namespace {

// The folder a relative path lies in and its last name ("panel\panel.cfg": "panel", "panel.cfg").
std::pair<std::wstring_view, std::wstring_view> SplitLast(std::wstring_view relative) {
    // Only backslash counts as a separator, so a relative path here must use backslashes.
    const std::size_t separator = relative.rfind(L'\\');
    if (separator == std::wstring_view::npos) {
        // No separator means the name lies directly in the top folder, so the parent is the empty
        // path.
        return {{}, relative};
    }
    return {relative.substr(0, separator), relative.substr(separator + 1)};
}

// Each folder of the tree is listed once, when first asked about; a check asks about the
// same folders many times (a panel's gauges, one look-up per gauge and kind of file).
class TreeAircraftFiles final : public AircraftFiles {
public:
    TreeAircraftFiles(std::shared_ptr<const AddonTree> tree, std::wstring top)
        : tree_(std::move(tree)), top_(std::move(top)) {}

    // Only an entry that is a file counts, so a folder with the same name does not.
    bool HasFile(std::wstring_view relative) const override { return Entry(relative, false) != nullptr; }
    bool HasFolder(std::wstring_view relative) const override {
        // The empty path is the top folder itself. It has no parent listing to look it up in, so
        // whether it can be listed decides instead.
        return relative.empty() ? Listing(relative) != nullptr : Entry(relative, true) != nullptr;
    }

    std::vector<std::wstring> Names(std::wstring_view relative) const override {
        std::vector<std::wstring> names;
        // A folder that is missing gives an empty list of names, the same as an empty folder.
        if (const std::vector<TreeEntry>* entries = Listing(relative)) {
            for (const TreeEntry& entry : *entries) {
                names.push_back(entry.name);
            }
        }
        return names;
    }

    std::optional<std::string> ReadText(std::wstring_view relative) const override {
        const TreeEntry* file = Entry(relative, false);
        // The size from the listing is checked first, so a file already too large is never opened.
        if (file == nullptr || file->size > kLargestCfg) {
            return std::nullopt;
        }
        std::string text;
        bool tooLarge = false;
        std::vector<char> buffer(64 * 1024);
        // The source takes the folder the file lies in, as a path in the whole tree: top_ joined
        // with the relative parent.
        tree_->Source(path::JoinRelative(top_, SplitLast(relative).first), *file)
            ->Deliver(buffer, [&](std::span<const char> bytes) {
                // Once the limit is passed, tooLarge stays set and later chunks are dropped, but
                // delivery still runs to the end. For example, a limit of 100 with chunks of 60
                // and 60 keeps the first chunk, drops the second, and returns nothing.
                tooLarge = tooLarge || text.size() + bytes.size() > kLargestCfg;
                if (!tooLarge) {
                    text.append(bytes.data(), bytes.size());
                }
            });
        if (tooLarge) {
            return std::nullopt;
        }
        return text;
    }

    std::optional<std::string> ReadStart(std::wstring_view relative, std::size_t count) const override {
        const TreeEntry* file = Entry(relative, false);
        if (file == nullptr) {
            return std::nullopt;
        }
        // Delivery ends once enough is read: a model runs to megabytes, perhaps compressed.
        struct Enough {};
        std::string start;
        // The buffer holds at least count bytes, and never fewer than 4096.
        std::vector<char> buffer(std::max<std::size_t>(count, 4096));
        try {
            tree_->Source(path::JoinRelative(top_, SplitLast(relative).first), *file)
                ->Deliver(buffer, [&](std::span<const char> bytes) {
                    // start never grows past count, so count - start.size() never wraps below
                    // zero. A file shorter than count returns all of its bytes.
                    start.append(bytes.data(), std::min(bytes.size(), count - start.size()));
                    if (start.size() == count) {
                        // The throw stops Deliver once count bytes are held, and the catch below
                        // swallows only this type. With count 0, the first chunk ends delivery and
                        // an empty string is returned.
                        throw Enough{};
                    }
                });
        } catch (const Enough&) {
        }
        return start;
    }

private:
    const std::vector<TreeEntry>* Listing(std::wstring_view relative) const {
        const std::wstring key = path::CaseKey(relative);
        auto listed = listings_.find(key);
        if (listed == listings_.end()) {
            // A missing folder is cached as nullopt too, so asking about it again doesn't list it
            // again.
            listed = listings_.emplace(key, tree_->List(path::JoinRelative(top_, relative))).first;
        }
        // std::map nodes never move, so the pointer returned stays valid while later listings are
        // added.
        return listed->second ? &*listed->second : nullptr;
    }

    const TreeEntry* Entry(std::wstring_view relative, bool folder) const {
        const auto [parent, name] = SplitLast(relative);
        // An empty name means the empty path, which is the top and has no entry of its own.
        const std::vector<TreeEntry>* entries = name.empty() ? nullptr : Listing(parent);
        if (entries == nullptr) {
            return nullptr;
        }
        const auto found = std::find_if(entries->begin(), entries->end(), [&](const TreeEntry& entry) {
            // The kind must match as well, and the first entry whose name matches ignoring case is
            // taken.
            return entry.folder == folder && path::SameIgnoringCase(entry.name, name);
        });
        return found == entries->end() ? nullptr : &*found;
    }

    std::shared_ptr<const AddonTree> tree_;
    std::wstring top_;  // the aircraft folder in the tree
    // A check reads from one thread.
    mutable std::map<std::wstring, std::optional<std::vector<TreeEntry>>> listings_;  // by relative path, case folded
};

class OverlaidAircraftFiles final : public AircraftFiles {
public:
    OverlaidAircraftFiles(std::unique_ptr<AircraftFiles> below, std::unique_ptr<AircraftFiles> above)
        : below_(std::move(below)), above_(std::move(above)) {}

    bool HasFile(std::wstring_view relative) const override {
        // The layer above is asked first, and either layer having the entry is enough.
        return above_->HasFile(relative) || below_->HasFile(relative);
    }
    bool HasFolder(std::wstring_view relative) const override {
        return above_->HasFolder(relative) || below_->HasFolder(relative);
    }

    std::vector<std::wstring> Names(std::wstring_view relative) const override {
        // Names from above come first, in their own order. Names from below follow only when no
        // name above matches them ignoring case, and the spelling above wins.
        std::vector<std::wstring> names = above_->Names(relative);
        std::set<std::wstring> seen;
        for (const std::wstring& name : names) {
            seen.insert(path::CaseKey(name));
        }
        for (std::wstring& name : below_->Names(relative)) {
            if (seen.insert(path::CaseKey(name)).second) {
                names.push_back(std::move(name));
            }
        }
        return names;
    }

    std::optional<std::string> ReadText(std::wstring_view relative) const override {
        // The layer is chosen by whether the file exists above. A file above therefore hides the
        // one below even when reading it above gives nothing, for example when it is too large.
        return above_->HasFile(relative) ? above_->ReadText(relative) : below_->ReadText(relative);
    }
    std::optional<std::string> ReadStart(std::wstring_view relative, std::size_t count) const override {
        return above_->HasFile(relative) ? above_->ReadStart(relative, count) : below_->ReadStart(relative, count);
    }

private:
    std::unique_ptr<AircraftFiles> below_;
    std::unique_ptr<AircraftFiles> above_;
};

}  // namespace

std::unique_ptr<AircraftFiles> AircraftFilesInTree(std::shared_ptr<const AddonTree> tree, std::wstring relative) {
    return std::make_unique<TreeAircraftFiles>(std::move(tree), std::move(relative));
}

std::unique_ptr<AircraftFiles> AircraftFilesOnDisk(std::wstring folder) {
    // A disk folder is read through the same tree code, with no archive. The empty relative path
    // makes the folder itself the aircraft folder.
    return AircraftFilesInTree(OpenAddonTree(AddonLocation{.archive = {}, .folder = path::Display(folder)}), L"");
}

std::unique_ptr<AircraftFiles> AircraftFilesOverlaid(std::unique_ptr<AircraftFiles> below,
                                                     std::unique_ptr<AircraftFiles> above) {
    return std::make_unique<OverlaidAircraftFiles>(std::move(below), std::move(above));
}

}  // namespace wingdock
