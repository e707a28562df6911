#include "ui/toolkit/KeyShortcuts.h"

#include "engine/base/SystemError.h"

#include <vector>

namespace wingdock {
namespace {

std::wstring KeyName(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return std::wstring(1, static_cast<wchar_t>(key));
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        return L"Num " + std::wstring(1, static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0)));
    }
    // Any other key by the keyboard layout's own name for it.
    wchar_t name[64] = {};
    const LONG scanCode = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    if (scanCode != 0 && GetKeyNameTextW(scanCode << 16, name, static_cast<int>(std::size(name))) > 0) {
        return name;
    }
    return L"key " + std::to_wstring(key);
}

}  // namespace

std::wstring ShortcutText(const Shortcut& shortcut) { return (shortcut.alt ? L"Alt+" : L"") + KeyName(shortcut.key); }

AcceleratorTable MakeAcceleratorTable(std::span<const ShortcutCommand> commands) {
    if (commands.empty()) {
        return {};
    }
    std::vector<ACCEL> accelerators;
    for (const ShortcutCommand& command : commands) {
        ACCEL accelerator{};
        accelerator.fVirt = static_cast<BYTE>(FVIRTKEY | (command.shortcut.alt ? FALT : 0));
        accelerator.key = command.shortcut.key;
        accelerator.cmd = command.command;
        accelerators.push_back(accelerator);
    }
    AcceleratorTable table(CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size())));
    if (!table) {
        ThrowLastError(L"make the window's keyboard shortcuts", {});
    }
    return table;
}

}  // namespace wingdock
