#pragma once
// The two kinds of work that change the simulator's folders and are undone when they fail,
// and how a run of one ended, for their words.

namespace wingdock {

// Installing an add-on or removing one.
enum class Work { Install, Remove };

// How a run of work that was undone ended.
enum class WorkEnding { Failed, Stopped };

}  // namespace wingdock
