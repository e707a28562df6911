#include "engine/livery/LiveryDownload.h"

#include <algorithm>
#include <array>

#include "engine/base/PathText.h"
#include "engine/simulator/AircraftConfigNames.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

constexpr std::wstring_view kTexture = L"texture.";
constexpr std::array<std::wstring_view, 4> kKinds = {kTexture, L"model.", L"panel.", L"sound."};

bool Named(const TreeEntry& entry, std::wstring_view name) { return path::SameIgnoringCase(entry.name, name); }

// A painter's copy of an aircraft's configuration file, under either simulator's name.
bool IsConfigCopy(const TreeEntry& entry) {
    return !entry.folder && std::any_of(kAircraftConfigNames.begin(), kAircraftConfigNames.end(),
                                        [&](std::wstring_view name) { return Named(entry, name); });
}

bool IsTexture(const TreeEntry& entry) { return entry.folder && TextureNamed(entry.name).has_value(); }

// What lies beside a livery and never goes into the aircraft: what any download carries,
// and the painter's text files and copy of aircraft.cfg.
bool IsLight(const TreeEntry& entry) {
    return CarriesNoWeight(entry) || (!entry.folder && (path::EndsWithIgnoringCase(entry.name, L".cfg") ||
                                                        path::StartsWithIgnoringCase(entry.name, L"readme")));
}

// What a folder holding a livery's folders holds, when it is a livery: the folders it
// brings. Nothing when it holds an aircraft of its own (a flight model, a model folder)
// or anything but the livery's folders and light files.
std::optional<std::vector<std::wstring>> LiveryFoldersIn(const std::vector<TreeEntry>& entries) {
    std::vector<std::wstring> folders;
    bool texture = false;
    bool model = false;
    bool config = false;
    for (const TreeEntry& entry : entries) {
        config = config || IsConfigCopy(entry);
        if (entry.folder && IsLiveryFolderName(entry.name)) {
            texture = texture || IsTexture(entry);
            model = model || path::StartsWithIgnoringCase(entry.name, L"model.");
            folders.push_back(entry.name);
        } else if (!IsLight(entry)) {
            return std::nullopt;  // a model, panel or sound folder of its own, an .air file: an aircraft or a part
        }
    }
    // An aircraft.cfg beside a model of its own is an aircraft, not a painter's copy of one.
    if (!texture || (config && model)) {
        return std::nullopt;
    }
    return folders;
}

class LiveryFinder {
public:
    LiveryFinder(const AddonTree& tree, Simulator simulator) : tree_(tree), simulator_(simulator) {}

