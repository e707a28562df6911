// CheckPlan: everything that can be known to go wrong, found before anything is written.
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/base/FolderIdentity.h"
#include "engine/files/FreeSpace.h"
#include "engine/install/InstallationPlan.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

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
    const std::wstring name = path::CaseKey(path::LastName(plan.archive));
    std::optional<FolderIdentity> archive;
    for (const PlannedFile& file : plan.files) {
        // Only a file of the archive's name needs its identity looked up.
        if (!file.Replaces() || path::CaseKey(path::LastName(path::Display(file.destination))) != name) {
            continue;
        }
        if (!archive) {
            archive = IdentityOf(path::Extended(plan.archive), L"read the zip archive");
        }
        const std::optional<FolderIdentity> replaced = IdentityIfThere(file.destination, L"read the file");
        const bool same = replaced && replaced->Known() && archive->Known()
                              ? *replaced == *archive
                              : path::CaseKey(path::Display(file.destination)) == path::CaseKey(plan.archive);
        if (same) {
            throw SystemError(L"install the add-on", {plan.archive, path::Display(file.destination)},
                              L"the add-on would replace the very zip archive it is installed from. Move the archive "
                              L"out of the simulator's folders, then install from there",
                              ERROR_SHARING_VIOLATION);
        }
    }
}

void RefuseCopyIntoItself(const InstallationPlan& plan) {
    if (plan.steps.empty()) {
        return;  // nothing is copied anywhere
    }
    if (!plan.archive.empty()) {
        // Nothing can be copied into a file; only the file itself can be in the way.
        RefuseReplacingTheArchive(plan);
        return;
    }
    Identities identities;
    const FolderIdentity addon = IdentityOf(path::Extended(plan.addonFolder), L"read the add-on folder");
    // The same folder, by what it is rather than how it is named, where the volume can tell.
    const auto isAddon = [&](const std::wstring& folder) {
        const std::optional<FolderIdentity> identity = identities.Of(folder);
        if (identity && identity->Known() && addon.Known()) {
            return *identity == addon;
        }
        return identity.has_value() && path::CaseKey(folder) == path::CaseKey(plan.addonFolder);
    };
    for (const PlannedStep& step : plan.steps) {
        const std::size_t written = step.kind == CopyKind::WholeFolder ? step.copy : step.destination;
        const std::wstring destination = path::Display(plan.folders[written].path);
        // The destination itself and every folder above it.
        for (std::wstring folder = destination; !folder.empty(); folder = path::Parent(folder)) {
            if (isAddon(folder)) {
                throw SystemError(L"install the add-on", {plan.addonFolder, destination},
                                  L"that destination is the add-on folder itself or lies inside it (the same folder "
                                  L"may be reached through another drive letter or a link), so the add-on would be "
                                  L"copied onto or into itself. Choose the add-on's own folder and the simulator's "
                                  L"root folder");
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
        throw SystemError(L"find the simulator's folder", {path::Display(folder.path)},
                          L"it does not exist, so " + root + L" does not look like the simulator's root folder",
                          ERROR_PATH_NOT_FOUND);
    }
}

void RefuseConflicts(const InstallationPlan& plan) {
    for (const PlannedFolder& folder : plan.folders) {
        if (folder.parent != kNoFolder && folder.found == Found::File) {
            throw SystemError(L"create the folder", {path::Display(folder.path)}, L"a file of that name is in the way",
                              ERROR_ALREADY_EXISTS);
        }
    }
    for (const PlannedFile& file : plan.files) {
        if (file.found == Found::Folder) {
            throw SystemError(L"replace the file", {path::Display(file.destination)},
                              L"a folder of that name is in the way", ERROR_ALREADY_EXISTS);
        }
        // Checked here because some systems (Wine among them) let a rename replace a read-only file.
        if (file.Replaces() && (file.foundAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            throw SystemError(L"replace the file", {path::Display(file.destination)},
                              L"the file is read-only; clear its read-only attribute if it may be replaced",
                              ERROR_ACCESS_DENIED);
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
            throw SystemError(L"install the add-on into", {path::Display(plan.folders[demand.shownFolder].path)},
                              *shortage, ERROR_DISK_FULL);
        }
    }
}

}  // namespace

void CheckPlan(const InstallationPlan& plan) {
    RefuseCopyIntoItself(plan);
    RequireDestinationFolders(plan);
    RefuseConflicts(plan);
    RequireFreeSpace(plan);
}

}  // namespace wingdock
