#include "engine/package/AddonPackage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/package/AircraftConfig.h"
#include "engine/package/FoldersToOpen.h"
#include "engine/package/SimulatorVersion.h"
#include "engine/simulator/AircraftConfigNames.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// How many folders a version's content may be wrapped in for its layout to be seen.
constexpr int kVersionWrapsLookedPast = 3;

bool Named(const TreeEntry& entry, std::wstring_view name) { return path::SameIgnoringCase(entry.name, name); }

// A folder of the simulator's own that a package may lay over it.
std::optional<std::wstring_view> SharedFolder(const TreeEntry& entry) {
    for (const std::wstring_view shared : kSharedFolders) {
        if (entry.folder && Named(entry, shared)) {
            return shared;
        }
    }
    return std::nullopt;
}

// Whether, when nothing is recognised, the aircraft folders a refusal's hint names are looked for.
enum class Hint { Search, Skip };

// A folder of a download that holds its version for one simulator.
struct Version {
    std::wstring folder;
    Simulator simulator;
};

class Recogniser {
public:
    Recogniser(const AddonTree& addon, const SimulatorProfile& profile, const std::wstring& simulatorRoot, Hint hint)
        : addon_(addon), simulator_(profile.simulator), root_(simulatorRoot), hint_(hint == Hint::Search) {}

    AddonPackage Recognise() {
        // Past the folders the content is only wrapped in, and into the version for the
        // open simulator.
        for (std::wstring top;;) {
            const std::vector<TreeEntry> entries = addon_.ListExisting(top, L"read the folder");
            if (HoldsAircraftConfig(entries, simulator_)) {
                result_.shape = PackageShape::AircraftFolder;
                result_.dataRoot = top;
                return std::move(result_);
            }
            if (Classify(top, entries)) {
                result_.dataRoot = top;
                return std::move(result_);
            }
            std::optional<std::wstring> inner = OnlyFolderAmong(entries, CarriesNoWeight);
            if (const std::optional<std::vector<Version>> versions = VersionsIn(top, entries)) {
                inner = ChooseVersion(*versions);
                if (!inner) {
                    result_.shape = PackageShape::MadeForFsx;
                    result_.dataRoot = top;
                    return std::move(result_);
                }
            }
            if (!inner) {
                break;
            }
            top = path::JoinRelative(top, *inner);
        }
        // Nothing recognised, not even in a version chosen: the hint searches the whole download.
        result_ = AddonPackage{};
        if (hint_) {
            result_.aircraftFolders = FoldersToOpen(addon_, simulator_);
        }
        return std::move(result_);
    }

private:
    // The versions at `top`, when every folder of weight there is one: a folder alone that
    // is named for a simulator, or one folder for each simulator, named for it or laid out
    // like its folders. Anything else (two aircraft, a folder of documents beside) is not.
    std::optional<std::vector<Version>> VersionsIn(const std::wstring& top,
                                                   const std::vector<TreeEntry>& entries) const {
        std::vector<const TreeEntry*> folders;
        for (const TreeEntry& entry : entries) {
            if (CarriesNoWeight(entry)) {
                continue;
            }
            if (!entry.folder) {
                return std::nullopt;
            }
            folders.push_back(&entry);
        }
        if (folders.empty() || folders.size() > 2) {
            return std::nullopt;
        }
        std::vector<Version> versions;
        for (const TreeEntry* folder : folders) {
            std::optional<Simulator> simulator = SimulatorNamedBy(folder->name);
            if (!simulator && folders.size() == 2) {
                simulator = LaidOutFor(path::JoinRelative(top, folder->name));
            }
            if (!simulator) {
                return std::nullopt;
            }
            versions.push_back({folder->name, *simulator});
        }
        if (versions.size() == 2 && versions[0].simulator == versions[1].simulator) {
            return std::nullopt;
        }
        return versions;
    }

    // The simulator whose folders the folder at `relative` is laid out like, past the
    // folders it is wrapped in: FS2004's Aircraft or FSX's SimObjects. Nothing when it has
    // neither, or both.
    std::optional<Simulator> LaidOutFor(std::wstring relative) const {
        for (int wraps = 0; wraps <= kVersionWrapsLookedPast; ++wraps) {
            const std::vector<TreeEntry> entries = addon_.ListExisting(relative, L"read the folder");
            const bool fs2004 = HasFolderNamed(entries, kFs2004Aircraft);
            const bool fsx = HasFolderNamed(entries, kFsxObjects);
            if (fs2004 || fsx) {
                return fs2004 == fsx ? std::nullopt : std::optional(fs2004 ? Simulator::FS2004 : Simulator::FSX);
            }
            const std::optional<std::wstring> wrapped = OnlyFolderAmong(entries, CarriesNoWeight);
            if (!wrapped) {
                return std::nullopt;
            }
            relative = path::JoinRelative(relative, *wrapped);
        }
        return std::nullopt;
    }

