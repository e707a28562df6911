#include "ui/toolkit/Drives.h"

#include <windows.h>

#include <cwctype>

namespace wingdock {

std::wstring DriveText(wchar_t letter, const std::wstring& label) {
    std::wstring text{static_cast<wchar_t>(std::towlower(letter)), L':'};
    if (!label.empty()) {
        text += L" [" + label + L"]";
    }
    return text;
}

wchar_t DriveLetterOf(const std::wstring& text) noexcept {
    if (text.size() < 2 || text[1] != L':') {
        return 0;
    }
    const wchar_t letter = static_cast<wchar_t>(std::towlower(text[0]));
    return letter >= L'a' && letter <= L'z' ? letter : 0;
}

std::vector<MachineDrive> MachineDrives() {
    std::vector<MachineDrive> drives;
    const DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((present & (1u << i)) == 0) {
            continue;
        }
        const wchar_t letter = static_cast<wchar_t>(L'a' + i);
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        std::wstring label;
        const UINT type = GetDriveTypeW(root);
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            wchar_t buffer[MAX_PATH + 1] = {};
            if (GetVolumeInformationW(root, buffer, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) {
                label = buffer;
            }
        }
        drives.push_back({letter, std::move(label)});
    }
    return drives;
}

std::vector<std::wstring> MachineDriveTexts() {
    std::vector<std::wstring> texts;
    for (const MachineDrive& drive : MachineDrives()) {
        texts.push_back(DriveText(drive.letter, drive.label));
    }
    return texts;
}

}  // namespace wingdock
