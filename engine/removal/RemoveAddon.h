#pragma once
// Taking a recorded install out of the simulator again, all or nothing, putting back what
// it replaced.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/journal/WorkProgress.h"

namespace wingdock {

// A file the install wrote that holds something else now, so the removal left it as it is.
struct LeftInPlace {
    std::wstring path;            // relative to the simulator's root
    std::wstring laterAddon;      // the recorded add-on that replaced it since; empty when someone else changed it
    std::wstring originalKeptAt;  // where the original it replaced lies now; empty when it replaced none
};

// A variation the install added that the removal could not take out of its aircraft.cfg.
struct SectionLeft {
    std::wstring config;  // the aircraft.cfg, relative to the simulator's root
    std::wstring title;
    std::wstring why;  // what is wrong with the file ("it has two [fltsim.3] sections")
};

struct RemovalResult {
    std::wstring addonName;
    std::size_t filesRemoved = 0;   // added by the install, and taken away
    std::size_t filesRestored = 0;  // replaced by the install, and given their originals back
    std::vector<LeftInPlace> leftInPlace;
    std::size_t sectionsRemoved = 0;  // variations taken out of aircraft.cfg files
    std::vector<SectionLeft> sectionsLeft;
};

// Undoes the install recorded as `recordName` in the root's Wingdock folder:
// - a file the install added is removed, and a file it replaced gets its kept original
//   back, each only while it still holds what the install wrote (size and CRC-32);
// - a file changed since is left as it is and named in the result. When a later recorded
//   install replaced it, that install's record takes over what this one had kept, so that
//   removing it later puts back what was there before both; otherwise the original this
//   install kept goes to "Wingdock\Kept from <record name>";
// - each variation it added to an aircraft.cfg is taken out by its title, and those
//   numbered after it move up one; the rest of the file keeps every byte. A file that
//   can't be read cleanly is left as it is and named in the result;
// - the folders the install created are removed when they are empty;
// - the record and its originals go last.
// Before anything is changed, every place it would change is checked to lie inside the
// root, also once the links on its way are followed (a record is a stranger's input, and
// a damaged one is never removed), and every file to take away to be free (not held
// open, as by the running simulator). A failure or a stop (through `progress`) undoes
// everything and throws WorkError; a refusal before throws SystemError. Everything is
// moved aside under Wingdock's temporary names first, so a removal ended part-way leaves
// no file half-written, and its record stays, so it can be run again.
RemovalResult RemoveAddon(const std::wstring& simulatorRoot, const std::wstring& recordName,
                          WorkProgress* progress = nullptr);

}  // namespace wingdock
