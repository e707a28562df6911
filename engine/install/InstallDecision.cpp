#include "engine/install/InstallDecision.h"

#include <algorithm>

#include "engine/addon/AddonTree.h"
#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/FlyCheck.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/journal/InstallCause.h"
#include "engine/plan/InstallSteps.h"
#include "engine/simulator/AircraftConfigNames.h"
#include "engine/simulator/SimulatorFolders.h"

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

// The names a folder of the tree puts into the simulator's Gauges folder.
std::vector<std::wstring> NamesIn(const AddonTree& tree, const std::wstring& relative) {
    std::vector<std::wstring> names;
    if (const std::optional<std::vector<TreeEntry>> entries = tree.List(relative)) {
        for (const TreeEntry& entry : *entries) {
            names.push_back(entry.name);
        }
    }
    return names;
}

std::vector<std::wstring> AllTitles(const std::vector<AircraftTitles>& aircraft) {
    std::vector<std::wstring> titles;
    for (const AircraftTitles& one : aircraft) {
        titles.insert(titles.end(), one.titles.begin(), one.titles.end());
    }
    return titles;
}

// The simulator's installed aircraft, read when first needed: a simulator holds hundreds,
// and a download that is refused never asks for them.
class InstalledOnFirstUse {
public:
    InstalledOnFirstUse(const std::wstring& simulatorRoot, Simulator simulator)
        : root_(simulatorRoot), simulator_(simulator) {}

    const std::shared_ptr<const SimulatorAircraft>& Get() {
        if (!aircraft_) {
            aircraft_ = std::make_shared<const SimulatorAircraft>(ReadSimulatorAircraft(root_, simulator_));
        }
        return aircraft_;
    }

private:
    const std::wstring& root_;
    Simulator simulator_;
    std::shared_ptr<const SimulatorAircraft> aircraft_;
};

// Reads each aircraft an install brings (its titles) and checks that it will fly.
class AircraftReader {
public:
    AircraftReader(const std::wstring& simulatorRoot, const SimulatorProfile& profile, InstalledOnFirstUse& installed)
        : root_(simulatorRoot), profile_(profile), installed_(installed) {}

    // The aircraft folder at `relative` of `tree`, named `name` in the simulator.
    void Read(const std::shared_ptr<const AddonTree>& tree, const std::wstring& relative, const std::wstring& name,
              const std::vector<std::wstring>& gaugesBrought, InstallDecision& decision) {
        const std::unique_ptr<AircraftFiles> files = AircraftFilesInTree(tree, relative);
        std::optional<std::string> text;
        for (const std::wstring_view config : AircraftConfigNames(profile_.simulator)) {
            text = files->ReadText(config);
            if (text) {
                break;
            }
        }
        if (!text) {
            return;
        }
        CfgRead read = CfgDocument::Parse(std::move(*text));
        if (!read.document) {
            decision.findings.push_back(name + L"'s aircraft.cfg can't be read: it " + read.problem + L".");
            return;
        }
        AircraftTitles titles{name, {}};
        for (const Variation& variation : Variations(*read.document)) {
            if (!variation.title.empty()) {
                titles.titles.push_back(variation.title);
            }
        }
        decision.titles.push_back(std::move(titles));
        FlyCheckInput check;
        check.aircraftName = name;
        check.files = files.get();
        check.config = &*read.document;
        check.simulatorRoot = root_;
        check.simulator = profile_.simulator;
        check.gaugesBrought = gaugesBrought;
        // An aircraft installed again over its own folder doesn't clash with itself.
        for (const InstalledAircraft& other : installed_.Get()->aircraft) {
            if (!path::SameIgnoringCase(other.name, name)) {
                for (const Variation& variation : other.variations) {
                    check.titlesElsewhere.push_back(variation.title);
                }
            }
        }
        for (std::wstring& finding : CheckAircraftWillFly(check)) {
            decision.findings.push_back(std::move(finding));
        }
    }

private:
    const std::wstring& root_;
    const SimulatorProfile& profile_;
    InstalledOnFirstUse& installed_;
};

// What the steps put into the simulator's Gauges folder, by name.
std::vector<std::wstring> GaugesBrought(const AddonTree& tree, const std::vector<InstallStep>& steps) {
    std::vector<std::wstring> gauges;
    for (const InstallStep& step : steps) {
        if (step.kind != CopyKind::WholeFolder && path::SameIgnoringCase(step.into, L"Gauges")) {
            const std::vector<std::wstring> names = NamesIn(tree, step.from);
            gauges.insert(gauges.end(), names.begin(), names.end());
        }
    }
    return gauges;
}

// The titles and findings of every aircraft folder a package installs.
void ReadPackageAircraft(const std::shared_ptr<const AddonTree>& tree, const AddonPackage& package,
                         AircraftReader& reader, InstallDecision& decision) {
    const std::vector<std::wstring> gauges = GaugesBrought(*tree, package.steps);
    for (const InstallStep& step : package.steps) {
        if (step.kind == CopyKind::WholeFolder &&
            std::any_of(package.aircraft.begin(), package.aircraft.end(), [&](const std::wstring& name) {
                return path::SameIgnoringCase(name, path::LastName(step.from));
            })) {
            reader.Read(tree, step.from, std::wstring(path::LastName(step.from)), gauges, decision);
        }
    }
}

