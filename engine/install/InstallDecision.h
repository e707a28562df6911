#pragma once
// What INSTALL does with the open add-on folder, decided once, off the window's thread:
// how the download is packaged, the install it offers (planned and checked, with whose
// recorded files it replaces), or why nothing can be installed. The window only words the
// question from it; a Yes runs exactly the install it holds (RunInstall).

#include <optional>
#include <string>

#include "engine/addon/AddonLocation.h"
#include "engine/aircraft/SimulatorAircraft.h"
#include "engine/install/LiveryDecision.h"
#include "engine/install/PreparedInstall.h"
#include "engine/package/AddonPackage.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

enum class InstallOffer {
    AtOnce,             // an aircraft folder on its own: installed by its four steps, with no question
    Package,            // a package: Yes installs it, No nothing
    PackageOrAircraft,  // an aircraft folder inside a package: Yes the package, No the folder alone, Cancel nothing
    Livery,             // a livery: Yes adds it to the aircraft it paints, No nothing
    ChooseAircraft,     // a livery whose aircraft the user chooses among the candidates (DecideLiveryFor)
    Refused,            // nothing to install: the package's shape says why
};

// An aircraft the install brings, as the simulator will list it.
struct AircraftTitles {
    std::wstring name;                 // its folder's name
    std::vector<std::wstring> titles;  // its variations' titles, in their order
};

struct InstallDecision {
    InstallOffer offer = InstallOffer::Refused;
    std::wstring shown;                       // the open add-on folder, as the user names it
    AddonPackage package;                     // what the open folder is; for PackageOrAircraft, the package around it
    std::optional<PreparedInstall> whole;     // Package, PackageOrAircraft: the package's install
    std::optional<PreparedInstall> aircraft;  // AtOnce, PackageOrAircraft: the aircraft folder's own
    std::wstring aircraftName;                // PackageOrAircraft: the open aircraft folder's name
    std::vector<AircraftTitles> titles;       // the aircraft the offered install brings
    std::vector<std::wstring> findings;       // what the check found that would keep them from flying
    std::optional<LiveryOffer> livery;        // Livery: what the livery adds, and to which aircraft
    // ChooseAircraft: the livery, the tree it was read from, and the aircraft to choose from.
    std::optional<LiveryDownload> liveryDownload;
    std::shared_ptr<const AddonTree> tree;
    std::shared_ptr<const SimulatorAircraft> installed;
    std::vector<const InstalledAircraft*> candidates;  // into *installed
};

// Decides INSTALL for the add-on at `addonFolder` and the simulator of `profile` whose root
// is `simulatorRoot`. Each archive's directory and each folder is read once, and the trees
// read are handed on in the installs it prepares. Reads only. A check that refuses an
// install it would offer throws SystemError (InstallRefusal, ArchiveError), as would the
// install itself.
InstallDecision DecideInstall(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                              const SimulatorProfile& profile);

// The decision for a livery (ChooseAircraft) once the user chose the aircraft whose folder
// is `aircraftFolder` (relative to the root) among the candidates: an offer of Livery, or
// a refusal thrown as by DecideInstall.
InstallDecision DecideLiveryFor(const InstallDecision& asked, const std::wstring& aircraftFolder,
                                const std::wstring& simulatorRoot, const SimulatorProfile& profile);

// The install a Yes to every question runs: the package where one is offered, else the
// aircraft folder's; nothing when the decision refused.
const PreparedInstall* FirstOffered(const InstallDecision& decision);

}  // namespace wingdock
