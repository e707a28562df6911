#pragma once
// What the screenshots show besides Wingdock itself, made the same in every prefix they are
// taken in: the two simulators as their own setups leave them, and the font the lists use.

namespace wingdock::screenshot {

// Where both setups install by default, and the folder the screenshots start Wingdock in, so
// the add-on list shows it.
inline constexpr wchar_t kMicrosoftGames[] = L"C:\\Program Files (x86)\\Microsoft Games";

// Lays out "Flight Simulator 9" and "Microsoft Flight Simulator X" in kMicrosoftGames with
// their stock folders, records each root in the registry as its setup does, and has the
// dialog font drawn with DejaVu Sans. Throws std::runtime_error saying what could not be made.
void PrepareScreenshotPrefix();

}  // namespace wingdock::screenshot
