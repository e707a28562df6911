#include "engine/package/FoldersToOpen.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/package/AircraftConfig.h"
#include "engine/package/SimulatorVersion.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// How deep the search goes, and how many folders on disk it reads at most: each costs a
// listing, and a folder such as a whole drive could hold many thousands.
constexpr int kDeepest = 8;
constexpr std::size_t kMostFoldersOnDisk = 4000;

// How likely a folder found is the one meant, the likeliest first.
enum class Likeliness {
    PackageForSimulator,    // laid out for the open simulator, or aircraft with their shared folders
    PackageFromFs2004,      // FS2004's layout, which FSX takes
    AircraftFolder,         // it holds the configuration file
    MadeForOtherSimulator,  // inside a folder named for the other simulator, or FSX's SimObjects for FS2004
};

struct Folder {
    std::wstring relative;
    int depth = 0;
    bool otherSimulator = false;  // it or a folder above it is made for the other simulator
};

struct Found {
    std::wstring relative;
    Likeliness likeliness;
};

bool IsSharedFolder(const TreeEntry& entry) {
    return entry.folder && std::any_of(kSharedFolders.begin(), kSharedFolders.end(), [&](std::wstring_view shared) {
               return path::SameIgnoringCase(entry.name, shared);
           });
}

class Search {
public:
    Search(const AddonTree& addon, Simulator simulator)
        : addon_(addon),
          simulator_(simulator),
          budget_(addon.Location().InArchive() ? std::nullopt : std::optional(kMostFoldersOnDisk)) {}

    std::vector<std::wstring> Run() {
        std::vector<Folder> folders{{}};
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const Folder folder = folders[i];
            const std::optional<std::vector<TreeEntry>> entries = Read(folder.relative, folder.depth == 0);
            if (!entries) {
                continue;
            }
            if (folder.depth > 0 && Take(folder, *entries)) {
                continue;  // what lies inside a folder INSTALL takes is no better a choice
            }
            if (folder.depth == kDeepest) {
                continue;
            }
            for (const TreeEntry& entry : *entries) {
                if (entry.folder && !path::SameIgnoringCase(entry.name, L"__MACOSX")) {
                    folders.push_back({path::JoinRelative(folder.relative, entry.name), folder.depth + 1,
                                       folder.otherSimulator || MadeForOtherSimulator(entry.name)});
                }
            }
        }
        // Folders were found shallowest first; the likeliest kind goes first.
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Found& a, const Found& b) { return a.likeliness < b.likeliness; });
        std::vector<std::wstring> relatives;
        for (Found& folder : found_) {
            relatives.push_back(std::move(folder.relative));
        }
        return relatives;
    }

private:
    // The folder's entries; nothing once the budget is spent or when a folder inside can't
    // be read (a hint is no reason to fail: the folder is passed over).
    std::optional<std::vector<TreeEntry>> Read(const std::wstring& relative, bool top) {
        if (budget_) {
            if (*budget_ == 0) {
                return std::nullopt;
            }
            --*budget_;
        }
        if (top) {
            return addon_.ListExisting(relative, L"read the folder");
        }
        try {
            return addon_.List(relative);
        } catch (const SystemError&) {
            return std::nullopt;
        }
    }

    bool MadeForOtherSimulator(const std::wstring& name) const {
        const std::optional<Simulator> named = SimulatorNamedBy(name);
        return (named && *named != simulator_) ||
               (simulator_ == Simulator::FS2004 && path::SameIgnoringCase(name, kFsxObjects));
    }

    // Notes the folder when INSTALL would take it: a package or an aircraft folder.
    bool Take(const Folder& folder, const std::vector<TreeEntry>& entries) {
        const bool fsx = simulator_ == Simulator::FSX;
        const Likeliness ownKind = folder.otherSimulator && !fsx ? Likeliness::MadeForOtherSimulator
                                   : folder.otherSimulator       ? Likeliness::PackageFromFs2004
                                                                 : Likeliness::PackageForSimulator;
        std::optional<Likeliness> likeliness;
        if (HoldsAircraftConfig(entries, simulator_)) {
            likeliness = folder.otherSimulator ? Likeliness::MadeForOtherSimulator : Likeliness::AircraftFolder;
        } else if (fsx && HasFolderNamed(entries, kFsxObjects)) {
            likeliness = ownKind;
        } else if (HasFolderNamed(entries, kFs2004Aircraft)) {
            likeliness = fsx ? Likeliness::PackageFromFs2004 : ownKind;
        } else if (AircraftBesideSharedFolders(folder.relative, entries)) {
            likeliness = ownKind;
        }
        if (likeliness) {
            found_.push_back({folder.relative, *likeliness});
        }
        return likeliness.has_value();
    }

    // Aircraft folders with their shared folders beside them.
    bool AircraftBesideSharedFolders(const std::wstring& relative, const std::vector<TreeEntry>& entries) {
        if (std::none_of(entries.begin(), entries.end(), IsSharedFolder)) {
            return false;
        }
        return std::any_of(entries.begin(), entries.end(), [&](const TreeEntry& entry) {
            if (!entry.folder || IsSharedFolder(entry)) {
                return false;
            }
            const std::optional<std::vector<TreeEntry>> inside = Read(path::JoinRelative(relative, entry.name), false);
            return inside && HoldsAircraftConfig(*inside, simulator_);
        });
    }

    const AddonTree& addon_;
    Simulator simulator_;
    std::optional<std::size_t> budget_;  // the folders on disk it may still read
    std::vector<Found> found_;
};

}  // namespace

std::vector<std::wstring> FoldersToOpen(const AddonTree& addon, Simulator simulator) {
    return Search(addon, simulator).Run();
}

}  // namespace wingdock