    std::optional<LiveryDownload> Find() {
        for (std::wstring top;;) {
            const std::vector<TreeEntry> entries = tree_.ListExisting(top, L"read the folder");
            if (std::optional<std::vector<std::wstring>> folders = LiveryFoldersIn(entries)) {
                return Made(top, std::move(*folders), std::nullopt);
            }
            if (std::optional<LiveryDownload> laidOut = InLayout(top, entries)) {
                return laidOut;
            }
            const std::optional<std::wstring> wrapped = OnlyFolderAmong(entries, IsLight);
            // FSX's layout is no wrapping in FS2004: a livery laid out for FSX is FSX's, and
            // is left to be refused as such rather than unwrapped into an FS2004 aircraft.
            if (!wrapped || (simulator_ != Simulator::FSX && path::SameIgnoringCase(*wrapped, kFsxObjects))) {
                return std::nullopt;
            }
            top = path::JoinRelative(top, *wrapped);
        }
    }

private:
    // SimObjects\Airplanes\<aircraft> or Aircraft\<aircraft> holding only a livery, with
    // nothing of weight beside the layout's folder.
    std::optional<LiveryDownload> InLayout(const std::wstring& top, const std::vector<TreeEntry>& entries) {
        const std::optional<std::wstring> only = OnlyFolderAmong(entries, IsLight);
        if (!only) {
            return std::nullopt;
        }
        std::vector<std::wstring> kinds;
        if (path::SameIgnoringCase(*only, kFs2004Aircraft)) {
            kinds.push_back(*only);
        } else if (path::SameIgnoringCase(*only, kFsxObjects) && simulator_ == Simulator::FSX) {
            for (const TreeEntry& kind : tree_.ListExisting(path::JoinRelative(top, *only), L"read the folder")) {
                if (kind.folder) {
                    kinds.push_back(path::JoinRelative(*only, kind.name));
                }
            }
        }
        if (kinds.size() != 1) {
            return std::nullopt;
        }
        const std::wstring kindFolder = path::JoinRelative(top, kinds.front());
        const std::vector<TreeEntry> aircraft = tree_.ListExisting(kindFolder, L"read the folder");
        const std::optional<std::wstring> name = OnlyFolderAmong(aircraft, IsLight);
        if (!name) {
            return std::nullopt;
        }
        const std::wstring dataRoot = path::JoinRelative(kindFolder, *name);
        std::optional<std::vector<std::wstring>> folders =
            LiveryFoldersIn(tree_.ListExisting(dataRoot, L"read the folder"));
        if (!folders) {
            return std::nullopt;
        }
        return Made(dataRoot, std::move(*folders), *name);
    }

    LiveryDownload Made(const std::wstring& dataRoot, std::vector<std::wstring> folders,
                        std::optional<std::wstring> aircraftFolder) {
        LiveryDownload livery;
        livery.dataRoot = dataRoot;
        livery.aircraftFolder = std::move(aircraftFolder);
        std::vector<std::wstring> skipped;
        for (const std::wstring& folder : folders) {
            skipped.push_back(path::JoinRelative(dataRoot, folder));
        }
        livery.folders = std::move(folders);
        livery.entries = FindLiveryEntries(tree_, skipped);
        CollectLeftOut(L"", skipped, livery.leftOut);
        return livery;
    }

    // The files of the download that don't go into the aircraft: all but the livery's folders.
    void CollectLeftOut(const std::wstring& folder, const std::vector<std::wstring>& skipped,
                        std::vector<std::wstring>& leftOut) const {
        const std::optional<std::vector<TreeEntry>> entries = tree_.List(folder);
        if (!entries) {
            return;
        }
        for (const TreeEntry& entry : *entries) {
            const std::wstring relative = path::JoinRelative(folder, entry.name);
            if (!entry.folder) {
                leftOut.push_back(relative);
            } else if (std::none_of(skipped.begin(), skipped.end(),
                                    [&](const std::wstring& skip) { return path::SameIgnoringCase(skip, relative); })) {
                CollectLeftOut(relative, skipped, leftOut);
            }
        }
    }

    const AddonTree& tree_;
    Simulator simulator_;
};

}  // namespace

bool IsLiveryFolderName(std::wstring_view name) {
    return std::any_of(kKinds.begin(), kKinds.end(), [&](std::wstring_view kind) {
        return path::StartsWithIgnoringCase(name, kind) && name.size() > kind.size();
    });
}

std::optional<std::wstring> TextureNamed(std::wstring_view folder) {
    if (!path::StartsWithIgnoringCase(folder, kTexture) || folder.size() == kTexture.size()) {
        return std::nullopt;
    }
    return std::wstring(folder.substr(kTexture.size()));
}

std::vector<std::wstring> LiveryDownload::Textures() const {
    std::vector<std::wstring> textures;
    for (const std::wstring& folder : folders) {
        if (std::optional<std::wstring> texture = TextureNamed(folder)) {
            textures.push_back(std::move(*texture));
        }
    }
    return textures;
}

std::optional<LiveryDownload> RecogniseLivery(const AddonTree& tree, Simulator simulator) {
    return LiveryFinder(tree, simulator).Find();
}

}  // namespace wingdock
