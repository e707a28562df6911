#pragma once
// What a panel.cfg or sound.cfg asks of other files: the gauge files its panel windows and
// virtual cockpits name, and the folder of another aircraft it borrows instead.

#include <optional>
#include <string>
#include <vector>

#include "engine/aircraft/CfgDocument.h"

namespace wingdock {

// A gauge file a panel names, and the gauges it names in it: "file!name" names the gauge
// `name` in the file (for an XML gauge's folder, its name.xml).
struct PanelGauge {
    std::wstring file;
    std::vector<std::wstring> names;  // each once (letter case ignored); none for "file" alone
};

// The gauge files named by "gaugeNN=file!name, x, y, ..." ("file!name" or "file" alone) in
// the [Window..] and [Vcockpit..] sections, each once (letter case ignored), in the order
// first named.
std::vector<PanelGauge> PanelGaugeFiles(const CfgDocument& panel);

// The folder named by [fltsim] alias= ("Comet 4\panel"), as written; nothing when the file
// borrows none.
std::optional<std::wstring> AliasOf(const CfgDocument& document);

}  // namespace wingdock
