#include "engine/install/InstallDecision.h"

#include "engine/addon/AddonTree.h"
#include "engine/plan/InstallSteps.h"

namespace wingdock {
namespace {

// The tree of `location` within `tree`, read already: the same tree when it is the one
// read, else read now (a folder on disk; an archive's directory comes from the archive
// read last, so it is not read again).
std::shared_ptr<const AddonTree> TreeAt(const std::shared_ptr<const AddonTree>& tree, const AddonLocation& location) {
    if (tree->Location() == location) {
        return tree;
    }
    return OpenAddonTree(location);
}

}  // namespace

InstallDecision DecideInstall(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                              const SimulatorProfile& profile) {
    InstallDecision decision;
    decision.shown = addonFolder.Shown();
    const std::shared_ptr<const AddonTree> tree = OpenAddonTree(addonFolder);
    decision.package = RecognisePackage(*tree, profile, simulatorRoot);
    const AddonLocation start = addonFolder.Inside(decision.package.dataRoot);
    switch (decision.package.shape) {
    case PackageShape::AircraftFolder: {
        decision.aircraft = PrepareInstall(TreeAt(tree, start), simulatorRoot, InstallSteps(profile));
        decision.offer = InstallOffer::AtOnce;
        // An aircraft folder that sits in a package comes with the package's gauges and
        // effects only if the user wants them.
        if (std::optional<SurroundingPackage> around = PackageAround(start, profile, simulatorRoot)) {
            decision.whole = PrepareInstall(OpenAddonTree(around->top), simulatorRoot, around->package.steps,
                                            InstalledPackageName(around->package, around->top.CopyName()));
            decision.package = std::move(around->package);
            decision.aircraftName = start.CopyName();
            decision.offer = InstallOffer::PackageOrAircraft;
        }
        return decision;
    }
    case PackageShape::Package:
        decision.whole = PrepareInstall(TreeAt(tree, start), simulatorRoot, decision.package.steps,
                                        InstalledPackageName(decision.package, start.CopyName()));
        decision.offer = InstallOffer::Package;
        return decision;
    case PackageShape::MadeForFsx:
    case PackageShape::PartOfMissingAircraft:
    case PackageShape::NotRecognised:
        break;
    }
    return decision;
}

const PreparedInstall* FirstOffered(const InstallDecision& decision) {
    if (decision.whole) {
        return &*decision.whole;
    }
    return decision.aircraft ? &*decision.aircraft : nullptr;
}

}  // namespace wingdock
