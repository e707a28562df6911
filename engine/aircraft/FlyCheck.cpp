#include "engine/aircraft/FlyCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/PanelGauges.h"
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SafeRelativePath.h"
#include "engine/files/TemporaryName.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// More aliases in a row than any real aircraft has: the chain goes round.
constexpr std::size_t kLongestAliasChain = 16;

std::wstring Quoted(std::wstring_view text) { return L"\"" + std::wstring(text) + L"\""; }

std::wstring SectionName(int number) { return L"[fltsim." + std::to_wstring(number) + L"]"; }

bool HasSeparator(std::wstring_view text) { return text.find_first_of(L"\\/") != std::wstring_view::npos; }

// Why `name`, from a configuration file, can't name a file or folder directly inside a folder.
std::optional<std::wstring> PlainNameProblem(std::wstring_view name) {
    if (std::optional<PathProblem> problem = RelativePathProblem(name)) {
        return problem->why;
    }
    if (HasSeparator(name)) {
        return std::wstring(L"holds a path separator, where only a name belongs");
    }
    return std::nullopt;
}

// Why an alias can't name a folder of another aircraft: "Comet 4\panel", an aircraft's
// folder and at most one folder in it, never climbing out.
std::optional<std::wstring> AliasProblem(std::wstring_view alias) {
    if (std::optional<PathProblem> problem = RelativePathProblem(alias)) {
        return problem->why;
    }
    if (std::count_if(alias.begin(), alias.end(), [](wchar_t c) { return c == L'\\' || c == L'/'; }) > 1) {
        return std::wstring(L"goes deeper than an aircraft's folder and one folder in it");
    }
    return std::nullopt;
}

// A folder of some aircraft's files, and how findings name it.
struct Place {
    const AircraftFiles* files = nullptr;
    std::wstring folder;  // relative to the aircraft's folder
    std::wstring shown;   // the folder alone in the aircraft's own files, "Comet 5\panel" elsewhere
};

class FlyChecker {
public:
    explicit FlyChecker(const FlyCheckInput& input) : input_(input) {
        for (const std::wstring& name : input.gaugesBrought) {
            gaugesBrought_.insert(path::CaseKey(name));
        }
        for (const std::wstring& title : input.titlesElsewhere) {
            titlesElsewhere_.insert(path::CaseKey(title));
        }
    }