    // The folder of the version INSTALL takes, and what it leaves out: the open simulator's;
    // FSX takes FS2004's when there is none for FSX, as FSX flies FS2004's aircraft. Nothing
    // when FS2004 is open and there is only FSX's.
    std::optional<std::wstring> ChooseVersion(const std::vector<Version>& versions) {
        const auto made = [&](Simulator simulator) {
            return std::find_if(versions.begin(), versions.end(),
                                [&](const Version& version) { return version.simulator == simulator; });
        };
        auto chosen = made(simulator_);
        if (chosen == versions.end() && simulator_ == Simulator::FSX) {
            chosen = made(Simulator::FS2004);
        }
        // A version inside the chosen one's folder (named for its simulator again) changes nothing said.
        if (result_.version.empty() && result_.otherVersions.empty()) {
            for (auto version = versions.begin(); version != versions.end(); ++version) {
                if (version == chosen) {
                    result_.version = version->folder;
                } else {
                    result_.otherVersions.push_back(version->folder);
                }
            }
        }
        if (chosen == versions.end()) {
            return std::nullopt;
        }
        result_.fromOtherSimulator = result_.fromOtherSimulator || chosen->simulator != simulator_;
        return chosen->folder;
    }

    // Sorts what lies at the package's top into what it installs and what it leaves out;
    // false when nothing there is the simulator's or an aircraft with its shared folders.
    bool Classify(const std::wstring& top, const std::vector<TreeEntry>& entries) {
        top_ = top;
        const TreeEntry* fs2004Aircraft = nullptr;
        const TreeEntry* fsxObjects = nullptr;
        std::vector<std::pair<std::wstring_view, std::wstring>> shared;  // the simulator's name, the package's
        std::vector<const TreeEntry*> aircraftFolders;
        std::vector<const TreeEntry*> others;
        for (const TreeEntry& entry : entries) {
            if (entry.folder && Named(entry, kFs2004Aircraft)) {
                fs2004Aircraft = &entry;
            } else if (entry.folder && Named(entry, kFsxObjects)) {
                fsxObjects = &entry;
            } else if (const auto simulators = SharedFolder(entry)) {
                shared.emplace_back(*simulators, entry.name);
            } else if (entry.folder && HoldsAircraftConfig(addon_, simulator_, InTree(entry.name))) {
                aircraftFolders.push_back(&entry);
            } else {
                others.push_back(&entry);
            }
        }
        if (fs2004Aircraft == nullptr && fsxObjects == nullptr && shared.empty()) {
            return false;  // aircraft folders alone, or nothing of the simulator's
        }
        result_.shape = PackageShape::Package;
        // A package made for both simulators installs the open window's layout.
        const bool fsx = simulator_ == Simulator::FSX;
        if (!fsx && fsxObjects != nullptr && fs2004Aircraft == nullptr) {
            result_.shape = PackageShape::MadeForFsx;
            return true;
        }
        for (const auto& [simulators, spelled] : shared) {
            result_.steps.push_back({CopyKind::Contents, spelled, std::wstring(simulators)});
        }
        std::sort(result_.steps.begin(), result_.steps.end(), [](const InstallStep& a, const InstallStep& b) {
            return std::find(kSharedFolders.begin(), kSharedFolders.end(), a.into) <
                   std::find(kSharedFolders.begin(), kSharedFolders.end(), b.into);
        });
        if (fsx && fsxObjects != nullptr) {
            result_.fromOtherSimulator = false;  // laid out for FSX, whatever its version's folder is named
            AddFsxObjects(fsxObjects->name);
        } else if (fs2004Aircraft != nullptr) {
            result_.fromOtherSimulator = fsx;
            AddAircraftIn(fs2004Aircraft->name, AircraftFolder(simulator_));
        }
        for (const TreeEntry* folder : aircraftFolders) {
            AddAircraft(folder->name, folder->name, AircraftFolder(simulator_));
        }
        if (fsx && fsxObjects != nullptr && fs2004Aircraft != nullptr) {
            others.push_back(fs2004Aircraft);
        } else if (!fsx && fsxObjects != nullptr) {
            others.push_back(fsxObjects);
        }
        for (const TreeEntry* other : others) {
            if (!Named(*other, L"__MACOSX")) {
                result_.leftOut.push_back(other->name);
            }
        }
        if (result_.missing) {
            result_.shape = PackageShape::PartOfMissingAircraft;
        }
        return true;
    }

    void AddFsxObjects(const std::wstring& relative) {
        for (const TreeEntry& entry : ListInTree(relative)) {
            const auto kind = std::find_if(kFsxAircraftKinds.begin(), kFsxAircraftKinds.end(),
                                           [&](std::wstring_view name) { return entry.folder && Named(entry, name); });
            if (kind == kFsxAircraftKinds.end()) {
                result_.leftOut.push_back(path::JoinRelative(relative, entry.name));
                continue;
            }
            AddAircraftIn(path::JoinRelative(relative, entry.name), path::Join(kFsxObjects, *kind));
        }
    }

