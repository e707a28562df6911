/*
 * Builds the aircraft folders from the header's constants: FS2004 gives its one folder, and FSX
 * joins its objects folder with each kind in order, giving "SimObjects\Airplanes" then
 * "SimObjects\Rotorcraft".
 */
#include "engine/simulator/SimulatorFolders.h"

#include "engine/base/PathText.h"

namespace wingdock {

// Takes the first entry, so for FSX this depends on Airplanes staying first among the kinds.
std::wstring AircraftFolder(Simulator simulator) { return AircraftFolders(simulator).front(); }

std::vector<std::wstring> AircraftFolders(Simulator simulator) {
    if (simulator == Simulator::FS2004) {
        return {std::wstring(kFs2004Aircraft)};
    }
    std::vector<std::wstring> folders;
    for (const std::wstring_view kind : kFsxAircraftKinds) {
        folders.push_back(path::Join(kFsxObjects, kind));
    }
    return folders;
}

}  // namespace wingdock
