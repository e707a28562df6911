#pragma once
// The names of the configuration file the simulators load an aircraft folder by.

#include <array>
#include <span>
#include <string_view>

#include "engine/simulator/Simulator.h"

namespace wingdock {

// Every name, in the order the simulators look for them: FS2004 takes only the first.
inline constexpr std::array<std::wstring_view, 2> kAircraftConfigNames = {L"aircraft.cfg", L"sim.cfg"};

// The configuration file names `simulator` accepts, in the order it looks for them:
// aircraft.cfg, and for FSX sim.cfg after it.
constexpr std::span<const std::wstring_view> AircraftConfigNames(Simulator simulator) {
    return std::span<const std::wstring_view>(kAircraftConfigNames).first(simulator == Simulator::FSX ? 2 : 1);
}

}  // namespace wingdock
