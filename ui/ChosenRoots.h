#pragma once
// The simulator root folder the user chose in each simulator's window, kept while the
// program runs: leaving a simulator's window and coming back opens its root list at the
// folder chosen before. The one place ui/ keeps a chosen root; while its window is open,
// the root an install uses is the one its root list shows.

#include <string>

#include "engine/simulator/Simulator.h"

namespace wingdock {

class ChosenRoots {
public:
    // The root last chosen for `simulator`; empty while none has been.
    const std::wstring& For(Simulator simulator) const noexcept;
    // Keeps `root` for `simulator` only; the other simulator's stays as it was.
    void Remember(Simulator simulator, std::wstring root);

private:
    std::wstring fsx_;
    std::wstring fs2004_;
};

// The program's one record of chosen roots, alive from start to end and never saved.
ChosenRoots& TheChosenRoots();

}  // namespace wingdock
