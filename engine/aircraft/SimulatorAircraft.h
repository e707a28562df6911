#pragma once
// The aircraft installed in a simulator, as the simulator itself finds them: each folder
// of its aircraft folders (FS2004: Aircraft; FSX: SimObjects\Airplanes and
// SimObjects\Rotorcraft) that holds an aircraft.cfg, with that file's variations.
// Wingdock's own temporary and kept-original folders are passed over: a killed install's
// partial copy is not an aircraft. Read on the worker: a simulator holds hundreds of aircraft.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

struct InstalledAircraft {
    std::wstring folder;  // relative to the simulator's root ("SimObjects\Airplanes\Comet 4")
    std::wstring name;    // the folder's own name ("Comet 4")
    std::wstring config;  // the configuration file read, relative to the root ("...\Comet 4\aircraft.cfg")
    std::vector<Variation> variations;
    std::wstring problem;  // why its aircraft.cfg could not be read (then no variations)

    // Whether one of its variations is titled `title` (letter case ignored).
    bool HasTitle(std::wstring_view title) const;
};

struct SimulatorAircraft {
    std::vector<InstalledAircraft> aircraft;  // by folder name

    // The aircraft whose folder is `name` (letter case ignored), in any aircraft folder.
    const InstalledAircraft* Named(std::wstring_view name) const;
    // The aircraft that has a variation titled `title` (letter case ignored).
    const InstalledAircraft* Titled(std::wstring_view title) const;
};

// Reads every aircraft of the simulator at `simulatorRoot`. An aircraft.cfg that can't be
// read is listed with its problem; an aircraft folder that is missing counts as empty.
// Throws SystemError when an aircraft folder that is there can't be listed.
SimulatorAircraft ReadSimulatorAircraft(const std::wstring& simulatorRoot, Simulator simulator);

}  // namespace wingdock
