#pragma once
// Where, in a download that is not recognised, the user most likely meant to open it: the
// folders inside it that INSTALL would take, searched however deep the download goes.

#include <string>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// The folders of `addon` (relative to its top, never the top itself) that INSTALL would
// install into `simulator`, the likeliest first: packages laid out for it (or aircraft with
// their shared folders), then, in FSX, packages laid out for FS2004, then aircraft folders
// (they hold the configuration file); last what lies in a folder made for the other
// simulator (named for it, or for FS2004 FSX's SimObjects). Shallowest first within each.
// Nothing inside a package or an aircraft folder is named. The search goes eight folders
// deep and on disk reads at most 4,000 folders (an archive's cost nothing to read); a
// folder inside that can't be read is passed over. Throws SystemError when the top can't
// be read.
std::vector<std::wstring> FoldersToOpen(const AddonTree& addon, Simulator simulator);

}  // namespace wingdock
