#include "engine/simulator/SimulatorFolders.h"

#include "engine/base/PathText.h"

namespace wingdock {

std::wstring AircraftFolder(Simulator simulator) {
    return simulator == Simulator::FSX ? path::Join(kFsxObjects, kFsxAircraftKinds[0]) : std::wstring(kFs2004Aircraft);
}

}  // namespace wingdock
