/*
 * Tells whether a folder directly holds a file the simulator loads an aircraft from. Both
 * overloads take that simulator's configuration names and hand them, with a listing, to
 * HoldsConfig. The AddonTree overload lists the folder first and answers false when the listing
 * yields nothing.
 */
#include "engine/package/AircraftConfig.h"

#include <span>

#include "engine/base/PathText.h"
#include "engine/simulator/AircraftConfigNames.h"

namespace wingdock {
namespace {

bool HoldsConfig(const std::vector<TreeEntry>& entries, std::span<const std::wstring_view> names) {
    for (const TreeEntry& entry : entries) {
        for (const std::wstring_view name : names) {
            // Subfolders are passed over even when named like a configuration file, and names
            // match whatever the letter case.
            if (!entry.folder && path::SameIgnoringCase(entry.name, name)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool HoldsAircraftConfig(const AddonTree& addon, Simulator simulator, std::wstring_view relative) {
    const std::optional<std::vector<TreeEntry>> entries = addon.List(relative);
    return entries && HoldsConfig(*entries, AircraftConfigNames(simulator));
}

bool HoldsAircraftConfig(const std::vector<TreeEntry>& entries, Simulator simulator) {
    return HoldsConfig(entries, AircraftConfigNames(simulator));
}

}  // namespace wingdock
