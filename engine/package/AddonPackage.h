#pragma once
// What a downloaded add-on is, as the simulator would see its folders: a bare aircraft
// folder; a package laid out like the simulator's own folders, or aircraft with their
// shared folders (Effects, Gauges, Sound, Texture) beside them; a part of an aircraft (a
// panel, sound or texture pack); or none of these. Recognised from the add-on tree, from
// where its content starts: past any folders it is only wrapped in, and past the folders
// of a download that holds a version for each simulator ("FS2004 version" beside "FSX
// version"), into the version for the open simulator.

#include <optional>
#include <string>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/plan/InstallSteps.h"
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

enum class PackageShape {
    AircraftFolder,         // it holds aircraft.cfg (FSX: or sim.cfg): installed by the four steps
    Package,                // simulator-shaped, or aircraft with their shared folders beside them
    MadeForFsx,             // laid out as FSX's folders, or only a version for FSX, opened for FS2004
    PartOfMissingAircraft,  // a part of an aircraft that is not installed in the simulator
    NotRecognised,          // none of these
};

// A folder of a package that holds no aircraft.cfg: a part of the aircraft of that name.
struct AircraftPart {
    std::wstring aircraft;            // the aircraft folder's name
    std::vector<std::wstring> holds;  // its folders (panel, sound, texture...), as the package spells them
};

struct AddonPackage {
    PackageShape shape = PackageShape::NotRecognised;
    // Where the content starts, relative to the folder recognised (empty: that folder): the
    // aircraft folder, or the package's top, past the folders it is wrapped in.
    std::wstring dataRoot;

    // A package: every copy, relative to the data root, shared folders first.
    std::vector<InstallStep> steps;
    std::vector<std::wstring> aircraft;  // the aircraft folders it installs, by name
    std::vector<AircraftPart> parts;     // merged into the aircraft installed already
    std::vector<std::wstring> leftOut;   // what it holds that is not installed, relative to the data root
    bool fromOtherSimulator = false;     // FS2004's Aircraft folder or version, installed into FSX's aircraft folder

    // A download with a folder per simulator (named for it, or laid out like its folders):
    // the folder of the version installed, by name, and those of the versions left out.
    // For FS2004 an FSX version alone is left out, and the shape is MadeForFsx.
    std::wstring version;
    std::vector<std::wstring> otherVersions;

    // PartOfMissingAircraft: the part, of an aircraft the simulator does not have.
    std::optional<AircraftPart> missing;

    // NotRecognised: the folders to open instead, relative to the folder recognised, the
    // likeliest first: the packages and aircraft folders (which hold aircraft.cfg, FSX: or
    // sim.cfg) found however deep the download goes (see FoldersToOpen.h).
    std::vector<std::wstring> aircraftFolders;
};

// Recognises the add-on in `addon` for the simulator of `profile` whose root is
// `simulatorRoot` (where a part's aircraft must be installed). Reads the tree only.
// Throws SystemError when a folder of it can't be read.
AddonPackage RecognisePackage(const AddonTree& addon, const SimulatorProfile& profile,
                              const std::wstring& simulatorRoot);

// What the record and the status line call a package once it is installed: its aircraft
// and the aircraft it adds to ("Comet 4, Cub"), or when it has none, `packageName`.
std::wstring InstalledPackageName(const AddonPackage& package, const std::wstring& packageName);

// A package around an aircraft folder.
struct SurroundingPackage {
    AddonLocation top;     // where the package's content starts
    AddonPackage package;  // its shape is Package, and it installs the aircraft folder
};

// The package that the aircraft folder at `aircraftFolder` sits in, if any: on disk, found
// where those layouts put an aircraft folder (beside its Effects or Gauges, in a folder
// named Aircraft, in SimObjects\Airplanes or SimObjects\Rotorcraft); in an archive, the
// archive's top. Nothing when the folders above it are not a package or can't be read.
std::optional<SurroundingPackage> PackageAround(const AddonLocation& aircraftFolder, const SimulatorProfile& profile,
                                                const std::wstring& simulatorRoot);

}  // namespace wingdock
