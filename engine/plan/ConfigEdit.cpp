/*
 * Reads an aircraft.cfg for editing and appends a livery's variations, turning each problem into
 * an InstallRefusal naming the file. ReadConfigToEdit comes first, since AppendVariations works on
 * the document it returns. AppendVariations checks every existing title against the planned ones,
 * then encodes each planned group of lines and appends that group as the next variation.
 */
#include "engine/plan/ConfigEdit.h"

#include "engine/aircraft/AircraftVariations.h"
#include "engine/base/PathText.h"
#include "engine/journal/InstallCause.h"

namespace wingdock {
namespace {

constexpr const wchar_t* kOperation = L"add the livery to";

[[noreturn]] void Refuse(InstallCause cause, const std::wstring& path, std::wstring why) {
    throw InstallRefusal(cause, kOperation, {path::Display(path)}, std::move(why));
}

}  // namespace

CfgDocument ReadConfigToEdit(const std::wstring& path) {
    CfgRead read = ReadCfgFile(path);
    if (std::optional<std::wstring> problem = ConfigEditProblem(read)) {
        Refuse(InstallCause::AircraftConfig, path, *problem + L", so it was left as it is");
    }
    return std::move(*read.document);
}

std::vector<int> AppendVariations(CfgDocument& document, const PlannedConfigEdit& edit) {
    // Every title is checked before anything is appended, so a TitleTaken refusal leaves the
    // document as it was read.
    for (const Variation& variation : Variations(document)) {
        for (const std::wstring& title : edit.titles) {
            if (path::SameIgnoringCase(variation.title, title)) {
                Refuse(InstallCause::TitleTaken, edit.path, L"it has a variation titled \"" + title + L"\" already");
            }
        }
    }
    std::vector<int> numbers;
    for (const std::vector<std::wstring>& added : edit.added) {
        std::vector<std::string> lines;
        for (const std::wstring& line : added) {
            std::optional<std::string> encoded = document.Encode(line);
            // Lines are encoded one group at a time, so a failure here comes after any earlier
            // groups were already appended to the document.
            if (!encoded) {
                Refuse(InstallCause::AircraftConfig, edit.path,
                       L"its encoding can't hold a character of the line \"" + line + L"\"");
            }
            lines.push_back(std::move(*encoded));
        }
        numbers.push_back(AppendVariation(document, lines));
    }
    return numbers;
}

}  // namespace wingdock
