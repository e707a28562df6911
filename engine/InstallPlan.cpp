#include "engine/InstallPlan.h"

namespace wingdock {

std::vector<InstallStep> PlanInstall(const Variables& v, const std::wstring& addonFolder,
                                     const std::wstring& simulatorRoot) {
    const std::wstring& a = addonFolder;
    const std::wstring& r = simulatorRoot;
    const std::wstring addonTextures = a + v.EffectsFrom + v.TextureFrom;
    const std::wstring addonEffects = a + v.EffectsFrom;
    const std::wstring addonGauges = a + v.GaugesFrom;
    return {
        {CopyKind::FilesInFolder, addonTextures, addonTextures + L"*.*", r + v.EffectsTo + v.TextureTo},
        {CopyKind::FilesInFolder, addonEffects, addonEffects + L"*.*", r + v.EffectsTo},
        {CopyKind::FilesInFolder, addonGauges, addonGauges + L"*.*", r + v.GaugesTo},
        {CopyKind::WholeFolder, L"", a, r + v.AircraftTo},
    };
}

}  // namespace wingdock
