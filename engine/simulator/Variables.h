#pragma once
// The one process-wide record that the windows write and the installer reads.

#include <string>

#include "engine/simulator/Simulator.h"

namespace wingdock {

struct SimulatorProfile;

struct Variables {
    // Roots as last reported by each install window's root folder list.
    std::wstring FsxRoot;
    std::wstring Fs9Root;
    // Path segments of the install window loaded last.
    std::wstring GaugesFrom;
    std::wstring GaugesTo;
    std::wstring EffectsFrom;
    std::wstring EffectsTo;
    std::wstring TextureFrom;
    std::wstring TextureTo;
    std::wstring AircraftTo;
};

// The single instance, alive from process start to end; every field starts empty.
Variables& TheVariables();

// Writes the profile's seven segments, replacing whatever an earlier window wrote.
void LoadProfile(Variables& variables, const SimulatorProfile& profile);

// Stores the root exactly as reported, for that simulator only.
void RecordRoot(Variables& variables, Simulator simulator, const std::wstring& root);

// The root recorded for that simulator.
const std::wstring& RecordedRoot(const Variables& variables, Simulator simulator);

}  // namespace wingdock