// A livery's decision once its aircraft is known.
void OfferLivery(InstallDecision& decision, const InstalledAircraft& aircraft, const std::wstring& simulatorRoot,
                 const SimulatorProfile& profile) {
    LiveryOffer offer =
        PrepareLivery(decision.tree, *decision.liveryDownload, aircraft, *decision.installed, simulatorRoot, profile);
    decision.whole = std::move(offer.install);
    decision.findings = offer.findings;
    AircraftTitles titles{aircraft.name, {}};
    for (const AddedVariation& added : offer.added) {
        titles.titles.push_back(added.title);
    }
    decision.titles = {std::move(titles)};
    decision.livery = std::move(offer);
    decision.offer = InstallOffer::Livery;
    decision.candidates.clear();
}

}  // namespace

InstallDecision DecideLiveryFor(const InstallDecision& asked, const std::wstring& aircraftFolder,
                                const std::wstring& simulatorRoot, const SimulatorProfile& profile) {
    InstallDecision decision;
    decision.shown = asked.shown;
    decision.package = asked.package;
    decision.tree = asked.tree;
    decision.installed = asked.installed;
    decision.liveryDownload = asked.liveryDownload;
    for (const InstalledAircraft& aircraft : decision.installed->aircraft) {
        if (path::SameIgnoringCase(aircraft.folder, aircraftFolder)) {
            OfferLivery(decision, aircraft, simulatorRoot, profile);
            return decision;
        }
    }
    throw ErrorFor(ERROR_PATH_NOT_FOUND, L"find the aircraft", {aircraftFolder});
}

InstallDecision DecideInstall(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                              const SimulatorProfile& profile) {
    InstallDecision decision;
    decision.shown = addonFolder.Shown();
    const std::shared_ptr<const AddonTree> tree = OpenAddonTree(addonFolder);
    InstalledOnFirstUse installed(simulatorRoot, profile.simulator);
    AircraftReader reader(simulatorRoot, profile, installed);
    if (std::optional<LiveryDownload> livery = RecogniseLivery(*tree, profile.simulator)) {
        decision.tree = tree;
        decision.installed = installed.Get();
        decision.liveryDownload = std::move(livery);
        RequireSafeEntries(*decision.liveryDownload, decision.shown);
        const LiveryTarget target = FindLiveryTarget(*decision.liveryDownload, *decision.installed);
        if (target.chosen != nullptr) {
            OfferLivery(decision, *target.chosen, simulatorRoot, profile);
        } else if (target.candidates.empty()) {
            throw InstallRefusal(InstallCause::Other, L"install the livery", {decision.shown},
                                 L"the simulator has no aircraft it could paint: install the aircraft first");
        } else {
            decision.candidates = target.candidates;
            decision.offer = InstallOffer::ChooseAircraft;
        }
        return decision;
    }
    decision.package = RecognisePackage(*tree, profile, simulatorRoot);
    const AddonLocation start = addonFolder.Inside(decision.package.dataRoot);
    switch (decision.package.shape) {
    case PackageShape::AircraftFolder: {
        decision.aircraft = PrepareInstall(TreeAt(tree, start), simulatorRoot, InstallSteps(profile));
        decision.offer = InstallOffer::AtOnce;
        reader.Read(decision.aircraft->tree, L"", decision.aircraft->plan.addonName,
                    GaugesBrought(*decision.aircraft->tree, InstallSteps(profile)), decision);
        decision.aircraft->plan.titles = AllTitles(decision.titles);
        // An aircraft folder that sits in a package comes with the package's gauges and
        // effects only if the user wants them.
        if (std::optional<SurroundingPackage> around = PackageAround(start, profile, simulatorRoot)) {
            decision.whole = PrepareInstall(OpenAddonTree(around->top), simulatorRoot, around->package.steps,
                                            InstalledPackageName(around->package, around->top.CopyName()));
            decision.package = std::move(around->package);
            decision.aircraftName = start.CopyName();
            decision.titles.clear();
            decision.findings.clear();
            ReadPackageAircraft(decision.whole->tree, decision.package, reader, decision);
            decision.whole->plan.titles = AllTitles(decision.titles);
            decision.offer = InstallOffer::PackageOrAircraft;
        }
        return decision;
    }
    case PackageShape::Package:
        decision.whole = PrepareInstall(TreeAt(tree, start), simulatorRoot, decision.package.steps,
                                        InstalledPackageName(decision.package, start.CopyName()));
        decision.offer = InstallOffer::Package;
        ReadPackageAircraft(decision.whole->tree, decision.package, reader, decision);
        decision.whole->plan.titles = AllTitles(decision.titles);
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
