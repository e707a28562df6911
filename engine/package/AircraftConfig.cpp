#include "engine/package/AircraftConfig.h"

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

bool HoldsConfig(const std::vector<TreeEntry>& entries, const std::vector<std::wstring>& names) {
    for (const TreeEntry& entry : entries) {
        for (const std::wstring& name : names) {
            if (!entry.folder && path::SameIgnoringCase(entry.name, name)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<std::wstring> AircraftConfigNames(Simulator simulator) {
    if (simulator == Simulator::FSX) {
        return {L"aircraft.cfg", L"sim.cfg"};
    }
    return {L"aircraft.cfg"};
}

bool HoldsAircraftConfig(const AddonTree& addon, Simulator simulator, std::wstring_view relative) {
    const std::optional<std::vector<TreeEntry>> entries = addon.List(relative);
    return entries && HoldsConfig(*entries, AircraftConfigNames(simulator));
}

bool HoldsAircraftConfig(const std::vector<TreeEntry>& entries, Simulator simulator) {
    return HoldsConfig(entries, AircraftConfigNames(simulator));
}

}  // namespace wingdock
