#pragma once
// The dialog that asks which installed aircraft a livery paints, when its layout and its
// entries don't tell: the aircraft listed by title and folder, with a filter box that
// narrows the list as the user types. It works from the keyboard alone.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/aircraft/SimulatorAircraft.h"

namespace wingdock {

// One line of the list: "DH Comet 4 BOAC (SimObjects\Airplanes\Comet 4)", the titles
// joined when it has several.
std::wstring AircraftChoiceLine(const InstalledAircraft& aircraft);

// The candidates whose line holds every word of `filter` (letter case ignored), in order.
std::vector<const InstalledAircraft*> FilterAircraft(const std::vector<const InstalledAircraft*>& candidates,
                                                     const std::wstring& filter);

// Shows the dialog on behalf of `owner` for the livery `shown`; the folder (relative to
// the simulator's root) of the aircraft chosen, or nothing when it was cancelled.
std::optional<std::wstring> ChooseLiveryAircraft(HWND owner, const std::wstring& shown,
                                                 const std::vector<const InstalledAircraft*>& candidates);

}  // namespace wingdock
