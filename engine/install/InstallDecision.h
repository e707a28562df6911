#pragma once
// What INSTALL does with the open add-on folder, decided once, off the window's thread:
// how the download is packaged, the install it offers (planned and checked, with whose
// recorded files it replaces), or why nothing can be installed. The window only words the
// question from it; a Yes runs exactly the install it holds (RunInstall).

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/addon/AddonLocation.h"
#include "engine/aircraft/SimulatorAircraft.h"
#include "engine/install/LiveryDecision.h"
#include "engine/install/PreparedInstall.h"
#include "engine/package/AddonPackage.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

// An aircraft the install brings, as the simulator will list it.
struct AircraftTitles {
    std::wstring name;                 // its folder's name
    std::vector<std::wstring> titles;  // its variations' titles, in their order
};

// What the check of the aircraft an install brings found: their titles, and what would
// keep them from flying.
struct AircraftCheck {
    std::vector<AircraftTitles> titles;
    std::vector<Finding> findings;
};

// An aircraft folder on its own: installed by its four steps, with no question unless the
// check found something.
struct AircraftOffer {
    AddonPackage package;  // an aircraft folder, perhaps one version of several
    PreparedInstall install;
    AircraftCheck check;
};

// A package: Yes installs it, No nothing.
struct PackageOffer {
    AddonPackage package;  // how the download is packaged
    PreparedInstall install;
    AircraftCheck check;
};

// An aircraft folder inside a package: Yes installs the package, No the aircraft folder
// alone (with what its own check found, which the package's may not say), Cancel nothing.
struct PackageOrAircraftOffer {
    std::wstring aircraftName;  // the open aircraft folder's name
    PackageOffer package;
    AircraftOffer aircraft;
};

// A livery whose aircraft the user chooses among the candidates (DecideLiveryFor).
struct ChooseAircraftOffer {
    LiveryDownload download;
    std::shared_ptr<const AddonTree> tree;  // the download, as it was read
    std::shared_ptr<const SimulatorAircraft> installed;
    std::vector<const InstalledAircraft*> candidates;  // into *installed
};

// Nothing to install: the package's shape says why.
struct RefusedOffer {
    AddonPackage package;
};

// What INSTALL offers; a livery for a known aircraft is a LiveryOffer.
using InstallOffer =
    std::variant<RefusedOffer, AircraftOffer, PackageOffer, PackageOrAircraftOffer, LiveryOffer, ChooseAircraftOffer>;

// Which offer it is, for a table or a message: the alternatives of InstallOffer in order.
enum class OfferKind { Refused, AtOnce, Package, PackageOrAircraft, Livery, ChooseAircraft };
OfferKind KindOf(const InstallOffer& offer) noexcept;

// How the download an offer installs (or refuses) is packaged; nothing for a livery. For
// an aircraft folder inside a package, the package.
const AddonPackage* PackageOf(const InstallOffer& offer) noexcept;

struct InstallDecision {
    std::wstring shown;  // the open add-on folder, as the user names it
    InstallOffer offer;
};

// Decides INSTALL for the add-on at `addonFolder` and the simulator of `profile` whose root
// is `simulatorRoot`. Each archive's directory and each folder is read once, and the trees
// read are handed on in the installs it prepares. Reads only. A check that refuses an
// install it would offer throws SystemError (InstallRefusal, ArchiveError), as would the
// install itself.
InstallDecision DecideInstall(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                              const SimulatorProfile& profile);

// The decision for the livery at `shown` once the user chose, among the candidates
// `asked` offered, the aircraft whose folder is `aircraftFolder` (relative to the root): a
// LiveryOffer, or a refusal thrown as by DecideInstall.
InstallDecision DecideLiveryFor(const std::wstring& shown, const ChooseAircraftOffer& asked,
                                const std::wstring& aircraftFolder, const std::wstring& simulatorRoot,
                                const SimulatorProfile& profile);

// The install a Yes to every question runs: the package where one is offered, else the
// aircraft folder's or the livery's; nothing when the decision refused or asks for a choice.
const PreparedInstall* FirstOffered(const InstallDecision& decision);

}  // namespace wingdock