    std::vector<std::wstring> Run() {
        const std::vector<Variation> variations = Variations(*input_.config);
        if (input_.only.empty()) {
            CheckNumbering(variations);
        }
        for (const Variation& variation : variations) {
            if (!Checked(variation.number)) {
                continue;
            }
            CheckTitle(variation, variations);
            CheckFlightModel(variation);
            if (std::optional<std::wstring> folder = FolderOf(L"model", variation.hasModel, variation.model)) {
                CheckModel(*folder);
            }
            if (std::optional<std::wstring> folder = FolderOf(L"panel", variation.hasPanel, variation.panel)) {
                CheckPanel(*folder);
            }
            if (std::optional<std::wstring> folder = FolderOf(L"sound", variation.hasSound, variation.sound)) {
                Follow({input_.files, *folder, *folder}, L"sound.cfg");
            }
            FolderOf(L"texture", variation.hasTexture, variation.texture);
        }
        return std::move(findings_);
    }

private:
    void Add(std::wstring finding) {
        if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) {
            findings_.push_back(std::move(finding));
        }
    }

    std::wstring Owner() const { return input_.aircraftName + L"'s "; }

    // The simulator lists [fltsim.0], [fltsim.1]... and stops at the first number missing.
    void CheckNumbering(const std::vector<Variation>& variations) {
        if (variations.empty()) {
            Add(Owner() + L"aircraft.cfg has no [fltsim.0] section, so the simulator lists none of it");
            return;
        }
        std::set<int> numbers;
        for (const Variation& variation : variations) {
            numbers.insert(variation.number);
        }
        const int missing = NextVariationNumber(*input_.config);
        const auto after = numbers.upper_bound(missing);
        if (after != numbers.end()) {
            Add(Owner() + L"variations stop at the missing " + SectionName(missing) + L": the simulator won't see " +
                SectionName(*after) + L" and after");
        }
    }

    void CheckTitle(const Variation& variation, const std::vector<Variation>& variations) {
        const std::wstring section = SectionName(variation.number);
        if (variation.title.empty()) {
            Add(Owner() + section + L" has no title, so the simulator can't list it");
            return;
        }
        const auto same = std::find_if(variations.begin(), variations.end(), [&](const Variation& other) {
            return other.section != variation.section && path::SameIgnoringCase(other.title, variation.title);
        });
        // A pair both checked is named once, at the later of the two.
        if (same != variations.end() && (same->section < variation.section || !Checked(same->number))) {
            Add(Owner() + section + L" has the same title as " + SectionName(same->number) + L", " +
                Quoted(variation.title) + L"; the simulator needs each title once");
        }
        if (titlesElsewhere_.contains(path::CaseKey(variation.title))) {
            Add(Owner() + section + L" has the title " + Quoted(variation.title) +
                L", which another aircraft in the simulator has already; the simulator needs each title once");
        }
    }

    bool Checked(int number) const {
        return input_.only.empty() || std::find(input_.only.begin(), input_.only.end(), number) != input_.only.end();
    }

    void CheckFlightModel(const Variation& variation) {
        if (variation.sim.empty()) {
            return;
        }
        if (std::optional<std::wstring> why = PlainNameProblem(variation.sim)) {
            Add(Owner() + L"aircraft.cfg has sim=" + variation.sim + L", which was not looked for: the path " +
                Quoted(variation.sim) + L" " + *why);
            return;
        }
        const std::wstring air = variation.sim + L".air";
        if (!input_.files->HasFile(air)) {
            Add(input_.aircraftName + L" has no flight model " + air + L", which its aircraft.cfg names (sim=" +
                variation.sim + L")");
        }
    }

    // The folder a variation's `kind` key names when it is there and not checked yet;
    // a finding when the key names one that is missing or can't be used.
    std::optional<std::wstring> FolderOf(std::wstring_view kind, bool named, const std::wstring& value) {
        const std::wstring key = std::wstring(kind) + L"=" + value;
        if (!value.empty()) {
            if (std::optional<std::wstring> why = PlainNameProblem(value)) {
                Add(Owner() + L"aircraft.cfg has " + key + L", which was not followed: the path " + Quoted(value) +
                    L" " + *why);
                return std::nullopt;
            }
        }
        const std::wstring folder = VariationFolder(kind, value);
        if (std::optional<std::wstring> why = PlainNameProblem(folder)) {
            Add(Owner() + L"aircraft.cfg has " + key + L", which was not followed: the folder " + Quoted(folder) +
                L" " + *why);
            return std::nullopt;
        }
        if (!checkedFolders_.insert(path::CaseKey(folder)).second) {
            return std::nullopt;
        }
        if (!input_.files->HasFolder(folder)) {
            if (named) {
                Add(input_.aircraftName + L" has no folder " + folder + L", which its aircraft.cfg names (" + key +
                    L")");
            }
            return std::nullopt;
        }
        return folder;
    }

    // The configuration file `name` in `place`, read; nothing when it is absent or can't
    // be read (then a finding says why, about `subject`: "Comet 4's panel\panel.cfg").
    std::optional<CfgDocument> ReadConfig(const Place& place, std::wstring_view name, const std::wstring& subject) {
        const std::wstring relative = path::JoinRelative(place.folder, name);
        std::optional<std::string> text = place.files->ReadText(relative);
        if (!text) {
            if (place.files->HasFile(relative)) {
                Add(subject + L" can't be read: it is larger than a configuration file can be");
            }
            return std::nullopt;
        }
        CfgRead read = CfgDocument::Parse(std::move(*text));
        if (!read.document) {
            Add(subject + L" can't be read: it " + read.problem);
        }
        return std::move(read.document);
    }

    void CheckModel(const std::wstring& folder) {
        const Place place{input_.files, folder, folder};
        if (!input_.files->HasFile(path::JoinRelative(folder, L"model.cfg"))) {
            const std::vector<std::wstring> names = input_.files->Names(folder);
            const bool holdsModel = std::any_of(names.begin(), names.end(), [&](const std::wstring& name) {
                return path::EndsWithIgnoringCase(name, L".mdl") && input_.files->HasFile(path::Join(folder, name));
            });
            if (!holdsModel) {
                Add(Owner() + folder + L" holds neither a model.cfg nor a .mdl model, so the simulator shows nothing");
            }
            return;
        }
        const std::wstring shown = path::Join(folder, L"model.cfg");
        const std::optional<CfgDocument> config = ReadConfig(place, L"model.cfg", Owner() + shown);
        if (!config) {
            return;
        }
        const CfgSection* models = config->Find("models");
        if (models == nullptr || models->Get("normal").value_or("").empty()) {
            Add(Owner() + shown + L" names no model (normal=), so the simulator shows nothing");
        }
        for (const auto& [key, wideKey] : {std::pair{"normal", L"normal"}, std::pair{"interior", L"interior"}}) {
            const std::wstring name = models == nullptr ? L"" : config->Decode(models->Get(key).value_or(""));
            if (name.empty()) {
                continue;
            }
            const std::wstring keyText = std::wstring(wideKey) + L"=" + name;
            if (std::optional<std::wstring> why = PlainNameProblem(name + L".mdl")) {
                Add(Owner() + shown + L" has " + keyText + L", which was not looked for: the path " + Quoted(name) +
                    L" " + *why);
            } else if (!input_.files->HasFile(path::Join(folder, name + L".mdl"))) {
                Add(Owner() + shown + L" names the model " + name + L".mdl (" + keyText + L"), which " + folder +
                    L" doesn't hold");
            }
        }
    }

    struct Followed {
        Place place;
        std::optional<CfgDocument> config;  // its panel.cfg or sound.cfg, when it has one
    };

    // Where `start`'s `configName` ([fltsim] alias=) leads, alias after alias; nothing when
    // an alias leads nowhere (then a finding says why).
    std::optional<Followed> Follow(const Place& start, std::wstring_view configName) {
        Followed at{start, std::nullopt};
        std::set<std::pair<const AircraftFiles*, std::wstring>> visited{{start.files, path::CaseKey(start.folder)}};
        std::wstring chain;
        for (;;) {
            const std::wstring subject =
                at.place.files == start.files && at.place.folder == start.folder
                    ? Owner() + path::Join(start.shown, configName)
                    : Owner() + start.shown + L" borrows " + at.place.shown + L", whose " + std::wstring(configName);
            at.config = ReadConfig(at.place, configName, subject);
            const std::optional<std::wstring> alias = at.config ? AliasOf(*at.config) : std::nullopt;
            if (!alias) {
                return at;
            }
            const std::wstring borrows = Owner() + start.shown + L" borrows ";
            if (std::optional<std::wstring> why = AliasProblem(*alias)) {
                Add(borrows + Quoted(*alias) + L" (alias= in " + path::JoinRelative(at.place.shown, configName) +
                    L"), which was not followed: the path " + Quoted(*alias) + L" " + *why);
                return std::nullopt;
            }
            std::wstring target = *alias;
            std::replace(target.begin(), target.end(), L'/', L'\\');
            chain += (chain.empty() ? L"" : L", then ") + target;
            const std::size_t separator = target.find(L'\\');
            const std::wstring aircraft = target.substr(0, separator);
            const std::wstring inside = separator == std::wstring::npos ? L"" : target.substr(separator + 1);
            const AircraftFiles* files = AircraftNamed(aircraft);
            if (files == nullptr || (!inside.empty() && !files->HasFolder(inside))) {
                Add(borrows + target + L" (alias=), which neither the download nor the simulator has");
                return std::nullopt;
            }
            if (!visited.insert({files, path::CaseKey(inside)}).second || visited.size() > kLongestAliasChain) {
                Add(borrows + L"in a circle (" + chain + L"), so the simulator finds none");
                return std::nullopt;
            }
            at.place = {files, inside, target};
        }
    }

    // The files of the aircraft folder `name` as an alias finds it: this aircraft's own as
    // they will stand, one the download brings, or one in the simulator's aircraft folders.
    const AircraftFiles* AircraftNamed(const std::wstring& name) {
        if (path::SameIgnoringCase(name, input_.aircraftName)) {
            return input_.files;
        }
        if (input_.broughtAircraft) {
            if (const AircraftFiles* brought = input_.broughtAircraft(name)) {
                return brought;
            }
        }
        const std::wstring key = path::CaseKey(name);
        if (const auto known = installed_.find(key); known != installed_.end()) {
            return known->second.get();
        }
        std::unique_ptr<AircraftFiles>& files = installed_[key];
        // With no simulator root given there is no aircraft folder to look in; Wingdock's own
        // temporaries (a killed install's partial copy) are never an aircraft to borrow from.
        const std::vector<std::wstring> folders = input_.simulatorRoot.empty() || IsTemporaryName(name)
                                                      ? std::vector<std::wstring>{}
                                                      : AircraftFolders(input_.simulator);
        for (const std::wstring& folder : folders) {
            const std::wstring at = path::ExtendedFrom(path::Join(path::Join(input_.simulatorRoot, folder), name));
            if (IsFolderAt(at)) {
                files = AircraftFilesOnDisk(at);
                break;
            }
        }
        return files.get();
    }

    void CheckPanel(const std::wstring& folder) {
        const std::optional<Followed> panel = Follow({input_.files, folder, folder}, L"panel.cfg");
        if (!panel || !panel->config) {
            return;
        }
        std::wstring needs = Owner() + folder;
        if (panel->place.files != input_.files || !path::SameIgnoringCase(panel->place.folder, folder)) {
            needs += L" (borrowed from " + panel->place.shown + L")";
        }
        for (const std::wstring& gauge : PanelGaugeFiles(*panel->config)) {
            if (std::optional<std::wstring> why = PlainNameProblem(gauge)) {
                Add(needs + L" names the gauge " + Quoted(gauge) + L", which was not looked for: the path " +
                    Quoted(gauge) + L" " + *why);
                continue;
            }
            std::vector<GaugeFile> loaded = {{gauge + L".gau", false}, {gauge, true}, {gauge + L".cab", false}};
            const GaugeFile library{gauge + L".dll", false};
            if (input_.simulator == Simulator::FSX) {
                loaded.push_back(library);
            }
            if (FoundAny(panel->place, loaded)) {
                continue;
            }
            std::wstring finding = needs + L" needs the gauge " + gauge + L" (" + gauge + L".gau), which ";
            if (FoundAny(panel->place, {library})) {
                finding += L"is there only as " + library.name + L", and " + SimulatorName(input_.simulator) +
                           L" does not load .dll gauges";
            } else {
                finding += L"neither the download nor the simulator's Gauges has";
            }
            Add(std::move(finding));
        }
    }

    // A gauge as a file or a folder of XML gauges.
    struct GaugeFile {
        std::wstring name;
        bool folder;
    };

    // Whether one of `gauges` is where the simulator looks: the panel folder, then its Gauges
    // folder (what the download brings into it, and what it holds already).
    bool FoundAny(const Place& panel, const std::vector<GaugeFile>& gauges) {
        const std::map<std::wstring, bool>& inGauges = SimulatorGauges();
        return std::any_of(gauges.begin(), gauges.end(), [&](const GaugeFile& gauge) {
            const std::wstring relative = path::JoinRelative(panel.folder, gauge.name);
            if (gauge.folder ? panel.files->HasFolder(relative) : panel.files->HasFile(relative)) {
                return true;
            }
            const std::wstring key = path::CaseKey(gauge.name);
            const auto there = inGauges.find(key);
            return gaugesBrought_.contains(key) || (there != inGauges.end() && there->second == gauge.folder);
        });
    }

    // What the simulator's Gauges folder holds (case-folded name: whether a folder), listed once.
    const std::map<std::wstring, bool>& SimulatorGauges() {
        if (!simulatorGauges_) {
            simulatorGauges_.emplace();
            if (!input_.simulatorRoot.empty()) {
                ForEachEntry(path::ExtendedFrom(path::Join(input_.simulatorRoot, L"Gauges")), L"*",
                             [&](const FolderEntry& entry) {
                                 simulatorGauges_->emplace(path::CaseKey(entry.name), entry.IsFolder());
                                 return true;
                             });
            }
        }
        return *simulatorGauges_;
    }

    const FlyCheckInput& input_;
    std::set<std::wstring> gaugesBrought_;                              // case folded
    std::set<std::wstring> titlesElsewhere_;                            // case folded
    std::set<std::wstring> checkedFolders_;                             // the aircraft's folders checked, case folded
    std::map<std::wstring, std::unique_ptr<AircraftFiles>> installed_;  // aircraft in the simulator, by folder name
    std::optional<std::map<std::wstring, bool>> simulatorGauges_;
    std::vector<std::wstring> findings_;
};

}  // namespace

std::vector<std::wstring> CheckAircraftWillFly(const FlyCheckInput& input) { return FlyChecker(input).Run(); }

}  // namespace wingdock
