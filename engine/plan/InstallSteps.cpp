/*
 * Maps a simulator profile to the four copy steps in their fixed order. Each step's folders are
 * built by joining the profile's segments end to end and tidying them with Folder, so every step
 * carries a relative '\'-separated path.
 */
#include "engine/plan/InstallSteps.h"

#include <string_view>

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

// The folder that segments joined by plain concatenation name ("\Effects\" + "texture\"),
// relative to the folder they are appended to ("Effects\texture").
std::wstring Folder(std::wstring_view first, std::wstring_view second = {}) {
    std::wstring folder = path::CollapseSeparators(std::wstring(first) + std::wstring(second));
    // Leading and trailing separators are stripped so the result stays relative to the folder it
    // is joined to; segments holding only separators give an empty string.
    while (!folder.empty() && folder.front() == L'\\') {
        folder.erase(0, 1);
    }
    while (!folder.empty() && folder.back() == L'\\') {
        folder.pop_back();
    }
    return folder;
}

std::vector<InstallStep> Steps(std::wstring_view gaugesFrom, std::wstring_view gaugesTo, std::wstring_view effectsFrom,
                               std::wstring_view effectsTo, std::wstring_view textureFrom, std::wstring_view textureTo,
                               std::wstring_view aircraftTo) {
    // The WholeFolder step has an empty from, which names the add-on folder itself.
    return {
        {CopyKind::FilesInFolder, Folder(effectsFrom, textureFrom), Folder(effectsTo, textureTo)},
        {CopyKind::FilesInFolder, Folder(effectsFrom), Folder(effectsTo)},
        {CopyKind::FilesInFolder, Folder(gaugesFrom), Folder(gaugesTo)},
        {CopyKind::WholeFolder, {}, Folder(aircraftTo)},
    };
}

}  // namespace

std::vector<InstallStep> InstallSteps(const SimulatorProfile& p) {
    return Steps(p.GaugesFrom, p.GaugesTo, p.EffectsFrom, p.EffectsTo, p.TextureFrom, p.TextureTo, p.AircraftTo);
}

}  // namespace wingdock
