#pragma once
// Whether an aircraft will fly once installed: what the simulator reads when it loads it,
// looked for before anything is written. Each finding is a warning the windows word for
// the user; the user may still install.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/aircraft/Finding.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// An aircraft's folder as it will stand after the install: relative paths inside it
// ('\'-separated, empty for the folder itself), letter case ignored. Each folder is listed
// when first asked about and then remembered; a folder that can't be listed throws SystemError.
class AircraftFiles {
public:
    virtual ~AircraftFiles() = default;
    virtual bool HasFile(std::wstring_view relative) const = 0;
    virtual bool HasFolder(std::wstring_view relative) const = 0;
    // The names of the files and folders directly in the folder at `relative`; empty when absent.
    virtual std::vector<std::wstring> Names(std::wstring_view relative) const = 0;
    // The bytes of a small text file (at most kLargestCfg); nothing when it is absent or larger.
    virtual std::optional<std::string> ReadText(std::wstring_view relative) const = 0;
    // The first `count` bytes of a file (all of it when it is shorter); nothing when absent.
    virtual std::optional<std::string> ReadStart(std::wstring_view relative, std::size_t count) const = 0;
};

// The aircraft folder at `relative` of a download's tree.
std::unique_ptr<AircraftFiles> AircraftFilesInTree(std::shared_ptr<const AddonTree> tree, std::wstring relative);
// An aircraft folder on disk (extended-length path).
std::unique_ptr<AircraftFiles> AircraftFilesOnDisk(std::wstring folder);
// `below` with `above` laid over it: what either holds, `above` read first (an installed
// aircraft with the folders a livery brings).
std::unique_ptr<AircraftFiles> AircraftFilesOverlaid(std::unique_ptr<AircraftFiles> below,
                                                     std::unique_ptr<AircraftFiles> above);

struct FlyCheckInput {
    std::wstring aircraftName;   // as findings name it: the aircraft folder's name
    const AircraftFiles* files;  // the aircraft's folder as it will stand
    const CfgDocument* config;   // its aircraft.cfg as it will stand
    std::vector<int> only;       // the variations to check by number; empty: all, and their numbering
    std::wstring simulatorRoot;  // for the simulator's Gauges folder and aliases
    Simulator simulator = Simulator::FSX;
    std::vector<std::wstring> gaugesBrought;    // names the download puts into the simulator's Gauges folder
    std::vector<std::wstring> titlesElsewhere;  // every title the simulator has in other aircraft
    // The files of an aircraft folder the download brings, by the folder's name ("Comet 4" of
    // an alias "Comet 4\panel"), or null when it brings none of that name; asked before the
    // simulator's aircraft folders. May be empty. This aircraft's own name is answered by `files`.
    std::function<const AircraftFiles*(std::wstring_view aircraftFolder)> broughtAircraft;
};

// What keeps the aircraft from flying (Comet 4's panel needs the gauge dh_radio, which
// neither the download nor the simulator's Gauges has), in the order of the file, each once.
// Reads only; throws SystemError when a folder can't be listed.
std::vector<Finding> CheckAircraftWillFly(const FlyCheckInput& input);

}  // namespace wingdock
