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

#include "engine/files/FileSource.h"
#include "engine/install/InstallSteps.h"

namespace wingdock {

inline constexpr std::size_t kNoFolder = static_cast<std::size_t>(-1);

// What stood at a destination path when the plan was made.
enum class Found { Nothing, File, Folder };

struct PlannedFolder {
    std::wstring path;   // extended-length
    std::size_t parent;  // index in InstallationPlan::folders; kNoFolder for a step's destination folder
    DWORD attributes;    // of the add-on folder it copies; hidden and system are carried to a new folder
    Found found;         // Folder: written into, never created or removed

    bool Exists() const noexcept { return found == Found::Folder; }
};

struct PlannedFile {
    std::shared_ptr<const FileSource> source;
    std::size_t folder;        // its destination folder, index in InstallationPlan::folders
    std::wstring destination;  // extended-length
    std::uint64_t size = 0;
    FILETIME lastWrite{};  // carried to the copy
    DWORD attributes = 0;  // of the source; read-only, hidden, system and archive are carried
    Found found = Found::Nothing;
    DWORD foundAttributes = 0;  // of what stood there

    bool Replaces() const noexcept { return found == Found::File; }
};

struct PlannedStep {
    CopyKind kind;
    std::wstring source;      // full path of the add-on folder copied from
    std::size_t destination;  // the simulator folder copied into, index in folders
    std::size_t copy;         // WholeFolder: the source folder's copy, index in folders; else kNoFolder
};

struct StaleTemporary {
    std::wstring path;  // extended-length
    bool folder = false;
};

struct InstallationPlan {
    std::wstring addonFolder;        // full path; inside a zip archive, the path through the archive file
    std::wstring archive;            // the zip archive the add-on is read from (full path); empty for a folder on disk
    std::wstring addonName;          // the name of its copy in the aircraft folder
    std::wstring simulatorRoot;      // as given; empty means the current drive's root
    std::vector<PlannedStep> steps;  // the steps that run, in their order
    std::vector<PlannedFolder> folders;  // each before the folders inside it
    std::vector<PlannedFile> files;      // in step order
    std::vector<StaleTemporary> staleTemporaries;
    std::uint64_t totalBytes = 0;
};

// Lists everything `steps` copy from the add-on folder into the simulator root's
// folders. A FilesInFolder step whose source holds no ordinary file (or does not
// exist) is left out. A folder reached through a link (junction or symbolic link)
// that leads back to a folder it lies in, or to any folder above the add-on, is
// not followed, so a link can never make the copy run without end.
// Refuses a drive root as the add-on. Reads only; throws SystemError.
// An add-on folder inside a zip archive (a path through the .zip file, see
// ArchivePath.h) is planned from the archive's directory: see PlanFromArchive.h.
InstallationPlan PlanInstallation(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                                  const std::vector<InstallStep>& steps);

// Every check before the first byte is written; throws SystemError at the first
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

}  // namespace wingdock
