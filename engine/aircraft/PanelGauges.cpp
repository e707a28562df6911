/*
 * Reads from a panel-style configuration document the gauge files its panel windows and virtual
 * cockpits name, and the folder its [fltsim] alias gives. PanelGaugeFiles walks every section
 * whose name starts with "window" or "vcockpit", keeps only keys of the form "gauge" plus digits,
 * and splits each decoded value at its first comma and first '!'. Two lookup tables keyed by
 * case-folded text keep each file once and each name once per file, while `files` keeps the order
 * of first mention.
 */
#include "engine/aircraft/PanelGauges.h"

#include <map>
#include <set>
#include <utility>
#include <string_view>

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

// Only spaces and tabs are cut from both ends; a value of blanks alone gives an empty string,
// which the callers treat as nothing named.
std::wstring Trimmed(std::wstring_view text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) {
        return {};
    }
    return std::wstring(text.substr(first, text.find_last_not_of(L" \t") - first + 1));
}

// Names and keys of configuration files are ASCII; `start` is lower case.
bool StartsWithAscii(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Only `text` is lowered, and only A to Z, so a `start` with any upper-case letter never
        // matches.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != start[i]) {
            return false;
        }
    }
    return true;
}

bool HoldsGauges(std::string_view section) {
    return StartsWithAscii(section, "window") || StartsWithAscii(section, "vcockpit");
}

// "gauge" followed by its number.
bool IsGaugeKey(std::string_view key) {
    constexpr std::string_view kGauge = "gauge";
    // At least one character must follow "gauge" and all of them must be digits: "Gauge07" passes,
    // "gauge" and "gauge_a" do not.
    return key.size() > kGauge.size() && StartsWithAscii(key, kGauge) &&
           key.substr(kGauge.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::vector<PanelGauge> PanelGaugeFiles(const CfgDocument& panel) {
    std::vector<PanelGauge> files;
    std::map<std::wstring, std::size_t> seen;          // case-folded file: its place in `files`
    // Keyed by the file's place and the name, so one gauge name under two different files is kept
    // for both.
    std::set<std::pair<std::size_t, std::wstring>> named;  // a file's gauges, case folded
    for (const CfgSection& section : panel.Sections()) {
        if (!HoldsGauges(section.name)) {
            continue;
        }
        for (const CfgKey& key : section.keys) {
            if (!IsGaugeKey(key.name)) {
                continue;
            }
            const std::wstring value = panel.Decode(key.value);
            // Only the part before the first comma names the gauge: "dh_radio!radio, 10, 20" gives
            // "dh_radio!radio".
            const std::wstring_view gauge = std::wstring_view(value).substr(0, value.find(L','));
            const std::size_t bang = gauge.find(L'!');
            // With no '!', the substring up to npos keeps the whole text as the file name.
            std::wstring file = Trimmed(gauge.substr(0, bang));
            if (file.empty()) {
                continue;
            }
            // For a repeat ("RADIO" after "radio") emplace returns the first entry's place, so its
            // names go to the file named first.
            const auto [at, added] = seen.emplace(path::CaseKey(file), files.size());
            if (added) {
                files.push_back({std::move(file), {}});
            }
            std::wstring name = bang == std::wstring_view::npos ? std::wstring() : Trimmed(gauge.substr(bang + 1));
            if (!name.empty() && named.emplace(at->second, path::CaseKey(name)).second) {
                files[at->second].names.push_back(std::move(name));
            }
        }
    }
    return files;
}

// A missing section or key gives nothing; an alias= that is present but blank gives an empty
// string instead.
std::optional<std::wstring> AliasOf(const CfgDocument& document) {
    const CfgSection* fltsim = document.Find("fltsim");
    if (fltsim == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::string> alias = fltsim->Get("alias");
    if (!alias) {
        return std::nullopt;
    }
    return Trimmed(document.Decode(*alias));
}

}  // namespace wingdock
