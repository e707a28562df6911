#pragma once
// Real mouse and keyboard input (SendInput) at screen positions, as a user's would arrive.
// Plain Win32: shared by the window tests and the screenshot tool.

#include "support/Waiting.h"

#include <windows.h>

#include <vector>

namespace wingdock::test {

// A real mouse event at a screen position: a move there, plus `buttons` (none for a plain move).
inline void SendMouseAt(POINT screen, DWORD buttons) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The middle of the pixel, so both 65535- and 65536-based scalings land on it.
    input.mi.dx = static_cast<LONG>((2LL * screen.x + 1) * 65535 / (2LL * width));
    input.mi.dy = static_cast<LONG>((2LL * screen.y + 1) * 65535 / (2LL * height));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &input, sizeof input);
}

// Moves the real mouse pointer to a screen position, as a user's mouse would.
inline bool MoveMouseTo(POINT screen) {
    SendMouseAt(screen, 0);
    return PumpUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
}

// Turns the real mouse wheel `notches` notches (towards the user when negative) with the
// pointer at `screen`.
inline void TurnWheelAt(POINT screen, int notches) {
    MoveMouseTo(screen);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &input, sizeof input);
}

enum class Button { Left, Right };

// Presses or releases a button with the pointer at `screen`. The position travels with
// the button: under Wine a program may still be reporting where the X pointer was a
// moment ago, which would otherwise move the press or release somewhere else.
inline void SendButton(Button button, bool down, POINT screen) {
    DWORD flags = 0;
    if (button == Button::Left) {
        flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    } else {
        flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    }
    SendMouseAt(screen, flags);
}

// A click with the real mouse at a screen position.
inline void ClickAt(POINT screen, Button button = Button::Left) {
    MoveMouseTo(screen);
    SendButton(button, true, screen);
    SendButton(button, false, screen);
}

inline void DoubleClickAt(POINT screen) {
    MoveMouseTo(screen);
    for (int i = 0; i < 2; ++i) {
        SendButton(Button::Left, true, screen);
        SendButton(Button::Left, false, screen);
    }
}

// A key press and release with the real keyboard while `held` (VK_SHIFT, or VK_MENU for
// Alt) is held down around it; 0 holds nothing.
inline void PressKeyHolding(WORD held, WORD key) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (held != 0) {
        add(held, false);
    }
    add(key, false);
    add(key, true);
    if (held != 0) {
        add(held, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key press and release with the real keyboard; `shift` holds Shift around it.
inline void PressKey(WORD key, bool shift = false) { PressKeyHolding(shift ? VK_SHIFT : 0, key); }

// Alt and a key together, as a window's Alt+letter shortcut is pressed.
inline void PressAltKey(WORD key) { PressKeyHolding(VK_MENU, key); }

}  // namespace wingdock::test
