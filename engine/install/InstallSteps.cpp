/*
 * Builds the four install steps by joining the add-on folder or simulator root directly to the
 * Variables segments. No separator is added between them, so each segment must bring its own.
 */
#include "engine/install/InstallSteps.h"

namespace wingdock {

std::vector<InstallStep> InstallSteps(const Variables& v, const std::wstring& addonFolder,
                                      const std::wstring& simulatorRoot) {
    const std::wstring& a = addonFolder;
    const std::wstring& r = simulatorRoot;
    return {
        {CopyKind::FilesInFolder, a + v.EffectsFrom + v.TextureFrom, r + v.EffectsTo + v.TextureTo},
        {CopyKind::FilesInFolder, a + v.EffectsFrom, r + v.EffectsTo},
        {CopyKind::FilesInFolder, a + v.GaugesFrom, r + v.GaugesTo},
        {CopyKind::WholeFolder, a, r + v.AircraftTo},
    };
}

}  // namespace wingdock
