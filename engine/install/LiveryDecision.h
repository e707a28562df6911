#pragma once
// What INSTALL offers for a livery: the aircraft it paints, the variations it adds to that
// aircraft's aircraft.cfg (with their numbers), the livery's folders copied into the
// aircraft's folder, and what the check finds. Everything is decided before anything is
// written; a livery that would clash with the simulator is refused.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/aircraft/Finding.h"
#include "engine/aircraft/SimulatorAircraft.h"
#include "engine/install/PreparedInstall.h"
#include "engine/livery/LiveryDownload.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

struct AddedVariation {
    int number = 0;
    std::wstring title;
};

// Of several entries (a painter's whole aircraft.cfg), only those whose texture= names a
// folder the download brings are the livery's; the others (a livery the painter had from
// someone else) are left out and named.
struct LiveryOffer {
    LiveryDownload download;
    InstalledAircraft aircraft;          // the aircraft it paints
    std::vector<AddedVariation> added;   // the variations it adds, in order
    bool madeFromFirst = false;          // it came with no entry: each was made from the aircraft's first variation
    std::vector<std::wstring> notBrought{};  // titles of entries left out: the download lacks their texture folder
    std::vector<Finding> findings;       // what the check found
    PreparedInstall install;
};

// Refuses a livery one of whose entries was not taken (it names a folder outside the
// aircraft's, or one Windows can't hold): InstallRefusal naming `shown`.
void RequireSafeEntries(const LiveryDownload& livery, const std::wstring& shown);

// Which installed aircraft a livery paints: the folder its layout names; else the one
// whose variations have its titles (a painter's copy of aircraft.cfg), else the ones
// whose variations share its sim= and model=. One match is the aircraft; otherwise the
// user chooses among `candidates` (all the simulator's aircraft when none matched).
struct LiveryTarget {
    const InstalledAircraft* chosen = nullptr;
    std::vector<const InstalledAircraft*> candidates;
};
LiveryTarget FindLiveryTarget(const LiveryDownload& livery, const SimulatorAircraft& installed);

// Prepares the livery's install into `aircraft`. Throws InstallRefusal (before anything is
// written) when an entry was refused, a title is in the simulator already, the aircraft has
// a folder of the livery's name with other content, or its aircraft.cfg can't be read
// cleanly or edited.
LiveryOffer PrepareLivery(std::shared_ptr<const AddonTree> tree, const LiveryDownload& livery,
                          const InstalledAircraft& aircraft, const SimulatorAircraft& installed,
                          const std::wstring& simulatorRoot, const SimulatorProfile& profile);

}  // namespace wingdock
