/*
 * Defines the two profiles, which differ only in the simulator and AircraftTo. Gauges and Effects
 * segments carry a backslash at both ends, while the texture segments have only a trailing one.
 */
#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

const SimulatorProfile Fs2004Profile{
    .simulator = Simulator::FS2004,
    .GaugesFrom = L"\\Gauges\\",
    .GaugesTo = L"\\Gauges\\",
    .EffectsFrom = L"\\Effects\\",
    .EffectsTo = L"\\Effects\\",
    .TextureFrom = L"texture\\",
    .TextureTo = L"texture\\",
    .AircraftTo = L"\\Aircraft\\",
};

const SimulatorProfile FsxProfile{
    .simulator = Simulator::FSX,
    .GaugesFrom = L"\\Gauges\\",
    .GaugesTo = L"\\Gauges\\",
    .EffectsFrom = L"\\Effects\\",
    .EffectsTo = L"\\Effects\\",
    .TextureFrom = L"texture\\",
    .TextureTo = L"texture\\",
    .AircraftTo = L"\\SimObjects\\Airplanes\\",
};

}  // namespace wingdock
