#pragma once
// The archive side of an add-on tree: a folder inside a zip archive, listed from the
// archive's directory, its files unpacked straight from the archive when copied.

#include <memory>

#include "engine/addon/AddonTree.h"

namespace wingdock {

// `location` lies in an archive. Throws ArchiveError when the archive can't be read.
std::unique_ptr<AddonTree> OpenArchiveTree(const AddonLocation& location);

}  // namespace wingdock
