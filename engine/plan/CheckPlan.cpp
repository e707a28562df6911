// CheckPlan: everything that can be known to go wrong, found before anything is written.
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/base/FolderIdentity.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/FreeSpace.h"
#include "engine/journal/InstallCause.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/plan/PlanBuilder.h"

namespace wingdock {
namespace {

// Identities of folders, each looked up once.
class Identities {
public:
    std::optional<FolderIdentity> Of(const std::wstring& fullPath) {
        const std::wstring key = path::CaseKey(fullPath);
        if (const auto known = known_.find(key); known != known_.end()) {
            return known->second;
        }
        auto identity = IdentityIfThere(path::Extended(fullPath), L"read the folder");
        known_.emplace(key, identity);
        return identity;
    }

private:
    std::unordered_map<std::wstring, std::optional<FolderIdentity>> known_;
};

// An archive is held open while the install reads it, so replacing it would fail
// half-way; better to say why before anything is written.
void RefuseReplacingTheArchive(const InstallationPlan& plan) {
    const std::wstring& archivePath = plan.addon.archive;
    const std::wstring name = path::LastName(archivePath);
    std::optional<FolderIdentity> archive;
    for (const PlannedFile& file : plan.files) {
        // Only a file of the archive's name needs its identity looked up.
        if (!file.Replaces() || !path::SameIgnoringCase(path::LastName(file.destination), name)) {
            continue;
        }
        if (!archive) {
            archive = IdentityOf(path::Extended(archivePath), L"read the zip archive");
        }
        const std::optional<FolderIdentity> replaced = IdentityIfThere(file.destination, L"read the file");
        const bool same = replaced && replaced->Known() && archive->Known()
                              ? *replaced == *archive
                              : path::SameIgnoringCase(path::Display(file.destination), archivePath);
        if (same) {
            throw InstallRefusal(InstallCause::ReplacesArchive, L"install the add-on",
                                 {archivePath, path::Display(file.destination)},
                                 L"the add-on would replace the very zip archive it is installed from");
        }
    }
}

void RefuseCopyIntoItself(const InstallationPlan& plan) {
    if (plan.steps.empty()) {
        return;  // nothing is copied anywhere
    }
    if (plan.addon.InArchive()) {
        // Nothing can be copied into a file; only the file itself can be in the way.
        RefuseReplacingTheArchive(plan);
        return;
    }
    Identities identities;
    const std::wstring& addonFolder = plan.addon.folder;
    const FolderIdentity addon = IdentityOf(path::Extended(addonFolder), L"read the add-on folder");
    // The same folder, by what it is rather than how it is named, where the volume can tell.
    const auto isAddon = [&](const std::wstring& folder) {
        const std::optional<FolderIdentity> identity = identities.Of(folder);
        if (identity && identity->Known() && addon.Known()) {
            return *identity == addon;
        }
        return identity.has_value() && path::SameIgnoringCase(folder, addonFolder);
    };
    for (const PlannedStep& step : plan.steps) {
        const std::size_t written = step.kind == CopyKind::WholeFolder ? step.copy : step.destination;
        const std::wstring destination = path::Display(plan.folders[written].path);
        // The destination itself and every folder above it.
        for (std::wstring folder = destination; !folder.empty(); folder = path::Parent(folder)) {
            if (isAddon(folder)) {
                throw InstallRefusal(InstallCause::CopyIntoItself, L"install the add-on", {addonFolder, destination},
                                     L"that destination is the add-on folder itself or lies inside it (the same "
                                     L"folder may be reached through another drive letter or a link), so the add-on "
                                     L"would be copied onto or into itself");
            }
        }
    }
}

// A missing destination means the root is not a simulator's root: better to
// copy nothing than to stop half-way.
void RequireDestinationFolders(const InstallationPlan& plan) {
    for (const PlannedStep& step : plan.steps) {
        const PlannedFolder& folder = plan.folders[step.destination];
        if (folder.Exists()) {
            continue;
        }
        const std::wstring root = plan.simulatorRoot.empty()
                                      ? L"the root of the current drive (no simulator folder was chosen)"
                                      : L"\"" + path::Full(plan.simulatorRoot) + L"\"";
        throw InstallRefusal(InstallCause::NotSimulatorRoot, L"find the simulator's folder",
                             {path::Display(folder.path)},
                             L"it does not exist, so " + root + L" does not look like the simulator's root folder");
    }
}

void RefuseConflicts(const InstallationPlan& plan) {
    for (const PlannedFolder& folder : plan.folders) {
        if (folder.parent != kNoFolder && folder.found == PathKind::File) {
            throw InstallRefusal(InstallCause::NameInTheWay, L"create the folder", {path::Display(folder.path)},
                                 L"a file of that name is in the way");
        }
    }
    for (const PlannedFile& file : plan.files) {
        if (file.found == PathKind::Folder) {
            throw InstallRefusal(InstallCause::NameInTheWay, L"replace the file", {path::Display(file.destination)},
                                 L"a folder of that name is in the way");
        }
        // Checked here because some systems (Wine among them) let a rename replace a read-only file.
        if (file.Replaces() && (file.foundAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            throw InstallRefusal(InstallCause::ReadOnlyFile, L"replace the file", {path::Display(file.destination)},
                                 L"the file is read-only");
        }
    }
}

void RequireFreeSpace(const InstallationPlan& plan) {
    struct Demand {
        std::size_t shownFolder;  // the first destination folder on that volume
        std::uint64_t freeBytes;
        std::vector<std::uint64_t> fileSizes;
        std::size_t newFolders = 0;
    };
    std::map<std::pair<unsigned long, std::uint64_t>, Demand> volumes;
    // For each folder, the volume of the step's destination folder it lies under.
    std::vector<Demand*> volumeOf(plan.folders.size(), nullptr);
    for (std::size_t i = 0; i < plan.folders.size(); ++i) {
        const PlannedFolder& folder = plan.folders[i];
        if (folder.parent != kNoFolder) {
            volumeOf[i] = volumeOf[folder.parent];
            if (!folder.Exists()) {
                ++volumeOf[i]->newFolders;
            }
            continue;
        }
        const VolumeSpace space = SpaceAt(folder.path);
        const auto place = volumes.try_emplace({space.serial, space.totalBytes}, Demand{i, space.freeBytes, {}}).first;
        volumeOf[i] = &place->second;
    }
    for (const PlannedFile& file : plan.files) {
        volumeOf[file.folder]->fileSizes.push_back(file.size);
    }
    for (const auto& volume : volumes) {
        const Demand& demand = volume.second;
        const std::uint64_t needed = SpaceNeeded(demand.fileSizes, demand.newFolders);
        if (const auto shortage = ShortOfSpace(needed, demand.freeBytes)) {
            throw InstallRefusal(InstallCause::NotEnoughSpace, L"install the add-on into",
                                 {path::Display(plan.folders[demand.shownFolder].path)}, *shortage);
        }
    }
}

}  // namespace

void CheckUnchanged(const InstallationPlan& plan) {
    for (const PlannedFolder& folder : plan.folders) {
        const bool parentIsNew = folder.parent != kNoFolder && !plan.folders[folder.parent].Exists();
        if (parentIsNew) {
            continue;  // inside a folder the install creates: unchanged while that one is missing
        }
        bool changed = false;
        if (folder.Exists()) {
            const std::optional<FILETIME> lastWrite = LastWriteOfFolder(folder.path);
            changed = !lastWrite || CompareFileTime(&folder.foundLastWrite, &*lastWrite) != 0;
        } else {
            changed = KindAt(folder.path) != folder.found;
        }
        if (changed) {
            throw InstallRefusal(InstallCause::FoldersChanged, L"install the add-on into", {path::Display(folder.path)},
                                 L"the folder changed after INSTALL was clicked (something in it was added, removed "
                                 L"or renamed), so what Wingdock said it would do may no longer hold");
        }
    }
}

void CheckPlan(const InstallationPlan& plan) {
    RefuseCopyIntoItself(plan);
    RequireDestinationFolders(plan);
    RefuseConflicts(plan);
    RequireFreeSpace(plan);
}

}  // namespace wingdock
