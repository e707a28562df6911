#pragma once
// Helpers for tests of real windows: waiting for a condition while messages flow, real
// mouse and keyboard input, the current folder for a scope and a stand-in for the fatal-error report.

#include "engine/Utf8.h"
#include "ui/ErrorNet.h"
#include "ui/WarningBox.h"
#include "ui/MessageLoop.h"
#include "ui/PictureWindow.h"
#include "resources/ResourceIds.h"
#include "support/Colours.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock::test {

using namespace std::chrono_literals;

inline POINT ClientToScreenPoint(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

// Dispatches every message already waiting in this thread's queue.
inline void DispatchWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchProgramMessage(message);
    }
}

// Dispatches this thread's messages until `condition` holds or the deadline passes.
// Returns whether the condition held. Waits on the message queue, never a fixed time.
inline bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DispatchWaitingMessages();
        if (condition()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(left, 25)),
                                  QS_ALLINPUT);
    }
}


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

// A key press and release with the real keyboard; `shift` holds Shift around it.
inline void PressKey(WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) {
        add(VK_SHIFT, false);
    }
    add(key, false);
    add(key, true);
    if (shift) {
        add(VK_SHIFT, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A picture window with a layout and behaviour given by the test.
class TestWindow : public PictureWindow {
public:
    using Step = std::function<void(TestWindow&)>;
    explicit TestWindow(std::span<const ControlLayout> layout, Step connect = {}, Step load = {},
                        std::wstring caption = L"Wingdock test window")
        : PictureWindow(std::move(caption), IDP_INTRO, layout), connect_(std::move(connect)), load_(std::move(load)) {}

protected:
    void ConnectEvents() override {
        if (connect_) {
            connect_(*this);
        }
    }
    void OnLoad() override {
        if (load_) {
            load_(*this);
        }
    }

private:
    Step connect_;
    Step load_;
};

// The pixels of a rectangle, read back once.
class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height), bits_(static_cast<size_t>(width) * height) {}
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    COLORREF At(int x, int y) const {
        const DWORD bgra = bits_.at(static_cast<size_t>(y) * width_ + x);
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    DWORD* Data() noexcept { return bits_.data(); }

private:
    int width_;
    int height_;
    std::vector<DWORD> bits_;
};

// Copies `width` x `height` pixels through `draw(memoryDc)` into a 32-bit top-down bitmap.
inline Pixels ReadBack(int width, int height, const std::function<void(HDC)>& draw) {
    Pixels pixels(width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory);
    GdiFlush();
    std::copy_n(static_cast<const DWORD*>(bits), static_cast<size_t>(width) * height, pixels.Data());
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What a window paints in its client area, asked for with PrintWindow.
inline Pixels PrintClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return ReadBack(client.right, client.bottom, [&](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); });
}

// What the screen shows in a window's client area (the window must be uncovered).
inline Pixels ScreenOfClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT origin = ClientToScreenPoint(window, POINT{0, 0});
    return ReadBack(client.right, client.bottom, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// The screen position of a point of a window's client area.
inline POINT ScreenPointOf(HWND window, int x, int y) { return ClientToScreenPoint(window, POINT{x, y}); }

// The middle of a rectangle of the layout, as a client point.
inline POINT MiddleOf(const Rect& rect) { return POINT{rect.left + rect.width / 2, rect.top + rect.height / 2}; }

// The bounds of the control `name` in a layout; a test failure when the layout has none.
inline Rect BoundsOf(std::span<const ControlLayout> layout, std::wstring_view name) {
    for (const ControlLayout& control : layout) {
        if (control.name == name) {
            return control.bounds;
        }
    }
    ADD_FAILURE() << "no control " << ToUtf8(std::wstring(name));
    return {};
}

// A click with the real mouse in the middle of a control of the layout.
inline void ClickControl(HWND window, std::span<const ControlLayout> layout, std::wstring_view name) {
    const POINT middle = MiddleOf(BoundsOf(layout, name));
    ClickAt(ScreenPointOf(window, middle.x, middle.y));
}

// Puts `handler` in place with `Set` for one scope, then puts back the one it replaced.
template <typename Handler, Handler (*Set)(Handler)>
class ReplacedHandler {
public:
    explicit ReplacedHandler(Handler handler) : previous_(Set(std::move(handler))) {}
    ReplacedHandler(const ReplacedHandler&) = delete;
    ReplacedHandler& operator=(const ReplacedHandler&) = delete;
    ~ReplacedHandler() { Set(std::move(previous_)); }

private:
    Handler previous_;
};

// Catches what the error net reports instead of showing the box and ending the process.
class CaughtFatalErrors {
public:
    const std::vector<ErrorReport>& Reports() const noexcept { return reports_; }

private:
    std::vector<ErrorReport> reports_;
    ReplacedHandler<FatalErrorHandler, SetFatalErrorHandler> handler_{
        [this](const ErrorReport& report) { reports_.push_back(report); }};
};

// Collects the warnings shown instead of showing the box.
class CaughtWarnings {
public:
    struct Warning {
        HWND owner;
        std::wstring text;
    };
    const std::vector<Warning>& Warnings() const noexcept { return warnings_; }

private:
    std::vector<Warning> warnings_;
    ReplacedHandler<WarningPresenter, SetWarningPresenter> presenter_{
        [this](HWND owner, const std::wstring& text) { warnings_.push_back({owner, text}); }};
};

// Makes `folder` the process's current folder for one scope.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const std::wstring& folder) {
        wchar_t previous[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, previous);
        previous_ = previous;
        SetCurrentDirectoryW(folder.c_str());
    }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;
    ~CurrentFolderScope() { SetCurrentDirectoryW(previous_.c_str()); }

private:
    std::wstring previous_;
};

}  // namespace wingdock::test
