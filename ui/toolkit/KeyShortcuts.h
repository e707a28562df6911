#pragma once
// Keys that do what a click on a region of a picture window does: the key, its name as a
// tooltip shows it, and the accelerator table the message loop translates keys with
// before anything is dispatched, so a list with the focus never sees them.

#include "engine/base/UniqueHandle.h"

#include <windows.h>

#include <span>
#include <string>

namespace wingdock {

struct Shortcut {
    WORD key = 0;      // a virtual key: 'A' to 'Z', '0' to '9', VK_NUMPAD0 to VK_NUMPAD9, ...
    bool alt = false;  // pressed together with Alt

    bool operator==(const Shortcut&) const = default;
};

// The shortcut as a user reads it: "X", "9", "Alt+I", "Num 9".
std::wstring ShortcutText(const Shortcut& shortcut);

using AcceleratorTable = UniqueHandle<NullHandleTraits<HACCEL, DestroyAcceleratorTable>>;

// A shortcut and the command (WM_COMMAND's id) it sends to the window.
struct ShortcutCommand {
    Shortcut shortcut;
    WORD command;
};

// The accelerator table of `commands`; none (an empty owner) when there are none.
// Throws SystemError if the system can't make it.
AcceleratorTable MakeAcceleratorTable(std::span<const ShortcutCommand> commands);

}  // namespace wingdock
