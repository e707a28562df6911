/*
 * Helpers for the installer tests that locate an add-on and drive the install engine on it,
 * returning thrown errors as optional values instead of letting them escape. Full installs go
 * through InstallAddon, or through DecideInstall then RunInstall; partial ones plan the chosen
 * steps, then check and run that plan. TemporariesUnder walks a tree by name only.
 */
#include "InstallFixture.h"

#include <gtest/gtest.h>

#include "engine/addon/AddonTree.h"
#include "engine/base/Utf8.h"
#include "engine/files/TemporaryName.h"
#include "engine/install/InstallDecision.h"
#include "support/TestFiles.h"

namespace wingdock::fixtures {

PackageShape RecogniseAndInstall(const std::wstring& path, const SimulatorProfile& profile, const std::wstring& root) {
    const InstallDecision decision = DecideInstall(LocateAddon(path), root, profile);
    const OfferKind kind = KindOf(decision.offer);
    // Only an AtOnce or Package offer is run; any other kind installs nothing, yet its shape is
    // still returned.
    if (kind == OfferKind::AtOnce || kind == OfferKind::Package) {
        RunInstall(*FirstOffered(decision));
    }
    return PackageOf(decision.offer)->shape;
}

std::optional<CaughtError> Install(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                   const std::wstring& simulatorRoot, WorkProgress* progress) {
    try {
        InstallAddon(LocateAddon(addonFolder), simulatorRoot, profile, progress);
    } catch (const SystemError& error) {
        return CaughtError(error);
    }
    return std::nullopt;
}

std::optional<WorkError> InstallUndone(const SimulatorProfile& profile, const std::wstring& addonFolder,
                                       const std::wstring& simulatorRoot, WorkProgress* progress) {
    try {
        InstallAddon(LocateAddon(addonFolder), simulatorRoot, profile, progress);
    } catch (const WorkError& error) {
        return error;
    } catch (const SystemError& error) {
        // Any other SystemError is recorded as a non-fatal test failure, and nullopt is still
        // returned, as on success.
        ADD_FAILURE() << "refused before the run: " << error.what();
    }
    return std::nullopt;
}

InstallationPlan PlanFrom(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                          const std::vector<InstallStep>& steps) {
    return PlanInstallation(*OpenAddonTree(LocateAddon(addonFolder)), simulatorRoot, steps);
}

std::optional<CaughtError> RunSteps(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                                    const std::vector<InstallStep>& steps) {
    try {
        const InstallationPlan plan = PlanFrom(addonFolder, simulatorRoot, steps);
        // The plan is checked before it is run, so a plan that CheckPlan throws on is never run.
        CheckPlan(plan);
        RunPlan(plan);
    } catch (const SystemError& error) {
        return CaughtError(error);
    }
    return std::nullopt;
}

// Every simulator other than FSX is named FS2004.
const char* NameOf(const SimulatorProfile& profile) { return profile.simulator == Simulator::FSX ? "FSX" : "FS2004"; }

std::vector<std::wstring> TemporariesUnder(const std::wstring& folder) {
    std::vector<std::wstring> found;
    for (const std::wstring& name : NamesIn(folder)) {
        const std::wstring inner = folder + L"\\" + name;
        // A temporary-named entry is taken whole and not searched, even if it is a folder. Other
        // folders are searched recursively, so a plain folder x holding temporary entry t yields
        // folder\x\t.
        if (ParseTemporaryName(name)) {
            found.push_back(inner);
        } else if (FolderAt(inner)) {
            const std::vector<std::wstring> deeper = TemporariesUnder(inner);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
    }
    return found;
}

}  // namespace wingdock::fixtures
