#pragma once
// What Wingdock is started with, read once from its command line:
//   Wingdock.exe <folder-or-zip>
//       the first install window opened starts its add-on list there (dropping a folder or
//       .zip on the program's icon, or "Open with", starts it so; of several, the first);
//   Wingdock.exe --simulator fsx|fs2004 [--root <folder>] [--addon <folder-or-zip>]
//       opens that simulator's window straight away, its root list at the folder and its
//       add-on list at the add-on. A restart as administrator comes back this way.

#include "engine/simulator/Simulator.h"

#include <optional>
#include <span>
#include <string>

namespace wingdock {

struct StartArguments {
    std::optional<Simulator> simulator{};  // the window to open first; the intro when none
    std::wstring root{};                   // empty when none is given
    std::wstring addon{};                  // empty when none is given

    bool operator==(const StartArguments&) const = default;
};

// The arguments, or why they can't be understood (the arguments are then empty: the
// program starts as it would with none).
struct ParsedStart {
    StartArguments arguments{};
    std::wstring problem{};  // empty when they are understood

    bool operator==(const ParsedStart&) const = default;
};

// Reads `arguments`, those after the program's own name, as they are (paths not made
// absolute). Option names and simulator names are read in any letter case.
ParsedStart ParseStartArguments(std::span<const std::wstring> arguments);

// The arguments, each quoted, that start Wingdock with `arguments` (what follows the
// program's name on its command line); empty for none.
std::wstring StartParameters(const StartArguments& arguments);

// Splits `commandLine` as CommandLineToArgvW does and reads what follows the program's
// name, with the paths made absolute against the current folder.
ParsedStart ReadStartArguments(const wchar_t* commandLine);

// The message for arguments that can't be understood: `problem`, that the program starts
// as without them, and the two forms it understands.
std::wstring StartProblemText(const std::wstring& problem);

}  // namespace wingdock
