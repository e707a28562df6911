#include "engine/aircraft/PanelGauges.h"

#include <set>
#include <string_view>

#include "engine/base/PathText.h"

namespace wingdock {
namespace {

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
    return key.size() > kGauge.size() && StartsWithAscii(key, kGauge) &&
           key.substr(kGauge.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::vector<std::wstring> PanelGaugeFiles(const CfgDocument& panel) {
    std::vector<std::wstring> files;
    std::set<std::wstring> seen;
    for (const CfgSection& section : panel.Sections()) {
        if (!HoldsGauges(section.name)) {
            continue;
        }
        for (const CfgKey& key : section.keys) {
            if (!IsGaugeKey(key.name)) {
                continue;
            }
            const std::wstring value = panel.Decode(key.value);
            std::wstring file = Trimmed(std::wstring_view(value).substr(0, value.find_first_of(L"!,")));
            if (!file.empty() && seen.insert(path::CaseKey(file)).second) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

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
