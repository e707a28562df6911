#pragma once
// The folders the program was started with (its command line), for the first install
// window opened: its root list opens `root`, its add-on list `addon`. A root comes only
// with the simulator it belongs to, whose window is then the first opened.

#include <string>

namespace wingdock {

struct StartPaths {
    std::wstring root{};   // empty for none
    std::wstring addon{};  // empty for none

    bool Empty() const noexcept { return root.empty() && addon.empty(); }
};

void SetStartPaths(StartPaths paths);

// The paths, handed out once: the first install window takes them, later ones find none.
StartPaths TakeStartPaths();

}  // namespace wingdock
