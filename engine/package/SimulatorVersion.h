#pragma once
// Which simulator a download's folder is named for. Downloads made for both simulators
// often ship one folder per simulator: "FS2004 version" beside "FSX version", "FS9" beside
// "FSX", "for FS 2004" beside "for FSX-SE".

#include <optional>
#include <string_view>

#include "engine/simulator/Simulator.h"

namespace wingdock {

// The simulator `folderName` names as a word of its own, whatever the letter case: FS2004,
// FS9, FS 2004 or FS2K4 for FS2004; FSX, FS X, FSX-SE, FSXSE or FSXA for FSX. Nothing when
// it names neither, or both ("FS9 and FSX"). A name only counts as a whole word, so
// "FS2004" is not found in "FS20045" and "FSX" not in "FSXtreme".
std::optional<Simulator> SimulatorNamedBy(std::wstring_view folderName);

}  // namespace wingdock
