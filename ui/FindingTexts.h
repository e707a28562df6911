#pragma once
// What the windows say about the check's findings: each in a sentence, and the list a
// question shows, where more than a few findings of one kind in one aircraft are told in
// one line ("Comet 4 lacks 114 folders its aircraft.cfg names: texture.AAW, texture.BER,
// texture.CAL and 111 more").

#include <string>
#include <vector>

#include "engine/aircraft/Finding.h"

namespace wingdock {

// The finding in a sentence, without a full stop ("Comet 4's [fltsim.2] has no title, so
// the simulator can't list it").
std::wstring FindingText(const Finding& finding);

// How many findings of one kind in one aircraft a question names one by one; more are
// summed up in one line naming the first few.
inline constexpr std::size_t kFindingsNamed = 3;

// The lines a question shows for `findings`, in their order, each kind of each aircraft
// summed up where it has more than kFindingsNamed.
std::vector<std::wstring> FindingLines(const std::vector<Finding>& findings);

}  // namespace wingdock
