#pragma once
// Helpers for tests of real windows: waiting, real input and reading pixels back (from
// support/, shared with the screenshot tool), layout controls by name, the current folder
// for a scope and stand-ins for the warning box and the fatal-error report.

#include "engine/base/Utf8.h"
#include "resources/WindowPictures.h"
#include "support/Colours.h"
#include "support/LayoutPoints.h"
#include "support/ReadBack.h"
#include "support/RealInput.h"
#include "support/Waiting.h"
#include "ui/ProgramResources.h"
#include "ui/toolkit/ErrorNet.h"
#include "ui/toolkit/MessageDispatch.h"
#include "ui/toolkit/PictureWindow.h"
#include "ui/toolkit/WarningBox.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock::test {

using namespace std::chrono_literals;

// A picture window with a layout and behaviour given by the test.
class TestWindow : public PictureWindow {
public:
    using Step = std::function<void(TestWindow&)>;
    explicit TestWindow(std::span<const ControlLayout> layout, Step connect = {}, Step load = {},
                        std::wstring caption = L"Wingdock test window")
        : PictureWindow(ProgramWindowArt(), std::move(caption), IDP_INTRO, layout),
          connect_(std::move(connect)),
          load_(std::move(load)) {}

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

// The bounds of the control `name` in a layout; a test failure when the layout has none.
inline Rect BoundsOf(std::span<const ControlLayout> layout, std::wstring_view name) {
    if (const ControlLayout* control = FindControl(layout, name)) {
        return control->bounds;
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
    ReplacedHandler<WarningPresenter, SetWarningPresenter> presenter_{[this](HWND owner, const std::wstring& text) {
        warnings_.push_back({owner, text});
    }};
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
