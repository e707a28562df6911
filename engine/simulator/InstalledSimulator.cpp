#include "engine/simulator/InstalledSimulator.h"

#include <windows.h>

#include <span>
#include <string_view>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/RegistryText.h"
#include "engine/base/SystemError.h"
#include "engine/simulator/SimulatorFolders.h"

namespace wingdock {
namespace {

// One registry value in which a simulator's setup records its root folder.
struct RecordedFolder {
    const wchar_t* key;
    const wchar_t* value;
};

// FSX: the boxed edition's machine-wide and per-user values, then the Steam edition's
// per-user value and the value its Dovetail Games setup writes.
constexpr RecordedFolder kFsxRecords[] = {
    {L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", L"SetupPath"},
    {L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", L"AppPath"},
    {L"Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", L"AppPath"},
    {L"Software\\Dovetail Games\\FSX\\10.0", L"Install_Path"},
};

constexpr RecordedFolder kFs2004Records[] = {
    {L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", L"EXE Path"},
};

struct RegistryView {
    HKEY root;
    REGSAM view;
};

// HKLM\Software has a 32-bit and a 64-bit view; HKCU\Software is shared by both.
const RegistryView kViews[] = {
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY},
    {HKEY_CURRENT_USER, 0},
};

// The recorded text as a full root path, when it names a folder holding the aircraft folder.
std::optional<std::wstring> RootFrom(const std::wstring& recorded, Simulator simulator) {
    // A value relative to the current folder or drive names no place of its own.
    if (!path::IsAbsolute(recorded)) {
        return std::nullopt;
    }
    std::wstring root;
    try {
        root = path::Full(recorded);
    } catch (const SystemError&) {
        return std::nullopt;
    }
    if (!IsFolderAt(path::Extended(path::Join(root, AircraftFolder(simulator))))) {
        return std::nullopt;
    }
    return root;
}

}  // namespace

std::optional<std::wstring> FindInstalledSimulator(Simulator simulator) {
    const bool fsx = simulator == Simulator::FSX;
    const std::span<const RecordedFolder> records =
        fsx ? std::span<const RecordedFolder>(kFsxRecords) : std::span<const RecordedFolder>(kFs2004Records);
    for (const RegistryView& view : kViews) {
        for (const RecordedFolder& record : records) {
            const std::optional<std::wstring> recorded =
                registry::ReadText(view.root, view.view, record.key, record.value);
            if (!recorded) {
                continue;
            }
            if (std::optional<std::wstring> root = RootFrom(*recorded, simulator)) {
                return root;
            }
        }
    }
    return std::nullopt;
}

}  // namespace wingdock
