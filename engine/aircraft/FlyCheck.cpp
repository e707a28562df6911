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
#include "engine/base/SystemError.h"
#include "engine/files/TemporaryName.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// More aliases in a row than any real aircraft has: the chain goes round.
constexpr std::size_t kLongestAliasChain = 16;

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

    std::vector<Finding> Run() {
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
            if (std::optional<std::wstring> folder = FolderOf(L"texture", variation.hasTexture, variation.texture)) {
                CheckTextureFallbacks(*folder);
            }
        }
        return std::move(findings_);
    }

private:
    void Add(FindingKind kind, std::wstring where = {}, std::wstring name = {}, std::wstring detail = {},
             std::wstring reason = {}) {
        Finding finding{kind, input_.aircraftName, std::move(where), std::move(name), std::move(detail), std::move(reason)};
        if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) {
            findings_.push_back(std::move(finding));
        }
    }

    // The simulator lists [fltsim.0], [fltsim.1]... and stops at the first number missing.
    void CheckNumbering(const std::vector<Variation>& variations) {
        if (variations.empty()) {
            Add(FindingKind::NoVariations);
            return;
        }
        std::set<int> numbers;
        for (const Variation& variation : variations) {
            numbers.insert(variation.number);
        }
        const int missing = NextVariationNumber(*input_.config);
        const auto after = numbers.upper_bound(missing);
        if (after != numbers.end()) {
            Add(FindingKind::NumberingGap, SectionName(missing), SectionName(*after));
        }
    }

    void CheckTitle(const Variation& variation, const std::vector<Variation>& variations) {
        const std::wstring section = SectionName(variation.number);
        if (variation.title.empty()) {
            Add(FindingKind::NoTitle, section);
            return;
        }
        const auto same = std::find_if(variations.begin(), variations.end(), [&](const Variation& other) {
            return other.section != variation.section && path::SameIgnoringCase(other.title, variation.title);
        });
        // A pair both checked is named once, at the later of the two.
        if (same != variations.end() && (same->section < variation.section || !Checked(same->number))) {
            Add(FindingKind::TitleRepeated, section, variation.title, SectionName(same->number));
        }
        if (titlesElsewhere_.contains(path::CaseKey(variation.title))) {
            Add(FindingKind::TitleElsewhere, section, variation.title);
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
            Add(FindingKind::SimNotLookedFor, L"aircraft.cfg", variation.sim, {}, *why);
            return;
        }
        const std::wstring air = variation.sim + L".air";
        if (!input_.files->HasFile(air)) {
            Add(FindingKind::NoFlightModel, L"aircraft.cfg", air, variation.sim);
        }
    }

    // The folder a variation's `kind` key names when it is there and not checked yet;
    // a finding when the key names one that is missing or can't be used.
    std::optional<std::wstring> FolderOf(std::wstring_view kind, bool named, const std::wstring& value) {
        const std::wstring key = std::wstring(kind) + L"=" + value;
        if (!value.empty()) {
            if (std::optional<std::wstring> why = PlainNameProblem(value)) {
                Add(FindingKind::KeyNotFollowed, L"aircraft.cfg", value, key, *why);
                return std::nullopt;
            }
        }
        const std::wstring folder = VariationFolder(kind, value);
        if (std::optional<std::wstring> why = PlainNameProblem(folder)) {
            Add(FindingKind::FolderNotFollowed, L"aircraft.cfg", folder, key, *why);
            return std::nullopt;
        }
        if (!checkedFolders_.insert(path::CaseKey(folder)).second) {
            return std::nullopt;
        }
        if (!input_.files->HasFolder(folder)) {
            if (named) {
                Add(FindingKind::MissingFolder, L"aircraft.cfg", folder, key);
            }
            return std::nullopt;
        }
        return folder;
    }

    // The configuration file `name` in `place`, read; nothing when it is absent or can't
    // be read (then a finding says why). `borrower` is the folder of this aircraft that
    // borrows `place` through an alias; empty when `place` is its own.
    std::optional<CfgDocument> ReadConfig(const Place& place, std::wstring_view name, const std::wstring& borrower = {}) {
        const std::wstring relative = path::JoinRelative(place.folder, name);
        std::optional<std::string> text = place.files->ReadText(relative);
        if (!text) {
            if (place.files->HasFile(relative)) {
                Add(FindingKind::ConfigTooLarge, place.shown, std::wstring(name), borrower);
            }
            return std::nullopt;
        }
        CfgRead read = CfgDocument::Parse(std::move(*text));
        if (!read.document) {
            Add(FindingKind::ConfigUnreadable, place.shown, std::wstring(name), borrower, read.problem);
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
                Add(FindingKind::NoModel, folder);
            }
            for (const std::wstring& name : names) {
                if (path::EndsWithIgnoringCase(name, L".mdl")) {
                    CheckMadeFor(folder, name);
                }
            }
            return;
        }
        const std::optional<CfgDocument> config = ReadConfig(place, L"model.cfg");
        if (!config) {
            return;
        }
        const CfgSection* models = config->Find("models");
        if (models == nullptr || models->Get("normal").value_or("").empty()) {
            Add(FindingKind::NoNormalModel, folder);
        }
        for (const auto& [key, wideKey] : {std::pair{"normal", L"normal"}, std::pair{"interior", L"interior"}}) {
            const std::wstring name = models == nullptr ? L"" : config->Decode(models->Get(key).value_or(""));
            if (name.empty()) {
                continue;
            }
            const std::wstring keyText = std::wstring(wideKey) + L"=" + name;
            if (std::optional<std::wstring> why = PlainNameProblem(name + L".mdl")) {
                Add(FindingKind::ModelNotLookedFor, folder, name, keyText, *why);
            } else if (!input_.files->HasFile(path::Join(folder, name + L".mdl"))) {
                Add(FindingKind::MissingModel, folder, name + L".mdl", keyText);
            } else {
                CheckMadeFor(folder, name + L".mdl");
            }
        }
    }

    // A model made for a later simulator shows nothing: FS2004 shows neither FSX's models
    // (MDLX) nor those of the simulators after FSX (PV20, PV44), and FSX not the latter. The
    // form type of the model's RIFF header says which; one unreadable or of another kind
    // says nothing.
    void CheckMadeFor(const std::wstring& folder, const std::wstring& model) {
        constexpr std::size_t kHeader = 12;  // "RIFF", the size, the form type
        std::optional<std::string> head;
        try {
            head = input_.files->ReadStart(path::Join(folder, model), kHeader);
        } catch (const SystemError&) {
            return;
        }
        if (!head || head->size() < kHeader || head->compare(0, 4, "RIFF") != 0) {
            return;
        }
        const std::string form = head->substr(8, 4);
        const bool later = form == "PV20" || form == "PV44";
        if (later || (form == "MDLX" && input_.simulator == Simulator::FS2004)) {
            Add(FindingKind::ModelForOtherSimulator, folder, model, std::wstring(form.begin(), form.end()));
        }
    }

    // An FSX texture folder's texture.cfg names the folders the simulator falls back to for a
    // texture the folder lacks ([fltsim] fallback.N=, relative to the texture folder). One in
    // the aircraft, or in another aircraft beside it, that isn't there leaves parts of the
    // livery blank. One further up is the simulator's own (..\..\..\..\texture) and is not
    // looked for, nor is one that names a drive or starts at a root.
    void CheckTextureFallbacks(const std::wstring& folder) {
        if (input_.simulator != Simulator::FSX) {
            return;  // FS2004 reads no texture.cfg
        }
        const std::optional<CfgDocument> config = ReadConfig({input_.files, folder, folder}, L"texture.cfg");
        const CfgSection* fltsim = config ? config->Find("fltsim") : nullptr;
        if (fltsim == nullptr) {
            return;
        }
        for (const CfgKey& key : fltsim->keys) {
            if (!path::StartsWithIgnoringCase(config->Decode(key.name), L"fallback.")) {
                continue;
            }
            const std::wstring fallback = config->Decode(key.value);
            const std::optional<std::pair<std::wstring, std::wstring>> at = FallbackPlace(folder, fallback);
            if (!at) {
                continue;
            }
            const AircraftFiles* files = at->first.empty() ? input_.files : AircraftNamed(at->first);
            if (files == nullptr || !files->HasFolder(at->second)) {
                Add(FindingKind::TextureFallbackMissing, folder, fallback,
                    at->first.empty() ? at->second : path::JoinRelative(at->first, at->second));
            }
        }
    }

    // Where a fallback leads from the texture folder `folder`: the aircraft folder (empty for
    // this one, else another's name) and the folder inside it; nothing when it leads to the
    // simulator's own folders, names a drive or a root, or nowhere.
    static std::optional<std::pair<std::wstring, std::wstring>> FallbackPlace(const std::wstring& folder,
                                                                             const std::wstring& fallback) {
        if (fallback.empty() || fallback.find(L':') != std::wstring::npos || fallback.front() == L'\\' ||
            fallback.front() == L'/') {
            return std::nullopt;
        }
        std::vector<std::wstring> inAircraft = {folder};  // the path inside the aircraft, by names
        int above = 0;                                   // how many folders above the aircraft's
        std::vector<std::wstring> beside;                // the path from the aircraft folders down
        std::wstring name;
        const auto step = [&](const std::wstring& part) {
            if (part.empty() || part == L".") {
                return;
            }
            std::vector<std::wstring>& path = above == 0 ? inAircraft : beside;
            if (part != L"..") {
                path.push_back(part);
            } else if (!path.empty()) {
                path.pop_back();
            } else {
                ++above;
            }
        };
        for (const wchar_t c : fallback + L"\\") {
            if (c == L'\\' || c == L'/') {
                step(name);
                name.clear();
            } else {
                name += c;
            }
        }
        const auto joined = [](const std::vector<std::wstring>& names, std::size_t from) {
            std::wstring relative;
            for (std::size_t i = from; i < names.size(); ++i) {
                relative = path::JoinRelative(relative, names[i]);
            }
            return relative;
        };
        if (above == 0) {
            return inAircraft.empty() ? std::nullopt : std::optional{std::pair{std::wstring(), joined(inAircraft, 0)}};
        }
        if (above == 1 && beside.size() >= 2) {
            return std::pair{beside.front(), joined(beside, 1)};
        }
        return std::nullopt;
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
            const bool own = at.place.files == start.files && at.place.folder == start.folder;
            at.config = ReadConfig(at.place, configName, own ? std::wstring() : start.shown);
            const std::optional<std::wstring> alias = at.config ? AliasOf(*at.config) : std::nullopt;
            if (!alias) {
                return at;
            }
            if (std::optional<std::wstring> why = AliasProblem(*alias)) {
                Add(FindingKind::AliasNotFollowed, start.shown, *alias, path::JoinRelative(at.place.shown, configName),
                    *why);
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
                Add(FindingKind::AliasMissing, start.shown, target);
                return std::nullopt;
            }
            if (!visited.insert({files, path::CaseKey(inside)}).second || visited.size() > kLongestAliasChain) {
                Add(FindingKind::AliasCircle, start.shown, {}, chain);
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
        // Where the panel came from, when it is borrowed through an alias.
        std::wstring borrowed;
        if (panel->place.files != input_.files || !path::SameIgnoringCase(panel->place.folder, folder)) {
            borrowed = panel->place.shown;
        }
        for (const PanelGauge& named : PanelGaugeFiles(*panel->config)) {
            const std::wstring& gauge = named.file;
            if (std::optional<std::wstring> why = PlainNameProblem(gauge)) {
                Add(FindingKind::GaugeNotLookedFor, folder, gauge, borrowed, *why);
                continue;
            }
            std::vector<GaugeFile> loaded = {{gauge + L".gau", false}, {gauge + L".cab", false}};
            const GaugeFile library{gauge + L".dll", false};
            if (input_.simulator == Simulator::FSX) {
                loaded.push_back(library);
            }
            if (FoundAny(panel->place, loaded)) {
                continue;
            }
            if (FoundAny(panel->place, {{gauge, true}})) {
                CheckXmlGauges(panel->place, folder, borrowed, named);
                continue;
            }
            Add(FoundAny(panel->place, {library}) ? FindingKind::GaugeOnlyAsLibrary : FindingKind::GaugeMissing, folder,
                gauge, borrowed);
        }
    }

    // An XML gauge's folder holds a name.xml for each "folder!name" the panel names; without
    // it the instrument stays blank. Looked for in the folder the simulator finds first: the
    // panel's own, else the simulator's Gauges. One the download brings into Gauges is taken
    // as it comes.
    void CheckXmlGauges(const Place& panel, const std::wstring& folder, const std::wstring& borrowed,
                        const PanelGauge& named) {
        const std::wstring inPanel = path::JoinRelative(panel.folder, named.file);
        const bool own = panel.files->HasFolder(inPanel);
        if (!own && gaugesBrought_.contains(path::CaseKey(named.file))) {
            return;
        }
        for (const std::wstring& name : named.names) {
            const std::wstring xml = name + L".xml";
            if (PlainNameProblem(xml)) {
                continue;  // a path, not a name: the simulator's own rules decide
            }
            const bool there = own ? panel.files->HasFile(path::Join(inPanel, xml)) : InSimulatorGaugeFolder(named.file, xml);
            if (!there) {
                Add(FindingKind::XmlGaugeMissing, folder, named.file + L"!" + name, borrowed);
            }
        }
    }

    // Whether the folder `gaugeFolder` in the simulator's Gauges holds `file`; each listed once.
    bool InSimulatorGaugeFolder(const std::wstring& gaugeFolder, const std::wstring& file) {
        const std::wstring key = path::CaseKey(gaugeFolder);
        auto listed = simulatorGaugeFolders_.find(key);
        if (listed == simulatorGaugeFolders_.end()) {
            std::set<std::wstring> names;
            try {
                ForEachEntry(path::ExtendedFrom(path::Join(path::Join(input_.simulatorRoot, L"Gauges"), gaugeFolder)),
                             L"*", [&](const FolderEntry& entry) {
                                 if (!entry.IsFolder()) {
                                     names.insert(path::CaseKey(entry.name));
                                 }
                                 return true;
                             });
            } catch (const SystemError&) {
                // Unreadable: nothing is said of what it holds.
                return true;
            }
            listed = simulatorGaugeFolders_.emplace(key, std::move(names)).first;
        }
        return listed->second.contains(path::CaseKey(file));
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
    std::map<std::wstring, std::set<std::wstring>> simulatorGaugeFolders_;  // case folded, each listed once
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckAircraftWillFly(const FlyCheckInput& input) { return FlyChecker(input).Run(); }

}  // namespace wingdock
