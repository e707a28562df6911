// The stage that adds a livery's variations to the aircraft's aircraft.cfg, by lines: the
// user's file keeps every byte it had, and gains the new sections at its end.
#include <windows.h>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/base/PathText.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/plan/RunStages.h"

namespace wingdock {
namespace {

constexpr const wchar_t* kOperation = L"add the livery to";

[[noreturn]] void Refuse(InstallCause cause, const std::wstring& path, std::wstring why) {
    throw InstallRefusal(cause, kOperation, {path::Display(path)}, std::move(why));
}

// The file as it stands now, with the planned variations appended.
std::string EditedText(const PlannedConfigEdit& edit) {
    CfgRead read = ReadCfgFile(edit.path);
    if (!read.document) {
        Refuse(InstallCause::AircraftConfig, edit.path, L"it " + read.problem + L", so it was left as it is");
    }
    CfgDocument& document = *read.document;
    if (std::optional<std::wstring> problem = VariationsEditProblem(document)) {
        Refuse(InstallCause::AircraftConfig, edit.path, *problem + L", so it was left as it is");
    }
    for (const Variation& variation : Variations(document)) {
        for (const std::wstring& title : edit.titles) {
            if (path::SameIgnoringCase(variation.title, title)) {
                Refuse(InstallCause::TitleTaken, edit.path, L"it has a variation titled \"" + title + L"\" already");
            }
        }
    }
    for (const std::vector<std::wstring>& added : edit.added) {
        std::vector<std::string> lines;
        for (const std::wstring& line : added) {
            std::optional<std::string> encoded = document.Encode(line);
            if (!encoded) {
                Refuse(InstallCause::AircraftConfig, edit.path,
                       L"its encoding can't hold a character of the line \"" + line + L"\"");
            }
            lines.push_back(std::move(*encoded));
        }
        AppendVariation(document, lines);
    }
    return document.Text();
}

}  // namespace

void EditConfigs(RunState& run) {
    for (const PlannedConfigEdit& edit : run.plan.configEdits) {
        run.ThrowIfStopped();
        const std::string text = EditedText(edit);
        const std::wstring written = WriteTemporaryText(run.journal, path::Parent(edit.path), text, kOperation);
        run.configOriginals.push_back(ReplaceKeepingOriginal(run.journal, edit.path, written));
    }
}

}  // namespace wingdock
