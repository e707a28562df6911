#pragma once
// The folders each simulator keeps under its root, as a package laid out like them names
// them (relative to the root, '\'-separated).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/simulator/Simulator.h"

namespace wingdock {

// The folders every aircraft shares, in the order a package's are installed.
inline constexpr std::array<std::wstring_view, 4> kSharedFolders = {L"Effects", L"Gauges", L"Sound", L"Texture"};

// FS2004 keeps its aircraft in one folder; FSX keeps aeroplanes and helicopters apart,
// inside its folder of simulation objects.
inline constexpr std::wstring_view kFs2004Aircraft = L"Aircraft";
inline constexpr std::wstring_view kFsxObjects = L"SimObjects";
inline constexpr std::array<std::wstring_view, 2> kFsxAircraftKinds = {L"Airplanes", L"Rotorcraft"};

// The folder that receives aircraft folders: "Aircraft" or "SimObjects\Airplanes".
std::wstring AircraftFolder(Simulator simulator);

// Every folder the simulator loads aircraft from: "Aircraft", or FSX's "SimObjects\Airplanes"
// and "SimObjects\Rotorcraft".
std::vector<std::wstring> AircraftFolders(Simulator simulator);

}  // namespace wingdock
