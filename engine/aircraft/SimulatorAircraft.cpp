/*
 * Builds the list of installed aircraft by listing each of the simulator's aircraft folders,
 * opening a configuration file in each subfolder, and sorting all of them by folder name.
 * ReadAircraft handles one subfolder and ReadSimulatorAircraft then fills in its paths and name.
 * Named and Titled scan that sorted list and return the first match.
 */
#include "engine/aircraft/SimulatorAircraft.h"

#include <windows.h>

#include <algorithm>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/TemporaryName.h"
#include "engine/simulator/AircraftConfigNames.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// Only these two codes mean "not there"; any other failure is recorded as a problem.
bool IsMissing(const SystemError& error) {
    return error.Code() == ERROR_FILE_NOT_FOUND || error.Code() == ERROR_PATH_NOT_FOUND;
}

// The aircraft in `folder` (extended-length) when it holds a configuration file: opened
// straight away rather than listed first, so each aircraft costs one open and one read.
std::optional<InstalledAircraft> ReadAircraft(const std::wstring& folder, Simulator simulator) {
    // The names are tried in the order AircraftConfigNames gives, and the first that exists
    // decides, even when it can't be parsed: an unreadable file is recorded as the problem and the
    // next name is not tried.
    for (const std::wstring_view name : AircraftConfigNames(simulator)) {
        // A fresh aircraft per try, so a name that is missing leaves nothing behind.
        InstalledAircraft aircraft;
        // Only the file's own name for now; ReadSimulatorAircraft puts the folder before it.
        aircraft.config = std::wstring(name);
        try {
            CfgRead read = ReadCfgFile(path::Join(folder, name));
            if (read.document) {
                aircraft.variations = Variations(*read.document);
            } else {
                aircraft.problem = std::move(read.problem);
            }
        } catch (const SystemError& error) {
            if (IsMissing(error)) {
                continue;
            }
            aircraft.problem = L"can't be read: " + error.Reason();
        }
        return aircraft;
    }
    // No configuration name exists here, so the folder is not an aircraft.
    return std::nullopt;
}

}  // namespace

// False when there are no variations, as for an aircraft listed with a problem.
bool InstalledAircraft::HasTitle(std::wstring_view title) const {
    return std::any_of(variations.begin(), variations.end(),
                       [&](const Variation& variation) { return path::SameIgnoringCase(variation.title, title); });
}

// When one folder name stands in two aircraft folders, the one sorted first is returned.
const InstalledAircraft* SimulatorAircraft::Named(std::wstring_view name) const {
    for (const InstalledAircraft& each : aircraft) {
        if (path::SameIgnoringCase(each.name, name)) {
            return &each;
        }
    }
    return nullptr;
}

const InstalledAircraft* SimulatorAircraft::Titled(std::wstring_view title) const {
    for (const InstalledAircraft& each : aircraft) {
        if (each.HasTitle(title)) {
            return &each;
        }
    }
    return nullptr;
}

SimulatorAircraft ReadSimulatorAircraft(const std::wstring& simulatorRoot, Simulator simulator) {
    SimulatorAircraft found;
    for (const std::wstring& relative : AircraftFolders(simulator)) {
        const std::wstring folder = path::ExtendedFrom(path::Join(simulatorRoot, relative));
        std::vector<std::wstring> names;
        // The returned state is not looked at: a missing aircraft folder just lists no names.
        // Names are gathered first and read afterwards, so no file is opened during the listing.
        ForEachEntry(folder, L"*", [&names](const FolderEntry& entry) {
            // Wingdock's own temporaries (a killed install's partial copy) are no aircraft.
            if (entry.IsFolder() && !IsTemporaryName(entry.name)) {
                names.push_back(entry.name);
            }
            return true;
        });
        for (std::wstring& name : names) {
            std::optional<InstalledAircraft> aircraft = ReadAircraft(path::Join(folder, name), simulator);
            if (aircraft) {
                aircraft->folder = path::Join(relative, name);
                // The file name becomes relative to the root: "SimObjects\Airplanes\Comet 4" plus
                // "aircraft.cfg".
                aircraft->config = path::Join(aircraft->folder, aircraft->config);
                // Moved only after both Joins above have used it.
                aircraft->name = std::move(name);
                found.aircraft.push_back(std::move(*aircraft));
            }
        }
    }
    // A stable sort, so names that compare equal keep the order of AircraftFolders.
    std::stable_sort(found.aircraft.begin(), found.aircraft.end(),
                     [](const InstalledAircraft& first, const InstalledAircraft& second) {
                         return path::NameBefore(first.name, second.name);
                     });
    return found;
}

}  // namespace wingdock
