#pragma once
// An aircraft.cfg's variations: its [fltsim.N] sections, numbered from 0. The simulators
// list them until the first missing number, and know each by its title, which must be
// unique across the whole simulator. Each names its folders in the aircraft's folder:
// texture=X means "texture.X" (empty: "texture"), and so for model, panel and sound;
// sim=X names the flight model "X.air".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/aircraft/CfgDocument.h"

namespace wingdock {

struct Variation {
    int number = 0;                                  // N of [fltsim.N]
    std::size_t section = 0;                         // index in the document's sections
    std::wstring title;                              // decoded; empty when it has none
    std::wstring sim, model, panel, sound, texture;  // decoded values; empty when absent or empty
    bool hasTexture = false, hasModel = false, hasPanel = false, hasSound = false, hasSim = false;
};

// The folder a variation's key names: "texture" for an empty value, "texture.X" for X.
std::wstring VariationFolder(std::wstring_view kind, std::wstring_view value);

// N of a section named "fltsim.N" (letter case ignored, N a whole number written plainly).
std::optional<int> FltsimNumber(std::string_view sectionName);

// Every [fltsim.N] section, in the order of the file.
std::vector<Variation> Variations(const CfgDocument& document);

// Why the document's variations can't be edited safely: two sections of one number
// ("it has two [fltsim.3] sections"). Nothing when they can.
std::optional<std::wstring> VariationsEditProblem(const CfgDocument& document);

// Why the configuration file `read` from can't be edited safely: it could not be read
// cleanly ("it " and the read's problem), or VariationsEditProblem. Nothing when it can.
std::optional<std::wstring> ConfigEditProblem(const CfgRead& read);

// The number a new variation gets: the first that is missing from 0 on, so the simulator
// reaches it.
int NextVariationNumber(const CfgDocument& document);

// Appends [fltsim.N] with `lines` ("key=value", no line ends) as the next number; returns N.
int AppendVariation(CfgDocument& document, std::span<const std::string> lines);

// Removes the variation titled `title` (letter case ignored) and renumbers each one after
// it by number down by one, so no gap is left. Also removes the blank line AppendVariation
// put before it when it is the last section. False when no variation has that title.
bool RemoveVariationTitled(CfgDocument& document, std::wstring_view title);

}  // namespace wingdock
