#pragma once
// Which recorded install a file belongs to, when a new install is about to replace it.

#include <windows.h>

#include <string>
#include <vector>

#include "engine/plan/InstallationPlan.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {

// For each file `plan` replaces that an install recorded in the root wrote, and that still
// holds what it wrote (same size and CRC-32): the newest such install. Only replaced files
// are read. A record or a file that can't be read gives nothing.
std::vector<ReplacedFrom> RecordedOwners(const InstallationPlan& plan);

}  // namespace wingdock
