#pragma once
// Planning an install from a folder inside a zip archive: the same steps and the
// same emptiness tests as from a folder on disk, read from the archive's directory,
// with each file's source its entry.

#include <string>
#include <vector>

#include "engine/zip/ArchivePath.h"
#include "engine/install/InstallationPlan.h"

namespace wingdock {

// What PlanInstallation does for an add-on folder inside an archive; the steps'
// sources are paths through the same archive. Opens the archive (the plan's files
// keep it open) and refuses, before anything is written, an archive that can't be
// read, a folder it does not hold, and any entry to copy that can't be unpacked
// (ZipArchive::CheckExtractable). Sizes are the entries' unpacked sizes. Throws SystemError.
InstallationPlan PlanFromArchive(const ArchivePath& addon, const std::wstring& simulatorRoot,
                                 const std::vector<InstallStep>& steps);

}  // namespace wingdock
