#include "engine/AircraftConfig.h"

#include <windows.h>

#include "engine/FileError.h"
#include "engine/FolderEntries.h"
#include "engine/PathText.h"

namespace wingdock {

std::vector<std::wstring> AircraftConfigNames(Simulator simulator) {
    if (simulator == Simulator::FSX) {
        return {L"aircraft.cfg", L"sim.cfg"};
    }
    return {L"aircraft.cfg"};
}

bool HoldsAircraftConfig(const std::wstring& folder, Simulator simulator) {
    std::wstring extended;
    try {
        extended = path::ExtendedFrom(folder);
    } catch (const FileError&) {
        return false;
    }
    for (const std::wstring& name : AircraftConfigNames(simulator)) {
        const DWORD attributes = GetFileAttributesW(path::Join(extended, name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::wstring> SubfoldersHoldingAircraftConfig(const std::wstring& folder, Simulator simulator) {
    std::vector<std::wstring> found;
    try {
        const std::wstring full = path::Full(folder);
        ForEachEntry(path::Extended(full), L"*", [&](const FolderEntry& entry) {
            if (entry.IsFolder()) {
                const std::wstring subfolder = path::Join(full, entry.name);
                if (HoldsAircraftConfig(subfolder, simulator)) {
                    found.push_back(subfolder);
                }
            }
            return true;
        });
    } catch (const FileError&) {
        // An unreadable folder simply offers no suggestion.
    }
    return found;
}

}  // namespace wingdock
