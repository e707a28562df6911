/*
 * Holds one simulator's fixed path segments as views of string literals, which stay valid for the
 * whole run; LoadProfile copies them into Variables as owned strings.
 */
#pragma once
// The fixed path segments of one simulator.

#include <string_view>

#include "engine/simulator/Simulator.h"

namespace wingdock {

struct SimulatorProfile {
    Simulator simulator;
    std::wstring_view GaugesFrom;
    std::wstring_view GaugesTo;
    std::wstring_view EffectsFrom;
    std::wstring_view EffectsTo;
    std::wstring_view TextureFrom;
    std::wstring_view TextureTo;
    std::wstring_view AircraftTo;
};

extern const SimulatorProfile Fs2004Profile;
extern const SimulatorProfile FsxProfile;

}  // namespace wingdock
