#include "ui/PackageQuestions.h"
#include "ui/DateText.h"
#include "ui/ListText.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/records/InstallRecord.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

constexpr std::size_t kReplacedNamed = 5;

// "\"a\"", "\"a\" and \"b\"".
std::wstring QuotedListing(const std::vector<std::wstring>& items) {
    std::vector<std::wstring> quoted;
    for (const std::wstring& item : items) {
        quoted.push_back(L"\"" + item + L"\"");
    }
    return Listing(quoted);
}

std::wstring Files(std::size_t count) { return std::to_wstring(count) + (count == 1 ? L" file" : L" files"); }

// "its panel", "its panel and sound"; "its files" when it holds no folder.
std::wstring WhatThePartHolds(const AircraftPart& part) {
    return part.holds.empty() ? L"its files" : L"its " + Listing(part.holds);
}

}  // namespace

std::wstring PackageSummaryText(const AddonPackage& package, const InstallationPlan& plan,
                                const std::vector<ReplacedFrom>& owners, Simulator simulator) {
    const std::wstring simulatorName = SimulatorName(simulator);
    std::wstring text = L"Install this package into " + simulatorName + L"?\n";
    if (!package.otherVersions.empty()) {
        text += L"\nIt holds a version for each simulator: it installs \"" + package.version + L"\" and leaves out " +
                QuotedListing(package.otherVersions) + L".";
    }
    if (!package.aircraft.empty()) {
        text += L"\nAircraft: " + Commas(package.aircraft) + L", into " + AircraftFolder(simulator) + L".";
        if (package.fromOtherSimulator) {
            text += L"\nThe package is laid out for FS2004; FSX flies many FS2004 aircraft, so they go into its " +
                    AircraftFolder(simulator) + L" folder.";
        }
    }
    for (const AircraftPart& part : package.parts) {
        text += L"\nAdded to the aircraft " + part.aircraft + L": " + WhatThePartHolds(part) + L".";
    }
    // The files of each shared folder laid over the simulator's, in the steps' order.
    std::vector<std::pair<std::wstring, std::size_t>> shared;
    for (std::size_t step = 0; step < plan.steps.size(); ++step) {
        if (plan.steps[step].kind == CopyKind::Contents) {
            const std::size_t files = static_cast<std::size_t>(std::count_if(
                plan.files.begin(), plan.files.end(), [&](const PlannedFile& file) { return file.step == step; }));
            shared.emplace_back(path::LastName(path::Display(plan.folders[plan.steps[step].destination].path)), files);
        }
    }
    for (const auto& [folder, files] : shared) {
        text += L"\n" + folder + L": " + Files(files);
    }
    if (!package.leftOut.empty()) {
        text += L"\nLeft out: " + Commas(package.leftOut);
    }
    for (const ReplacedFrom& owner : owners) {
        text +=
            L"\nReplaces " + owner.path + L" from " + owner.addon + L" (installed " + ShortDate(owner.installed) + L")";
    }
    std::vector<std::wstring> replaced;
    for (const PlannedFile& file : plan.files) {
        if (!file.Replaces()) {
            continue;  // most files of a big package are new: no path to build for them
        }
        std::wstring underRoot = RelativeToRoot(plan, file.destination);
        const bool owned = std::any_of(owners.begin(), owners.end(), [&](const ReplacedFrom& owner) {
            return path::SameIgnoringCase(owner.path, underRoot);
        });
        if (!owned) {
            replaced.push_back(std::move(underRoot));
        }
    }
    if (!replaced.empty()) {
        text += L"\nReplaces " + Files(replaced.size()) + (owners.empty() ? L"" : L" more") +
                L" already in the simulator: ";
        const std::size_t named = std::min(replaced.size(), kReplacedNamed);
        text +=
            Commas(std::vector<std::wstring>(replaced.begin(), replaced.begin() + static_cast<std::ptrdiff_t>(named)));
        text += replaced.size() > named ? L" and " + std::to_wstring(replaced.size() - named) + L" more" : L"";
    }
    return text;
}

std::wstring ReplacedFromNote(const std::vector<ReplacedFrom>& owners) {
    if (owners.empty()) {
        return {};
    }
    std::vector<std::wstring> addons;
    for (const ReplacedFrom& owner : owners) {
        if (std::find(addons.begin(), addons.end(), owner.addon) == addons.end()) {
            addons.push_back(owner.addon);
        }
    }
    return std::to_wstring(owners.size()) + L" replaced from " + Commas(addons);
}

std::wstring PackageOfferText(const std::wstring& aircraft, const std::wstring& summary) {
    return L"The aircraft folder \"" + aircraft +
           L"\" is part of a package that also holds what the aircraft needs beside it.\n\n"
           L"Yes installs the whole package, No installs the aircraft folder alone, Cancel installs nothing.\n\n" +
           summary;
}

std::wstring MadeForFsxText(const std::wstring& addon, const AddonPackage& package) {
    if (package.version.empty() && !package.otherVersions.empty()) {
        return L"This add-on is made for FSX: \"" + addon + L"\" holds only a version for FSX, \"" +
               package.otherVersions.front() +
               L"\", and FS2004 does not fly FSX's aircraft. Nothing was installed.\n\n"
               L"Install it into FSX instead: click the banner to go back, then choose FSX.";
    }
    return L"This add-on is made for FSX: \"" + addon +
           L"\" is laid out in FSX's folders (SimObjects), which FS2004 does not have. Nothing was installed.\n\n"
           L"Install it into FSX instead: click the banner to go back, then choose FSX.";
}

std::wstring PartOfMissingAircraftText(const AircraftPart& part) {
    return L"This is a part of the aircraft " + part.aircraft + L" (" + WhatThePartHolds(part) +
           L"), which is not installed in this simulator. Install the aircraft first.\n\nNothing was installed.";
}

}  // namespace wingdock
