/*
 * Reads and edits an aircraft configuration's [fltsim.N] variation sections on top of CfgDocument.
 * FltsimNumber decides which sections count and gives their number. Variations gathers the keys
 * that name each variation's folders, keeping each section's index for later edits. The edit
 * functions go through CfgDocument's AppendSection, RemoveSection and RenameSection, and each of
 * those rebuilds the document's sections.
 */
#include "engine/aircraft/AircraftVariations.h"

#include <map>
#include <set>

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

// The prefix is compared letter by letter, lowercased, so section names may use any letter case.
constexpr std::string_view kFltsim = "fltsim.";
// More digits than any aircraft has variations, and few enough for an int.
constexpr std::size_t kMostDigits = 6;

// The decoded value of `key`, and whether the section has the key at all.
void ReadValue(const CfgDocument& document, const CfgSection& section, std::string_view key, std::wstring& value,
               bool& has) {
    // The section's first key with this name, ignoring case, is the one read.
    const std::optional<std::string> bytes = section.Get(key);
    // A key present with an empty value still sets has, so "texture=" names the folder "texture".
    // When the key is absent, value is left untouched.
    has = bytes.has_value();
    if (bytes) {
        value = document.Decode(*bytes);
    }
}

}  // namespace

std::wstring VariationFolder(std::wstring_view kind, std::wstring_view value) {
    std::wstring folder(kind);
    if (!value.empty()) {
        folder += L'.';
        folder += value;
    }
    return folder;
}

std::optional<int> FltsimNumber(std::string_view sectionName) {
    // The name must be longer than the prefix, so "fltsim." alone, with no digits, is rejected
    // here.
    if (sectionName.size() <= kFltsim.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kFltsim.size(); ++i) {
        const char c = sectionName[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kFltsim[i]) {
            return std::nullopt;
        }
    }
    const std::string_view digits = sectionName.substr(kFltsim.size());
    // Written plainly: the simulator asks for "fltsim.1", which "fltsim.01" is not.
    if (digits.size() > kMostDigits || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : digits) {
        // Any character that is not a digit rejects the whole name: "fltsim.1a" gives nothing.
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

std::vector<Variation> Variations(const CfgDocument& document) {
    std::vector<Variation> variations;
    const std::vector<CfgSection>& sections = document.Sections();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const CfgSection& section = sections[index];
        const std::optional<int> number = FltsimNumber(section.name);
        if (!number) {
            continue;
        }
        Variation variation;
        variation.number = *number;
        // The index into Sections() at the time of reading; it is what RemoveSection takes.
        variation.section = index;
        if (const std::optional<std::string> title = section.Get("title")) {
            variation.title = document.Decode(*title);
        }
        ReadValue(document, section, "sim", variation.sim, variation.hasSim);
        ReadValue(document, section, "model", variation.model, variation.hasModel);
        ReadValue(document, section, "panel", variation.panel, variation.hasPanel);
        ReadValue(document, section, "sound", variation.sound, variation.hasSound);
        ReadValue(document, section, "texture", variation.texture, variation.hasTexture);
        variations.push_back(std::move(variation));
    }
    return variations;
}

std::optional<std::wstring> VariationsEditProblem(const CfgDocument& document) {
    std::set<int> seen;
    for (const CfgSection& section : document.Sections()) {
        const std::optional<int> number = FltsimNumber(section.name);
        // The numbers are compared rather than the names, so "fltsim.3" and "FLTSIM.3" count as
        // two sections of one number.
        if (number && !seen.insert(*number).second) {
            return L"it has two [fltsim." + std::to_wstring(*number) + L"] sections";
        }
    }
    return std::nullopt;
}

std::optional<std::wstring> ConfigEditProblem(const CfgRead& read) {
    if (!read.document) {
        return L"it " + read.problem;
    }
    return VariationsEditProblem(*read.document);
}

int NextVariationNumber(const CfgDocument& document) {
    std::set<int> numbers;
    for (const CfgSection& section : document.Sections()) {
        if (const std::optional<int> number = FltsimNumber(section.name)) {
            numbers.insert(*number);
        }
    }
    int next = 0;
    // This finds the smallest number not in use: {0, 1, 3} gives 2, and a document without
    // variations gives 0.
    while (numbers.contains(next)) {
        ++next;
    }
    return next;
}

int AppendVariation(CfgDocument& document, std::span<const std::string> lines) {
    const int number = NextVariationNumber(document);
    // The new header always spells the prefix in lowercase.
    document.AppendSection(std::string(kFltsim) + std::to_string(number), lines);
    return number;
}

bool RemoveVariationTitled(CfgDocument& document, std::wstring_view title) {
    // removed points into this local copy, so its number stays valid after the document changes
    // below.
    const std::vector<Variation> variations = Variations(document);
    const Variation* removed = nullptr;
    for (const Variation& variation : variations) {
        // The first variation whose title matches ignoring case is removed. An untitled variation
        // matches only an empty title.
        if (path::SameIgnoringCase(variation.title, title)) {
            removed = &variation;
            break;
        }
    }
    if (removed == nullptr) {
        return false;
    }
    document.RemoveSection(removed->section);
    // Renumber by header line, each changing only its number (the section indexes stay).
    std::map<std::size_t, int> renumbered;
    const std::vector<CfgSection>& sections = document.Sections();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const std::optional<int> number = FltsimNumber(sections[index].name);
        // Every section numbered above the removed one moves down by one. Removing 1 from 0, 1, 2,
        // 3 gives 0, 1, 2, and removing 1 from 0, 1, 3 gives 0, 2.
        if (number && *number > removed->number) {
            renumbered[index] = *number - 1;
        }
    }
    // Targets are gathered first, because each RenameSection rebuilds the sections and would
    // invalidate the loop over them. Renaming never adds or drops a section, so the gathered
    // indexes stay right.
    for (const auto& [index, number] : renumbered) {
        const std::string& name = document.Sections()[index].name;
        // The first seven characters keep the prefix in its original letter case; only the number
        // is replaced.
        document.RenameSection(index, name.substr(0, kFltsim.size()) + std::to_string(number));
    }
    return true;
}

}  // namespace wingdock
