/*
 * Decides how a livery download goes into an installed aircraft. FindLiveryTarget picks the
 * aircraft. PrepareLivery then picks the entries that become new variations and appends them to
 * the copy of aircraft.cfg read into memory. It plans a WholeFolder copy of each livery folder
 * into the aircraft's folder, and runs the fly check on the aircraft with the livery's files laid
 * over it. Every refusal is thrown as InstallRefusal while still planning, before the install it
 * prepares writes anything.
 */
#include "engine/install/LiveryDecision.h"

#include <algorithm>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/aircraft/FlyCheck.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/journal/InstallCause.h"
#include "engine/plan/ConfigEdit.h"
#include "engine/plan/InstallSteps.h"

namespace wingdock {
namespace {

constexpr const wchar_t* kOperation = L"install the livery";

// Titles, texture names, sim= and model= are all compared this way, ignoring case.
bool Same(std::wstring_view first, std::wstring_view second) { return path::SameIgnoringCase(first, second); }

// The entries to add: each title once, and not those the aircraft has (a painter's copy of
// its aircraft.cfg lists them all).
std::vector<LiveryEntry> EntriesToAdd(const LiveryDownload& livery, const InstalledAircraft& aircraft) {
    std::vector<LiveryEntry> entries;
    for (const LiveryEntry& entry : livery.entries.entries) {
        // The first entry with a title wins. For example, entries titled "A", "a" and "B", on an
        // aircraft that has "B", leave only "A".
        const bool seen = std::any_of(entries.begin(), entries.end(),
                                      [&](const LiveryEntry& taken) { return Same(taken.title, entry.title); });
        if (!seen && !aircraft.HasTitle(entry.title)) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Of several entries, takes out those whose texture= names no texture folder the download
// brings, and returns their titles; when none names one, all stay (the folder the livery
// brings is then set in them, as for a lone entry).
std::vector<std::wstring> LeaveOutNotBrought(std::vector<LiveryEntry>& entries, const std::vector<std::wstring>& textures) {
    // No entry or a lone entry has nothing to leave out; PrepareLivery later sets the brought
    // folder in a lone entry.
    if (entries.size() < 2) {
        return {};
    }
    const auto brought = [&](const LiveryEntry& entry) {
        const std::wstring texture = entry.Get(L"texture").value_or(L"");
        return std::any_of(textures.begin(), textures.end(), [&](const std::wstring& name) { return Same(name, texture); });
    };
    if (std::none_of(entries.begin(), entries.end(), brought)) {
        return {};
    }
    // Example: with textures {"blue"} and entries whose texture= is blue and red, the blue entry
    // is kept and the red entry's title is returned.
    std::vector<std::wstring> leftOut;
    std::vector<LiveryEntry> kept;
    for (LiveryEntry& entry : entries) {
        if (brought(entry)) {
            kept.push_back(std::move(entry));
        } else {
            // This branch never moved the entry, so its title is still intact.
            leftOut.push_back(entry.title);
        }
    }
    entries = std::move(kept);
    return leftOut;
}

// A variation for each texture folder of a livery that came with no entry: the aircraft's
// first, with a title and texture= of its own.
std::vector<LiveryEntry> MadeFromFirst(const LiveryDownload& livery, const CfgDocument& config) {
    const std::vector<Variation> variations = Variations(config);
    // The lowest variation number, not the first section in the file.
    const auto first = std::min_element(variations.begin(), variations.end(),
                                        [](const Variation& a, const Variation& b) { return a.number < b.number; });
    std::vector<LiveryEntry> entries;
    // An aircraft.cfg with no variation gives no entries, so PrepareLivery plans no config edit.
    if (first == variations.end()) {
        return entries;
    }
    const CfgSection& section = config.Sections()[first->section];
    for (const std::wstring& name : livery.Textures()) {
        LiveryEntry entry;
        for (const CfgKey& key : section.keys) {
            // Copies every key of that variation as decoded name=value lines; the Set calls below
            // then replace its title and texture.
            entry.lines.push_back(config.Decode(key.name) + L"=" + config.Decode(key.value));
        }
        // For example, a first variation titled "Cessna 172" and a folder "blue" give "Cessna 172
        // blue".
        entry.title = first->title + L" " + name;
        entry.Set(L"title", entry.title);
        entry.Set(L"texture", name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The names and sizes of the files directly in a folder.
std::vector<std::pair<std::wstring, std::uint64_t>> FilesOf(const std::vector<TreeEntry>& entries) {
    std::vector<std::pair<std::wstring, std::uint64_t>> files;
    for (const TreeEntry& entry : entries) {
        if (!entry.folder) {
            // Case keys and the sort make the comparison ignore case and listing order, while
            // sizes must still match exactly.
            files.emplace_back(path::CaseKey(entry.name), entry.size);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A livery folder the aircraft has already must hold the same files, or it is another livery.
void RequireFolderFree(const AddonTree& tree, const std::wstring& from, const std::wstring& into,
                       const std::wstring& shownInto) {
    // No folder of that name yet, so nothing can clash.
    if (!IsFolderAt(into)) {
        return;
    }
    // The folder on disk is opened as a tree with no archive, so both sides are listed the same
    // way.
    const std::vector<TreeEntry> there = OpenAddonTree(AddonLocation{L"", into})->ListExisting(L"", L"read the folder");
    // Equal lists count as the same livery, so a livery installed again is not refused.
    if (FilesOf(there) != FilesOf(tree.ListExisting(from, L"read the folder"))) {
        throw InstallRefusal(InstallCause::LiveryFolderTaken, kOperation, {tree.Shown(from), shownInto},
                             L"the aircraft has a folder of that name already, with other files in it");
    }
}

}  // namespace

void RequireSafeEntries(const LiveryDownload& livery, const std::wstring& shown) {
    // Only the first refused entry is reported.
    if (!livery.entries.refused.empty()) {
        throw InstallRefusal(InstallCause::LiveryEntry, kOperation, {shown}, livery.entries.refused.front());
    }
}

LiveryTarget FindLiveryTarget(const LiveryDownload& livery, const SimulatorAircraft& installed) {
    LiveryTarget target;
    // A folder named by the layout wins when the simulator has an aircraft of that name; otherwise
    // the title and sim= tests below still run.
    if (livery.aircraftFolder) {
        target.chosen = installed.Named(*livery.aircraftFolder);
        if (target.chosen != nullptr) {
            return target;
        }
    }
    const std::vector<LiveryEntry>& entries = livery.entries.entries;
    // A painter's copy of the aircraft's aircraft.cfg: some of its titles are the aircraft's,
    // the others are the livery's.
    for (const InstalledAircraft& aircraft : installed.aircraft) {
        const auto has = [&](const LiveryEntry& entry) { return aircraft.HasTitle(entry.title); };
        // Some titles but not all mark a painter's copy, and the first such aircraft is chosen.
        // When all the titles match, the download holds only the aircraft's own entries, so the
        // sim= and model= test decides instead.
        if (std::any_of(entries.begin(), entries.end(), has) && !std::all_of(entries.begin(), entries.end(), has)) {
            target.chosen = &aircraft;
            return target;
        }
    }
    for (const InstalledAircraft& aircraft : installed.aircraft) {
        const bool shares = std::any_of(entries.begin(), entries.end(), [&](const LiveryEntry& entry) {
            const std::wstring sim = entry.Get(L"sim").value_or(L"");
            const std::wstring model = entry.Get(L"model").value_or(L"");
            // An entry without sim= never matches; a missing model= is compared as empty against
            // the variation's model.
            return !sim.empty() &&
                   std::any_of(aircraft.variations.begin(), aircraft.variations.end(), [&](const Variation& variation) {
                       return Same(variation.sim, sim) && Same(variation.model, model);
                   });
        });
        if (shares) {
            target.candidates.push_back(&aircraft);
        }
    }
    // Exactly one match is chosen, and its candidates are cleared, so the caller sees no choice to
    // make.
    if (target.candidates.size() == 1) {
        target.chosen = target.candidates.front();
        target.candidates.clear();
        return target;
    }
    // When nothing matched, every aircraft without a problem is offered. When several matched,
    // those stay as candidates and chosen stays null.
    if (target.candidates.empty()) {
        for (const InstalledAircraft& aircraft : installed.aircraft) {
            if (aircraft.problem.empty()) {
                target.candidates.push_back(&aircraft);
            }
        }
    }
    return target;
}

LiveryOffer PrepareLivery(std::shared_ptr<const AddonTree> tree, const LiveryDownload& livery,
                          const InstalledAircraft& aircraft, const SimulatorAircraft& installed,
                          const std::wstring& simulatorRoot, const SimulatorProfile& profile) {
    const std::wstring aircraftFolder = path::ExtendedFrom(path::Join(simulatorRoot, aircraft.folder));
    const std::wstring configPath = path::ExtendedFrom(path::Join(simulatorRoot, aircraft.config));
    // The entries are checked before aircraft.cfg is read, so a refused entry is reported first.
    RequireSafeEntries(livery, tree->Shown());
    CfgDocument config = ReadConfigToEdit(configPath);

    // Fields in declaration order: download, aircraft, added, madeFromFirst, notBrought, findings,
    // install.
    LiveryOffer offer{livery, aircraft, {}, false, {}, {}, {}};
    std::vector<LiveryEntry> entries = EntriesToAdd(livery, aircraft);
    offer.notBrought = LeaveOutNotBrought(entries, livery.Textures());
    // A download with no entries at all gets entries made from the first variation, one per
    // texture folder.
    if (livery.entries.entries.empty()) {
        entries = MadeFromFirst(livery, config);
        offer.madeFromFirst = true;
    } else if (entries.empty()) {
        throw InstallRefusal(InstallCause::TitleTaken, kOperation, {tree->Shown()},
                             L"the aircraft " + aircraft.name + L" has its title \"" +
                                 livery.entries.entries.front().title + L"\" already: it is installed");
    }
    // The folder the livery brings wins over what its entry says.
    const std::vector<std::wstring> textures = livery.Textures();
    for (LiveryEntry& entry : entries) {
        const std::optional<std::wstring> texture = entry.Get(L"texture");
        // Only a single texture folder is forced into the entries; with several folders each entry
        // keeps its own texture=.
        if (textures.size() == 1 && !(texture && Same(*texture, textures.front()))) {
            entry.Set(L"texture", textures.front());
        }
        // A title anywhere in the simulator is refused, naming the first aircraft found with it.
        if (const InstalledAircraft* other = installed.Titled(entry.title)) {
            throw InstallRefusal(
                InstallCause::TitleTaken, kOperation, {tree->Shown(entry.foundIn)},
                L"its title \"" + entry.title + L"\" is one the simulator has already, in " + other->folder);
        }
    }

    PlannedConfigEdit edit{configPath, {}, {}};
    for (const LiveryEntry& entry : entries) {
        edit.added.push_back(entry.lines);
        edit.titles.push_back(entry.title);
    }
    // Appended to the file as read, so the check below sees the aircraft as it will be.
    const std::vector<int> numbers = AppendVariations(config, edit);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        offer.added.push_back({numbers[i], edit.titles[i]});
    }

    std::vector<InstallStep> steps;
    for (const std::wstring& folder : livery.folders) {
        const std::wstring from = path::JoinRelative(livery.dataRoot, folder);
        // A clashing folder is refused before its step is planned.
        RequireFolderFree(*tree, from, path::Join(aircraftFolder, folder),
                          path::Display(path::Join(aircraftFolder, folder)));
        steps.push_back({CopyKind::WholeFolder, from, aircraft.folder});
    }
    offer.install = PrepareInstall(tree, simulatorRoot, steps, aircraft.name);
    offer.install.plan.titles = edit.titles;
    // No config edit is planned when nothing was added, as when no variation could be made from
    // the first one.
    if (!edit.added.empty()) {
        offer.install.plan.configEdits.push_back(std::move(edit));
    }

    // The aircraft as it will stand: its folder with the livery's laid over it.
    const std::unique_ptr<AircraftFiles> files =
        AircraftFilesOverlaid(AircraftFilesOnDisk(aircraftFolder), AircraftFilesInTree(tree, livery.dataRoot));
    FlyCheckInput check;
    check.aircraftName = aircraft.name;
    check.files = files.get();
    check.config = &config;
    // Only the new variations are checked, not the aircraft's existing ones.
    check.only = numbers;
    check.simulatorRoot = simulatorRoot;
    check.simulator = profile.simulator;
    for (const InstalledAircraft& other : installed.aircraft) {
        // Skips the aircraft itself and any entry sharing its folder (ignoring case), so only
        // other aircraft's titles count as clashes.
        if (&other != &aircraft && !Same(other.folder, aircraft.folder)) {
            for (const Variation& variation : other.variations) {
                check.titlesElsewhere.push_back(variation.title);
            }
        }
    }
    offer.findings = CheckAircraftWillFly(check);
    return offer;
}

}  // namespace wingdock
