#pragma once
// What the windows say about aircraft: their titles (what the simulator lists them by),
// the question before a livery goes in, and what the check found.

#include <string>
#include <vector>

#include "engine/install/InstallDecision.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

// "Comet 4: DH Comet 4 BOAC, DH Comet 4 Dan-Air"; "Comet 4: 6 variations" for more than
// kTitlesNamed; the name alone when it has no titles.
inline constexpr std::size_t kTitlesNamed = 3;
std::wstring AircraftTitlesText(const std::wstring& name, const std::vector<std::wstring>& titles);

// Each aircraft that has titles on a line of its own, for a question.
std::wstring TitlesLines(const std::vector<AircraftTitles>& aircraft);

// "\n\nBefore you install, note what the check found:\n- ...\n- ..."; empty when nothing.
// Many findings of one kind are summed up (FindingLines).
std::wstring FindingsText(const std::vector<Finding>& findings);

// The question before a livery goes in: the aircraft, each new title and its number,
// the folders copied, the text files left out, and what the check found.
std::wstring LiveryQuestionText(const LiveryOffer& livery, Simulator simulator);

// The question for an aircraft folder the check found something in (Yes installs it).
std::wstring AircraftWithFindingsText(const AircraftCheck& check, Simulator simulator);

}  // namespace wingdock
