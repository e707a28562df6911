/*
 * Answers whether a folder directly holds a simulator's aircraft configuration file, and which of
 * its immediate subfolders do, for plain folders and for folders inside a zip archive. A path
 * through an archive is split by SplitArchivePath, its index comes from ListedArchive, and file
 * names are matched by case key. A plain folder is probed by file attributes on its extended path.
 * An archive or folder that can't be read counts as holding nothing, so these calls don't throw
 * SystemError.
 */
#include "engine/simulator/AircraftConfig.h"

#include <windows.h>

#include "engine/zip/ArchiveFolders.h"
#include "engine/zip/ArchivePath.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"

namespace wingdock {
namespace {

// Matches by case key, so "Aircraft.CFG" counts as aircraft.cfg; stops at the first file that
// matches any name.
bool FolderHoldsConfig(const ArchiveIndex::Folder& folder, const std::vector<std::wstring>& configNames) {
    for (const ArchiveIndex::File& file : folder.files) {
        for (const std::wstring& name : configNames) {
            if (path::CaseKey(file.name) == path::CaseKey(name)) {
                return true;
            }
        }
    }
    return false;
}

// The archive's folder at `where`, or null when the archive can't be read or holds no such folder.
const ArchiveIndex::Folder* ArchiveFolder(const ArchivePath& where, std::shared_ptr<const ArchiveIndex>& index) {
    // The returned folder points into `index`, so the caller must keep `index` alive for as long
    // as it uses that pointer.
    try {
        index = ListedArchive(where.archive);
    } catch (const SystemError&) {
        return nullptr;
    }
    return index->Find(where.inner);
}

}  // namespace

std::vector<std::wstring> AircraftConfigNames(Simulator simulator) {
    if (simulator == Simulator::FSX) {
        return {L"aircraft.cfg", L"sim.cfg"};
    }
    return {L"aircraft.cfg"};
}

bool HoldsAircraftConfig(const std::wstring& folder, Simulator simulator) {
    if (const std::optional<ArchivePath> where = SplitArchivePath(folder)) {
        std::shared_ptr<const ArchiveIndex> index;
        // `index` stays in scope until FolderHoldsConfig returns, which keeps `inArchive` valid.
        const ArchiveIndex::Folder* inArchive = ArchiveFolder(*where, index);
        return inArchive != nullptr && FolderHoldsConfig(*inArchive, AircraftConfigNames(simulator));
    }
    std::wstring extended;
    try {
        // A path that can't be made into an extended one holds no configuration file.
        extended = path::ExtendedFrom(folder);
    } catch (const SystemError&) {
        return false;
    }
    for (const std::wstring& name : AircraftConfigNames(simulator)) {
        const DWORD attributes = GetFileAttributesW(path::Join(extended, name).c_str());
        // Only a file counts: a folder named aircraft.cfg does not, and a missing or unreadable
        // entry gives INVALID_FILE_ATTRIBUTES.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::wstring> SubfoldersHoldingAircraftConfig(const std::wstring& folder, Simulator simulator) {
    std::vector<std::wstring> found;
    if (const std::optional<ArchivePath> where = SplitArchivePath(folder)) {
        std::shared_ptr<const ArchiveIndex> index;
        if (const ArchiveIndex::Folder* inArchive = ArchiveFolder(*where, index)) {
            const std::vector<std::wstring> names = AircraftConfigNames(simulator);
            // Names come from the archive index, so they are joined to the full path through the
            // archive to give paths HoldsAircraftConfig accepts again.
            const std::wstring full = path::Full(folder);
            for (const std::size_t sub : inArchive->subfolders) {
                if (FolderHoldsConfig(index->At(sub), names)) {
                    found.push_back(path::Join(full, index->At(sub).name));
                }
            }
        }
        return found;
    }
    try {
        const std::wstring full = path::Full(folder);
        ForEachEntry(path::Extended(full), L"*", [&](const FolderEntry& entry) {
            if (entry.IsFolder()) {
                const std::wstring subfolder = path::Join(full, entry.name);
                // Each subfolder is checked on its own, so only config files directly inside it
                // count, not deeper ones.
                if (HoldsAircraftConfig(subfolder, simulator)) {
                    found.push_back(subfolder);
                }
            }
            return true;
        });
    } catch (const SystemError&) {
        // An unreadable folder simply offers no suggestion.
    }
    return found;
}

}  // namespace wingdock
