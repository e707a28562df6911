#pragma once
// Probing a window of another process from a thread of the benchmark's own: an empty
// message every 2 ms, each timed from its sending to its answer, so the longest time the
// window's thread went without answering can be told for any stretch afterwards. And
// where the benchmarks find that window's controls and what its folder lists show.

#include <windows.h>

#include "support/LayoutPoints.h"
#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Layout.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace wingdock::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Sends a window of another process an empty message every 2 ms from a thread of its
// own and keeps when each was sent and when it was answered.
class WindowProber {
public:
    explicit WindowProber(HWND window) : thread_([this, window] { Run(window); }) {}
    ~WindowProber() {
        stop_ = true;
        thread_.join();
    }
    WindowProber(const WindowProber&) = delete;
    WindowProber& operator=(const WindowProber&) = delete;

    struct Gap {
        double milliseconds = 0;  // how long a probe went unanswered within the stretch
        double endedAfter = 0;    // how many ms after the stretch's start it was answered
    };
    // The times within [from, to] that the window left a probe unanswered, longest first
    // (none when no probe was answered in it).
    std::vector<Gap> Gaps(Clock::time_point from, Clock::time_point to) const {
        const std::lock_guard lock(mutex_);
        std::vector<Gap> gaps;
        for (const Probe& probe : probes_) {
            const Clock::time_point start = std::max(probe.sent, from);
            const Clock::time_point end = std::min(probe.answered, to);
            if (end > start) {
                gaps.push_back({Milliseconds(end - start), Milliseconds(end - from)});
            }
        }
        std::sort(gaps.begin(), gaps.end(),
                  [](const Gap& one, const Gap& other) { return one.milliseconds > other.milliseconds; });
        return gaps;
    }
    double LongestGap(Clock::time_point from, Clock::time_point to) const {
        const std::vector<Gap> gaps = Gaps(from, to);
        return gaps.empty() ? 0.0 : gaps.front().milliseconds;
    }
    // How many probes were sent from `from` on and answered by `to`.
    std::size_t Answered(Clock::time_point from, Clock::time_point to = Clock::time_point::max()) const {
        const std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(probes_.begin(), probes_.end(), [&](const Probe& probe) {
            return probe.sent >= from && probe.answered <= to;
        }));
    }

private:
    struct Probe {
        Clock::time_point sent;
        Clock::time_point answered;
    };

    void Run(HWND window) {
        while (!stop_.load()) {
            const Clock::time_point sent = Clock::now();
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
            const Clock::time_point answered = Clock::now();
            {
                const std::lock_guard lock(mutex_);
                probes_.push_back({sent, answered});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    mutable std::mutex mutex_;
    std::vector<Probe> probes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;  // last: it starts at once and uses everything above
};

// Where `layout` puts control `name` in `window`, scaled for the window's DPI; an empty
// rectangle when the layout has no such control.
inline Rect BoundsIn(HWND window, std::span<const ControlLayout> layout, std::wstring_view name) {
    const ControlLayout* control = test::FindControl(layout, name);
    return control != nullptr ? DpiScale(WindowDpi(window))(control->bounds) : Rect{};
}

// The screen point in the middle of control `name` of `layout`.
inline POINT ScreenPointOfControl(HWND window, std::span<const ControlLayout> layout, std::wstring_view name) {
    const POINT middle = test::MiddleOf(BoundsIn(window, layout, name));
    return test::ScreenPointOf(window, middle.x, middle.y);
}

// The text of line `index` of a list box of another process; empty when there is none.
inline std::wstring LineText(HWND list, LRESULT index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (index < 0 || length < 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// The highlighted line of a folder list of another process: the folder it has open.
inline std::wstring HighlightedLine(HWND list) { return LineText(list, SendMessageW(list, LB_GETCURSEL, 0, 0)); }

}  // namespace wingdock::bench
