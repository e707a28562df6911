#pragma once
// Which of the two simulators a window, profile or recorded root is for.

namespace wingdock {

enum class Simulator { FS2004, FSX };

// The simulator's name as users know it: "FS2004" or "FSX".
constexpr const wchar_t* SimulatorName(Simulator simulator) { return simulator == Simulator::FSX ? L"FSX" : L"FS2004"; }

}  // namespace wingdock
