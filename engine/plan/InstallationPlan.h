#pragma once
// The whole work of one installation, listed with every path resolved before
// anything is written: the folders written into or created, the files copied
// (each new or replacing), and Wingdock's stale temporaries found on the way.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/base/FolderEntries.h"
#include "engine/files/FileSource.h"
#include "engine/plan/InstallSteps.h"

namespace wingdock {

inline constexpr std::size_t kNoFolder = static_cast<std::size_t>(-1);

struct PlannedFolder {
    std::wstring path;          // extended-length
    std::size_t parent;         // index in InstallationPlan::folders; kNoFolder for a step's destination folder
    DWORD attributes;           // of the add-on folder it copies; hidden and system are carried to a new folder
    PathKind found;             // what stood there; Folder: written into, never created or removed
    FILETIME foundLastWrite{};  // Folder: its last change when planned, to tell whether it changed since

    bool Exists() const noexcept { return found == PathKind::Folder; }
};

struct PlannedFile {
    std::shared_ptr<const FileSource> source;
    std::size_t step = 0;      // the step that copies it, index in InstallationPlan::steps
    std::size_t folder;        // its destination folder, index in InstallationPlan::folders
    std::wstring destination;  // extended-length
    std::uint64_t size = 0;
    FILETIME lastWrite{};  // carried to the copy
    DWORD attributes = 0;  // of the source; read-only, hidden, system and archive are carried
    PathKind found = PathKind::Nothing;
    DWORD foundAttributes = 0;  // of what stood there
    std::uint64_t foundSize = 0;

    bool Replaces() const noexcept { return found == PathKind::File; }
};

struct PlannedStep {
    CopyKind kind;
    std::wstring from;        // the add-on's folder copied from, relative to the add-on folder
    std::size_t destination;  // the simulator folder copied into, index in folders
    std::size_t copy;         // WholeFolder: the source folder's copy, index in folders; else kNoFolder
};

// An aircraft.cfg the install adds variations to (a livery's): edited by lines when the
// install runs, so every byte of the user's file stays as it was.
struct PlannedConfigEdit {
    std::wstring path;                              // extended-length
    std::vector<std::vector<std::wstring>> added;   // each new variation's lines ("title=..."), in order
    std::vector<std::wstring> titles;               // their titles, in the same order
};

struct StaleTemporary {
    std::wstring path;  // extended-length
    bool folder = false;
};

struct InstallationPlan {
    AddonLocation addon;
    std::wstring addonName;              // the name of its copy in the aircraft folder
    std::wstring simulatorRoot;          // as given; empty means the current drive's root
    std::wstring rootFolder;             // the root as the destinations were resolved: a full path
    std::vector<PlannedStep> steps;      // the steps that run, in their order
    std::vector<PlannedFolder> folders;  // each before the folders inside it
    std::vector<PlannedFile> files;      // in step order
    std::vector<StaleTemporary> staleTemporaries;
    std::vector<PlannedConfigEdit> configEdits;  // run after the files are in place
    std::vector<std::wstring> titles;            // what the simulator calls what it installs, for its record
    std::uint64_t totalBytes = 0;
};

// A destination of the plan as the user finds it under the simulator's root
// ("Gauges\comet.gau"); a path outside the root as it is.
std::wstring RelativeToRoot(const InstallationPlan& plan, const std::wstring& path);

// Lists everything `steps` copy from the add-on into the simulator root's folders. A
// FilesInFolder step whose folder holds no ordinary file (or is not there) is left out.
// Refuses a drive root as the add-on, and any name that is not a plain name of one folder
// or file. Sizes are the sizes written (an archive's entries unpacked). Reads only;
// throws SystemError (InstallRefusal, ArchiveError).
InstallationPlan PlanInstallation(const AddonTree& addon, const std::wstring& simulatorRoot,
                                  const std::vector<InstallStep>& steps);

// Every check before the first byte is written; throws InstallRefusal at the first
// problem, in this order:
// - no destination is the add-on folder or lies inside it, by file identity
//   (volume and file number), so another drive letter or a link cannot hide it;
//   from a zip archive: no file copied would replace the archive itself;
// - every step's destination folder exists (a missing one means the root is not
//   the simulator's root);
// - no read-only file would be replaced, no folder stands where a file goes and
//   no file where a folder goes;
// - each destination volume has the free space the install needs.
void CheckPlan(const InstallationPlan& plan);

// Whether the simulator's folders are still as the plan found them, for a plan that was
// made and checked some time before it runs (while the user read a question): every folder
// it writes into has not changed since (a file in it added, removed or renamed), and every
// folder it creates is still missing. Throws InstallRefusal (FoldersChanged) naming the
// first folder that changed. Costs one look at each planned folder.
void CheckUnchanged(const InstallationPlan& plan);

}  // namespace wingdock
