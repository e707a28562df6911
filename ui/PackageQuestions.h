#pragma once
// What an install window says about an add-on package: what will go where before it is
// installed, and why one is refused.

#include <string>
#include <vector>

#include "engine/install/RecordedOwners.h"
#include "engine/package/AddonPackage.h"
#include "engine/plan/InstallationPlan.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// The question INSTALL asks before a package goes in (Yes installs it): for a download with
// a version for each simulator, the version installed and those left out; the aircraft and
// where they go, the files of each shared folder, what is left out, the files it would
// replace that a recorded install wrote (`owners`), and the other files it would replace
// (up to five named). `plan` is the package's plan.
std::wstring PackageSummaryText(const AddonPackage& package, const InstallationPlan& plan,
                                const std::vector<ReplacedFrom>& owners, Simulator simulator);

// For the status line after an install: how many of the files it replaced a recorded
// install had written, and whose ("1 replaced from Cub"); empty when none.
std::wstring ReplacedFromNote(const std::vector<ReplacedFrom>& owners);

// The question INSTALL asks when the open aircraft folder `aircraft` sits in a package:
// Yes installs the package (as `summary` says), No the aircraft folder alone, Cancel nothing.
std::wstring PackageOfferText(const std::wstring& aircraft, const std::wstring& summary);

// Why the add-on `addon`, recognised as `package` (MadeForFsx), is not installed into
// FS2004: it is laid out in FSX's folders, or its only version is a folder named for FSX.
std::wstring MadeForFsxText(const std::wstring& addon, const AddonPackage& package);

// Why a part of an aircraft the simulator does not have is not installed.
std::wstring PartOfMissingAircraftText(const AircraftPart& part);

}  // namespace wingdock
