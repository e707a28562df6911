#pragma once
// An aircraft.cfg made ready for a livery's variations, and the variations appended: the
// same checks when INSTALL decides and when the install runs.

#include <string>
#include <vector>

#include "engine/aircraft/CfgDocument.h"
#include "engine/plan/InstallationPlan.h"

namespace wingdock {

// The aircraft.cfg at `path` (extended-length), read for an edit. Throws InstallRefusal
// (AircraftConfig) when it can't be read cleanly or has two variations of one number: such
// a file is never rewritten. Throws SystemError when it can't be read at all.
CfgDocument ReadConfigToEdit(const std::wstring& path);

// Appends `edit`'s variations to `document` (read from edit.path), each as the next number;
// returns their numbers. Throws InstallRefusal when the file has one of the titles already
// (TitleTaken) or its encoding can't hold a character of a line (AircraftConfig).
std::vector<int> AppendVariations(CfgDocument& document, const PlannedConfigEdit& edit);

}  // namespace wingdock
