#include "ScreenshotPrefix.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "engine/base/UniqueHandle.h"
#include "engine/base/Utf8.h"
#include "engine/simulator/SimulatorProfile.h"
#include "support/AddonFixture.h"

namespace wingdock::screenshot {
namespace {

// One simulator: its root in Microsoft Games and the registry value its setup writes.
struct StockSimulator {
    const SimulatorProfile& profile;
    const wchar_t* root;
    const wchar_t* key;
    const wchar_t* value;
    // FSX's setup records its root with a trailing backslash, FS2004's without.
    const wchar_t* recordedSuffix;
};

const StockSimulator kStockSimulators[] = {
    {Fs2004Profile, L"Flight Simulator 9", L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", L"EXE Path",
     L""},
    {FsxProfile, L"Microsoft Flight Simulator X", L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
     L"SetupPath", L"\\"},
};

constexpr wchar_t kFontSubstitutes[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
// The lists, the drive list and the link are drawn in the dialog font, "MS Shell Dlg", which
// Wine draws in Tahoma, or in whichever font it falls back to when there is none: Wine's own
// Tahoma, Arial, Liberation Sans, ... as the machine has them. DejaVu Sans comes from the
// project's packages (tools/packages.txt), so every machine draws the same letters.
constexpr const wchar_t* kDialogFaces[] = {L"MS Shell Dlg", L"MS Shell Dlg 2"};
constexpr wchar_t kPinnedFace[] = L"DejaVu Sans";

// Writes `text` as the REG_SZ value `name` of HKLM\`key` in `view`, creating the key.
void WriteText(REGSAM view, const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    HKEY opened = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &opened, nullptr);
    const RegistryKey owned(opened);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(owned.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("could not write \"" + ToUtf8(text) + "\" as " + ToUtf8(name) + " in HKLM\\" +
                                 ToUtf8(key) + " (error " + std::to_string(status) + ")");
    }
}

void LayOutStockSimulators() {
    for (const StockSimulator& simulator : kStockSimulators) {
        const std::wstring root = std::wstring(kMicrosoftGames) + L"\\" + simulator.root;
        try {
            fixtures::MakeSimulatorRoot(root, simulator.profile);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("could not lay out " + ToUtf8(root) + ": " + error.what());
        }
        // The setups are 32-bit programs: their HKLM\Software values land in the 32-bit view.
        WriteText(KEY_WOW64_32KEY, simulator.key, simulator.value, root + simulator.recordedSuffix);
    }
}

}  // namespace

void PrepareScreenshotPrefix() {
    LayOutStockSimulators();
    // Wine reads the substitutes when a program starts, so Wingdock, started next, sees them.
    for (const wchar_t* face : kDialogFaces) {
        WriteText(0, kFontSubstitutes, face, kPinnedFace);
    }
}

}  // namespace wingdock::screenshot
