#include "ui/AircraftTexts.h"

#include "ui/FindingTexts.h"
#include "ui/ListText.h"

namespace wingdock {

std::wstring AircraftTitlesText(const std::wstring& name, const std::vector<std::wstring>& titles) {
    // An aircraft whose one title is its folder's name needs no second mention.
    if (titles.empty() || (titles.size() == 1 && titles.front() == name)) {
        return name;
    }
    if (titles.size() > kTitlesNamed) {
        return name + L": " + std::to_wstring(titles.size()) + L" variations";
    }
    return name + L": " + Commas(titles);
}

std::wstring TitlesLines(const std::vector<AircraftTitles>& aircraft) {
    std::wstring text;
    for (const AircraftTitles& one : aircraft) {
        if (!one.titles.empty()) {
            text += L"\n" + AircraftTitlesText(one.name, one.titles);
        }
    }
    return text;
}

std::wstring FindingsText(const std::vector<Finding>& findings) {
    if (findings.empty()) {
        return {};
    }
    std::wstring text = L"\n\nBefore you install, note what the check found:";
    for (const std::wstring& line : FindingLines(findings)) {
        text += L"\n- " + line;
    }
    return text;
}

std::wstring LiveryQuestionText(const LiveryOffer& livery, Simulator simulator) {
    std::wstring text = L"Add this livery to the aircraft " + livery.aircraft.name + L" in " +
                        SimulatorName(simulator) + L"?\n\nAircraft folder: " + livery.aircraft.folder;
    for (const AddedVariation& added : livery.added) {
        text += L"\nNew variation [fltsim." + std::to_wstring(added.number) + L"]: " + added.title;
    }
    if (livery.madeFromFirst) {
        text += L"\nThe livery came with no entry for aircraft.cfg, so its variation is made from the "
                L"aircraft's first, with its own title and texture.";
    }
    text += L"\nCopied into the aircraft's folder: " + Commas(livery.download.folders);
    if (!livery.download.leftOut.empty()) {
        text += L"\nLeft out: " + Commas(livery.download.leftOut);
    }
    if (!livery.notBrought.empty()) {
        text += L"\nNot added, since the download doesn't bring their texture folders: " + Commas(livery.notBrought);
    }
    return text + FindingsText(livery.findings);
}

std::wstring AircraftWithFindingsText(const AircraftCheck& check, Simulator simulator) {
    return L"Install this aircraft into " + std::wstring(SimulatorName(simulator)) + L"?\n" + TitlesLines(check.titles) +
           FindingsText(check.findings);
}

}  // namespace wingdock
