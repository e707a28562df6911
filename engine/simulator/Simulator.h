#pragma once
// Which of the two simulators a window, profile or recorded root is for.

namespace wingdock {

enum class Simulator { FS2004, FSX };

}  // namespace wingdock
