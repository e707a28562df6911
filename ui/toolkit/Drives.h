#pragma once
// The machine's drives as the drive list shows them: "c: [System]", "d:".

#include <string>
#include <vector>

namespace wingdock {

// The text for one drive: lower-case letter and colon, then the volume label in
// brackets when there is one.
std::wstring DriveText(wchar_t letter, const std::wstring& label);

// The drive letter a drive text (or a path) starts with, in lower case; 0 if none.
wchar_t DriveLetterOf(const std::wstring& text) noexcept;

struct MachineDrive {
    wchar_t letter;      // lower case
    std::wstring label;  // empty when it has none or was not read
};

// All drives of the machine, in letter order. Labels are read only from fixed and RAM
// drives, so an empty card reader or disc drive never makes this wait.
std::vector<MachineDrive> MachineDrives();

// The texts of all drives of the machine, in letter order. Labels are read only from
// fixed and RAM drives, so an empty card reader or disc drive never makes this wait.
std::vector<std::wstring> MachineDriveTexts();

}  // namespace wingdock
