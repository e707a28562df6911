#include "ui/FindingTexts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/PathText.h"
#include "engine/simulator/Simulator.h"
#include "ui/ListText.h"

namespace wingdock {
namespace {

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// "Comet 4's panel\panel.cfg", or "Comet 4's panel borrows Comet 1\panel, whose panel.cfg"
// for a file of a folder borrowed through an alias (`borrower` the folder that borrows it).
std::wstring ConfigSubject(const Finding& finding) {
    const std::wstring owner = finding.aircraft + L"'s ";
    if (finding.detail.empty()) {
        return owner + path::JoinRelative(finding.where, finding.name);
    }
    return owner + finding.detail + L" borrows " + finding.where + L", whose " + finding.name;
}

// "Comet 4's panel", and whence it is borrowed.
std::wstring PanelSubject(const Finding& finding) {
    std::wstring subject = finding.aircraft + L"'s " + finding.where;
    if (!finding.detail.empty()) {
        subject += L" (borrowed from " + finding.detail + L")";
    }
    return subject;
}

// How a summing-up line names each finding it names.
enum class Named { Name, QuotedName, Where };

// What a summing-up line says of several findings of one kind in one aircraft: the aircraft,
// `before`, the number, `after` ("Comet 4 lacks 115 folders its aircraft.cfg names").
struct Summary {
    FindingKind kind;
    const wchar_t* before;
    const wchar_t* after;
    Named named;
};

// The kinds summed up when there are many; the others are told one by one however many.
constexpr Summary kSummaries[] = {
    {FindingKind::MissingFolder, L" lacks ", L" folders its aircraft.cfg names", Named::Name},
    {FindingKind::NoTitle, L" has ", L" variations with no title, which the simulator can't list", Named::Where},
    {FindingKind::TitleRepeated, L" has ",
     L" variations whose title an earlier one has; the simulator needs each title once", Named::QuotedName},
    {FindingKind::TitleElsewhere, L" has ",
     L" titles that another aircraft in the simulator has already; the simulator needs each title once",
     Named::QuotedName},
    {FindingKind::NoFlightModel, L" lacks ", L" flight models its aircraft.cfg names", Named::Name},
    {FindingKind::MissingModel, L" lacks ", L" models its model.cfg files name", Named::Name},
    {FindingKind::GaugeMissing, L"'s panels need ", L" gauges that neither the download nor the simulator's Gauges has",
     Named::Name},
};

const Summary* SummaryOf(FindingKind kind) {
    const auto found = std::find_if(std::begin(kSummaries), std::end(kSummaries),
                                    [kind](const Summary& summary) { return summary.kind == kind; });
    return found == std::end(kSummaries) ? nullptr : found;
}

std::wstring NamedBy(Named named, const Finding& finding) {
    switch (named) {
    case Named::Name:
        return finding.name;
    case Named::QuotedName:
        return Quoted(finding.name);
    case Named::Where:
        return finding.where;
    }
    return finding.name;
}

}  // namespace

std::wstring FindingText(const Finding& f) {
    const std::wstring owner = f.aircraft + L"'s ";
    switch (f.kind) {
    case FindingKind::NoVariations:
        return owner + L"aircraft.cfg has no [fltsim.0] section, so the simulator lists none of it";
    case FindingKind::NumberingGap:
        return owner + L"variations stop at the missing " + f.where + L": the simulator won't see " + f.name +
               L" and after";
    case FindingKind::NoTitle:
        return owner + f.where + L" has no title, so the simulator can't list it";
    case FindingKind::TitleRepeated:
        return owner + f.where + L" has the same title as " + f.detail + L", " + Quoted(f.name) +
               L"; the simulator needs each title once";
    case FindingKind::TitleElsewhere:
        return owner + f.where + L" has the title " + Quoted(f.name) +
               L", which another aircraft in the simulator has already; the simulator needs each title once";
    case FindingKind::SimNotLookedFor:
        return owner + L"aircraft.cfg has sim=" + f.name + L", which was not looked for: the path " + Quoted(f.name) +
               L" " + f.reason;
    case FindingKind::NoFlightModel:
        return f.aircraft + L" has no flight model " + f.name + L", which its aircraft.cfg names (sim=" + f.detail +
               L")";
    case FindingKind::KeyNotFollowed:
        return owner + L"aircraft.cfg has " + f.detail + L", which was not followed: the path " + Quoted(f.name) + L" " +
               f.reason;
    case FindingKind::FolderNotFollowed:
        return owner + L"aircraft.cfg has " + f.detail + L", which was not followed: the folder " + Quoted(f.name) +
               L" " + f.reason;
    case FindingKind::MissingFolder:
        return f.aircraft + L" has no folder " + f.name + L", which its aircraft.cfg names (" + f.detail + L")";
    case FindingKind::ConfigTooLarge:
        return ConfigSubject(f) + L" can't be read: it is larger than a configuration file can be";
    case FindingKind::ConfigUnreadable:
        return ConfigSubject(f) + L" can't be read: it " + f.reason;
    case FindingKind::NoModel:
        return owner + f.where + L" holds neither a model.cfg nor a .mdl model, so the simulator shows nothing";
    case FindingKind::NoNormalModel:
        return owner + path::Join(f.where, L"model.cfg") + L" names no model (normal=), so the simulator shows nothing";
    case FindingKind::ModelNotLookedFor:
        return owner + path::Join(f.where, L"model.cfg") + L" has " + f.detail + L", which was not looked for: the path " +
               Quoted(f.name) + L" " + f.reason;
    case FindingKind::MissingModel:
        return owner + path::Join(f.where, L"model.cfg") + L" names the model " + f.name + L" (" + f.detail +
               L"), which " + f.where + L" doesn't hold";
    case FindingKind::ModelForOtherSimulator:
        if (f.detail == L"MDLX") {
            return owner + path::Join(f.where, f.name) +
                   L" is a model made for FSX (MDLX), which FS2004 can't show, so the simulator shows nothing";
        }
        return owner + path::Join(f.where, f.name) + L" is a model made for a simulator later than FSX (" + f.detail +
               L"), which neither FSX nor FS2004 can show, so the simulator shows nothing";
    case FindingKind::AliasNotFollowed:
        return owner + f.where + L" borrows " + Quoted(f.name) + L" (alias= in " + f.detail +
               L"), which was not followed: the path " + Quoted(f.name) + L" " + f.reason;
    case FindingKind::AliasMissing:
        return owner + f.where + L" borrows " + f.name + L" (alias=), which neither the download nor the simulator has";
    case FindingKind::AliasCircle:
        return owner + f.where + L" borrows in a circle (" + f.detail + L"), so the simulator finds none";
    case FindingKind::GaugeNotLookedFor:
        return PanelSubject(f) + L" names the gauge " + Quoted(f.name) + L", which was not looked for: the path " +
               Quoted(f.name) + L" " + f.reason;
    case FindingKind::GaugeMissing:
        return PanelSubject(f) + L" needs the gauge " + f.name + L" (" + f.name +
               L".gau), which neither the download nor the simulator's Gauges has";
    case FindingKind::TextureFallbackMissing:
        return owner + path::Join(f.where, L"texture.cfg") + L" falls back to " + f.name + L" (" + f.detail +
               L"), which neither the aircraft nor the simulator has, so the livery flies with blank parts";
    case FindingKind::XmlGaugeMissing: {
        const std::size_t bang = f.name.find(L'!');
        const std::wstring folder = f.name.substr(0, bang);
        const std::wstring gauge = bang == std::wstring::npos ? std::wstring() : f.name.substr(bang + 1);
        return PanelSubject(f) + L" needs the gauge " + f.name + L", whose folder " + folder + L" holds no " + gauge +
               L".xml, so the instrument stays blank";
    }
    case FindingKind::GaugeOnlyAsLibrary:
        // Only FS2004 leaves a .dll gauge unloaded; FSX loads them.
        return PanelSubject(f) + L" needs the gauge " + f.name + L" (" + f.name + L".gau), which is there only as " +
               f.name + L".dll, and " + std::wstring(SimulatorName(Simulator::FS2004)) + L" does not load .dll gauges";
    }
    return f.aircraft;
}

std::vector<std::wstring> FindingLines(const std::vector<Finding>& findings) {
    // How many findings each kind has in each aircraft.
    std::map<std::pair<FindingKind, std::wstring>, std::vector<const Finding*>> groups;
    for (const Finding& finding : findings) {
        groups[{finding.kind, finding.aircraft}].push_back(&finding);
    }
    std::vector<std::wstring> lines;
    for (const Finding& finding : findings) {
        const std::vector<const Finding*>& group = groups[{finding.kind, finding.aircraft}];
        const Summary* summary = SummaryOf(finding.kind);
        if (summary == nullptr || group.size() <= kFindingsNamed) {
            lines.push_back(FindingText(finding));
            continue;
        }
        if (group.front() != &finding) {
            continue;  // summed up at the first of its kind
        }
        std::vector<std::wstring> named;
        for (std::size_t i = 0; i < kFindingsNamed; ++i) {
            named.push_back(NamedBy(summary->named, *group[i]));
        }
        lines.push_back(finding.aircraft + summary->before + std::to_wstring(group.size()) + summary->after + L": " +
                        Commas(named) + L" and " + std::to_wstring(group.size() - kFindingsNamed) + L" more");
    }
    return lines;
}

}  // namespace wingdock