    // Each folder in the package's aircraft folder `relative` goes into `into`.
    void AddAircraftIn(const std::wstring& relative, const std::wstring& into) {
        for (const TreeEntry& entry : ListInTree(relative)) {
            if (entry.folder) {
                AddAircraft(path::JoinRelative(relative, entry.name), entry.name, into);
            } else {
                result_.leftOut.push_back(path::JoinRelative(relative, entry.name));
            }
        }
    }

    // An aircraft folder, or a part of the aircraft of its name: a part merges into that
    // aircraft's folder, which must be installed already.
    void AddAircraft(const std::wstring& relative, const std::wstring& name, const std::wstring& into) {
        if (!HoldsAircraftConfig(addon_, simulator_, InTree(relative))) {
            AircraftPart part{name, FolderNames(ListInTree(relative))};
            if (!Installed(path::Join(into, name))) {
                if (!result_.missing) {
                    result_.missing = std::move(part);
                }
                return;
            }
            result_.parts.push_back(std::move(part));
        } else {
            result_.aircraft.push_back(name);
        }
        result_.steps.push_back({CopyKind::WholeFolder, relative, into});
    }

    // A folder of the package (relative to its top) as a folder of the tree.
    std::wstring InTree(const std::wstring& relative) const { return path::JoinRelative(top_, relative); }
    std::vector<TreeEntry> ListInTree(const std::wstring& relative) const {
        return addon_.ListExisting(InTree(relative), L"read the folder");
    }

    // The simulator has the aircraft folder `relative` (to its root), with its configuration file.
    bool Installed(const std::wstring& relative) const {
        const std::wstring folder = path::ExtendedFrom(path::Join(root_, relative));
        for (const std::wstring_view name : AircraftConfigNames(simulator_)) {
            if (IsFileAt(path::Join(folder, name))) {
                return true;
            }
        }
        return false;
    }

    const AddonTree& addon_;
    Simulator simulator_;
    const std::wstring& root_;
    bool hint_;
    std::wstring top_;  // the package's top, relative to the tree's, while it is classified
    AddonPackage result_;
};

bool SamePlace(const AddonLocation& first, const AddonLocation& second) {
    return path::SameIgnoringCase(first.archive, second.archive) && path::SameIgnoringCase(first.folder, second.folder);
}

// Where, above an aircraft folder on disk, the top of a package holding it would be: in
// FS2004's layout two levels up, in FSX's three, and beside its shared folders one.
std::wstring PackageTopAbove(const std::wstring& aircraftFolder) {
    const std::wstring parent = path::Parent(aircraftFolder);
    const std::wstring grandparent = path::Parent(parent);
    const std::wstring parentName = path::LastName(parent);
    if (path::SameIgnoringCase(parentName, kFs2004Aircraft)) {
        return grandparent;
    }
    for (const std::wstring_view kind : kFsxAircraftKinds) {
        if (path::SameIgnoringCase(parentName, kind) &&
            path::SameIgnoringCase(path::LastName(grandparent), kFsxObjects)) {
            return path::Parent(grandparent);
        }
    }
    return parent;
}

}  // namespace

AddonPackage RecognisePackage(const AddonTree& addon, const SimulatorProfile& profile,
                              const std::wstring& simulatorRoot) {
    return Recogniser(addon, profile, simulatorRoot, Hint::Search).Recognise();
}

std::wstring InstalledPackageName(const AddonPackage& package, const std::wstring& packageName) {
    std::wstring names;
    for (const std::wstring& aircraft : package.aircraft) {
        names += (names.empty() ? L"" : L", ") + aircraft;
    }
    for (const AircraftPart& part : package.parts) {
        names += (names.empty() ? L"" : L", ") + part.aircraft;
    }
    return names.empty() ? packageName : names;
}

std::optional<SurroundingPackage> PackageAround(const AddonLocation& aircraftFolder, const SimulatorProfile& profile,
                                                const std::wstring& simulatorRoot) {
    // Inside an archive the package is the whole archive; on disk, only where the layouts put it.
    const AddonLocation top = aircraftFolder.InArchive() ? AddonLocation{aircraftFolder.archive, L""}
                                                         : AddonLocation{L"", PackageTopAbove(aircraftFolder.folder)};
    if (top == aircraftFolder || top.Shown().empty() || (!top.InArchive() && path::IsRoot(top.folder))) {
        return std::nullopt;
    }
    try {
        const std::unique_ptr<AddonTree> tree = OpenAddonTree(top);
        // Only a package is offered, so the search behind a refusal's hint is not needed here.
        AddonPackage package = Recogniser(*tree, profile, simulatorRoot, Hint::Skip).Recognise();
        if (package.shape != PackageShape::Package) {
            return std::nullopt;
        }
        const AddonLocation start = top.Inside(package.dataRoot);
        for (const InstallStep& step : package.steps) {
            if (step.kind == CopyKind::WholeFolder && SamePlace(start.Inside(step.from), aircraftFolder)) {
                return SurroundingPackage{start, std::move(package)};
            }
        }
    } catch (const SystemError&) {
        // Folders above that can't be read hold no package to offer.
    }
    return std::nullopt;
}

}  // namespace wingdock
