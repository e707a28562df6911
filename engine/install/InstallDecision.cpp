/*
 * Decides what INSTALL offers for an add-on. A recognised livery is matched against the
 * simulator's installed aircraft. Anything else is recognised as a package, and its shape turns it
 * into an aircraft offer, a package offer, both at once, or a refusal. Trees are opened once and
 * handed on by shared_ptr into each PreparedInstall. The installed aircraft are read lazily
 * through InstalledOnFirstUse, which the livery path and AircraftReader share. AircraftReader
 * parses each brought aircraft's config and gathers its titles and fly-check findings into an
 * AircraftCheck. KindOf, PackageOf and FirstOffered read the resulting variant back.
 */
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
    // When the location is the one already opened, the same tree is shared instead of being read
    // again.
    if (tree->Location() == location) {
        return tree;
    }
    return OpenAddonTree(location);
}

// The names a folder of the tree puts into the simulator's Gauges folder.
std::vector<std::wstring> NamesIn(const AddonTree& tree, const std::wstring& relative) {
    std::vector<std::wstring> names;
    // A folder that can't be listed adds no names rather than failing.
    if (const std::optional<std::vector<TreeEntry>> entries = tree.List(relative)) {
        for (const TreeEntry& entry : *entries) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// Titles are flattened in aircraft order, each aircraft's titles kept in their own order.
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
    // Only a reference to the root is kept, so the caller's string must outlive this object; in
    // DecideInstall it is a parameter that outlives both locals.
    InstalledOnFirstUse(const std::wstring& simulatorRoot, Simulator simulator)
        : root_(simulatorRoot), simulator_(simulator) {}

    const std::shared_ptr<const SimulatorAircraft>& Get() {
        if (!aircraft_) {
            // Read on the first call only; later calls return the same pointer. Being a
            // shared_ptr, it can outlive this object inside a ChooseAircraftOffer.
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
    // All three are held by reference and must outlive the reader.
    AircraftReader(const std::wstring& simulatorRoot, const SimulatorProfile& profile, InstalledOnFirstUse& installed)
        : root_(simulatorRoot), profile_(profile), installed_(installed) {}

    // The aircraft folder at `relative` of `tree`, named `name` in the simulator.
    void Read(const std::shared_ptr<const AddonTree>& tree, const std::wstring& relative, const std::wstring& name,
              const std::vector<std::wstring>& gaugesBrought, AircraftCheck& check) {
        const std::unique_ptr<AircraftFiles> files = AircraftFilesInTree(tree, relative);
        std::optional<std::string> text;
        // Config names are tried in the order AircraftConfigNames lists them, and the first one
        // found is used.
        for (const std::wstring_view config : AircraftConfigNames(profile_.simulator)) {
            text = files->ReadText(config);
            if (text) {
                break;
            }
        }
        // A folder with no config adds neither titles nor findings.
        if (!text) {
            return;
        }
        CfgRead read = CfgDocument::Parse(std::move(*text));
        if (!read.document) {
            // An unreadable config becomes a finding instead of an exception, and that aircraft
            // records no titles.
            check.findings.push_back({FindingKind::ConfigUnreadable, name, L"", L"aircraft.cfg", L"", read.problem});
            return;
        }
        AircraftTitles titles{name, {}};
        for (const Variation& variation : Variations(*read.document)) {
            // Variations without a title are skipped, so an aircraft may record an empty title
            // list.
            if (!variation.title.empty()) {
                titles.titles.push_back(variation.title);
            }
        }
        // Titles are recorded before the fly check, so they are kept whatever it finds.
        check.titles.push_back(std::move(titles));
        FlyCheckInput input;
        input.aircraftName = name;
        // Points into `files`, which is destroyed when Read returns; CheckAircraftWillFly uses it
        // before then.
        input.files = files.get();
        input.config = &*read.document;
        input.simulatorRoot = root_;
        input.simulator = profile_.simulator;
        input.gaugesBrought = gaugesBrought;
        // An aircraft installed again over its own folder doesn't clash with itself.
        for (const InstalledAircraft& other : installed_.Get()->aircraft) {
            if (!path::SameIgnoringCase(other.name, name)) {
                for (const Variation& variation : other.variations) {
                    input.titlesElsewhere.push_back(variation.title);
                }
            }
        }
        for (Finding& finding : CheckAircraftWillFly(input)) {
            check.findings.push_back(std::move(finding));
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
        // Only steps that are not whole-folder copies and go into "Gauges" (any case) count, with
        // the names of the entries directly in the step's source folder.
        if (step.kind != CopyKind::WholeFolder && path::SameIgnoringCase(step.into, L"Gauges")) {
            const std::vector<std::wstring> names = NamesIn(tree, step.from);
            gauges.insert(gauges.end(), names.begin(), names.end());
        }
    }
    return gauges;
}

// The titles and findings of every aircraft folder a package installs.
AircraftCheck ReadPackageAircraft(const std::shared_ptr<const AddonTree>& tree, const AddonPackage& package,
                                  AircraftReader& reader) {
    AircraftCheck check;
    const std::vector<std::wstring> gauges = GaugesBrought(*tree, package.steps);
    // Only whole-folder steps whose source's last name matches one of the package's aircraft are
    // read. For example, a step from "Aircraft\C172" with "c172" listed is read under the name
    // "C172".
    for (const InstallStep& step : package.steps) {
        if (step.kind == CopyKind::WholeFolder &&
            std::any_of(package.aircraft.begin(), package.aircraft.end(), [&](const std::wstring& name) {
                return path::SameIgnoringCase(name, path::LastName(step.from));
            })) {
            reader.Read(tree, step.from, std::wstring(path::LastName(step.from)), gauges, check);
        }
    }
    return check;
}

// The package's install, with the titles and findings of the aircraft it brings.
PackageOffer OfferPackage(AddonPackage package, std::shared_ptr<const AddonTree> tree,
                          const std::wstring& simulatorRoot, const std::wstring& copyName, AircraftReader& reader) {
    // The tree is moved into the install, so the aircraft are read through install.tree
    // afterwards.
    PreparedInstall install =
        PrepareInstall(std::move(tree), simulatorRoot, package.steps, InstalledPackageName(package, copyName));
    AircraftCheck check = ReadPackageAircraft(install.tree, package, reader);
    // The plan gets the titles only after every aircraft was read.
    install.plan.titles = AllTitles(check.titles);
    return {std::move(package), std::move(install), std::move(check)};
}

}  // namespace

// Relies on OfferKind listing its values in the variant's order: index 1, AircraftOffer, is
// AtOnce.
OfferKind KindOf(const InstallOffer& offer) noexcept { return static_cast<OfferKind>(offer.index()); }

const AddonPackage* PackageOf(const InstallOffer& offer) noexcept {
    struct Package {
        const AddonPackage* operator()(const RefusedOffer& refused) const { return &refused.package; }
        const AddonPackage* operator()(const AircraftOffer& aircraft) const { return &aircraft.package; }
        const AddonPackage* operator()(const PackageOffer& package) const { return &package.package; }
        // For an aircraft folder inside a package, the package's description is returned, not the
        // aircraft's.
        const AddonPackage* operator()(const PackageOrAircraftOffer& both) const { return &both.package.package; }
        const AddonPackage* operator()(const LiveryOffer&) const { return nullptr; }
        const AddonPackage* operator()(const ChooseAircraftOffer&) const { return nullptr; }
    };
    return std::visit(Package{}, offer);
}

InstallDecision DecideLiveryFor(const std::wstring& shown, const ChooseAircraftOffer& asked,
                                const std::wstring& aircraftFolder, const std::wstring& simulatorRoot,
                                const SimulatorProfile& profile) {
    // Every installed aircraft is searched, matched by folder ignoring case, not only the
    // candidates.
    for (const InstalledAircraft& aircraft : asked.installed->aircraft) {
        if (path::SameIgnoringCase(aircraft.folder, aircraftFolder)) {
            return {shown, PrepareLivery(asked.tree, asked.download, aircraft, *asked.installed, simulatorRoot, profile)};
        }
    }
    // A folder that matches no installed aircraft ends in a thrown error.
    throw ErrorFor(ERROR_PATH_NOT_FOUND, L"find the aircraft", {aircraftFolder});
}

InstallDecision DecideInstall(const AddonLocation& addonFolder, const std::wstring& simulatorRoot,
                              const SimulatorProfile& profile) {
    const std::wstring shown = addonFolder.Shown();
    // The only tree opened for the download itself; TreeAt reuses it where it can.
    const std::shared_ptr<const AddonTree> tree = OpenAddonTree(addonFolder);
    InstalledOnFirstUse installed(simulatorRoot, profile.simulator);
    AircraftReader reader(simulatorRoot, profile, installed);
    // A livery is tried before package recognition, and it needs the installed aircraft at once.
    if (std::optional<LiveryDownload> livery = RecogniseLivery(*tree, profile.simulator)) {
        RequireSafeEntries(*livery, shown);
        const std::shared_ptr<const SimulatorAircraft>& aircraft = installed.Get();
        const LiveryTarget target = FindLiveryTarget(*livery, *aircraft);
        // A single fitting aircraft gets its livery install prepared without asking.
        if (target.chosen != nullptr) {
            return {shown, PrepareLivery(tree, *livery, *target.chosen, *aircraft, simulatorRoot, profile)};
        }
        if (target.candidates.empty()) {
            throw InstallRefusal(InstallCause::Other, L"install the livery", {shown},
                                 L"the simulator has no aircraft it could paint: install the aircraft first");
        }
        // Several candidates: the livery is moved into the offer, while the tree and the installed
        // aircraft are shared so DecideLiveryFor can prepare it later.
        return {shown, ChooseAircraftOffer{std::move(*livery), tree, aircraft, target.candidates}};
    }
    AddonPackage package = RecognisePackage(*tree, profile, simulatorRoot);
    // The package's data root, as a location inside the opened add-on.
    const AddonLocation start = addonFolder.Inside(package.dataRoot);
    switch (package.shape) {
    case PackageShape::AircraftFolder: {
        AircraftOffer aircraft{std::move(package), PrepareInstall(TreeAt(tree, start), simulatorRoot, InstallSteps(profile)),
                               {}};
        // An empty relative path reads the tree's own root as the aircraft folder, named as the
        // plan names the add-on.
        reader.Read(aircraft.install.tree, L"", aircraft.install.plan.addonName,
                    GaugesBrought(*aircraft.install.tree, InstallSteps(profile)), aircraft.check);
        aircraft.install.plan.titles = AllTitles(aircraft.check.titles);
        // An aircraft folder that sits in a package comes with the package's gauges and
        // effects only if the user wants them; the aircraft alone keeps its own findings.
        if (std::optional<SurroundingPackage> around = PackageAround(start, profile, simulatorRoot)) {
            // The surrounding package gets a tree of its own, opened at its top, while the
            // aircraft offer keeps its check apart.
            PackageOffer whole = OfferPackage(std::move(around->package), OpenAddonTree(around->top), simulatorRoot,
                                              around->top.CopyName(), reader);
            return {shown, PackageOrAircraftOffer{start.CopyName(), std::move(whole), std::move(aircraft)}};
        }
        return {shown, std::move(aircraft)};
    }
    case PackageShape::Package: {
        const std::wstring copyName = start.CopyName();
        return {shown, OfferPackage(std::move(package), TreeAt(tree, start), simulatorRoot, copyName, reader)};
    }
    // These shapes install nothing and fall through to the refusal below.
    case PackageShape::MadeForFsx:
    case PackageShape::PartOfMissingAircraft:
    case PackageShape::NotRecognised:
        break;
    }
    // The refusal keeps the package so its shape can say why.
    return {shown, RefusedOffer{std::move(package)}};
}

const PreparedInstall* FirstOffered(const InstallDecision& decision) {
    struct Install {
        const PreparedInstall* operator()(const RefusedOffer&) const { return nullptr; }
        const PreparedInstall* operator()(const ChooseAircraftOffer&) const { return nullptr; }
        const PreparedInstall* operator()(const AircraftOffer& offer) const { return &offer.install; }
        const PreparedInstall* operator()(const PackageOffer& offer) const { return &offer.install; }
        // Matches a Yes: for an aircraft inside a package, the package's install runs, not the
        // aircraft's alone.
        const PreparedInstall* operator()(const PackageOrAircraftOffer& offer) const { return &offer.package.install; }
        const PreparedInstall* operator()(const LiveryOffer& offer) const { return &offer.install; }
    };
    return std::visit(Install{}, decision.offer);
}

}  // namespace wingdock
