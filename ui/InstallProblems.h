#pragma once
// What an install window tells the user when it cannot do what was asked.

#include "engine/base/SystemError.h"
#include "engine/journal/Work.h"
#include "engine/simulator/Simulator.h"

#include <string>
#include <vector>

namespace wingdock {

// An install or a removal that failed or was stopped with `error`: that the add-on was not
// installed (or removed), whether the simulator's folders are as they were (or which files
// could not be put back), the error's own text, and what to do about its cause (a file in
// use, no right to write, a read-only file, a damaged archive, or a wrong folder).
std::wstring WorkFailedText(const SystemError& error, Work work);

// Whether `error` is Windows refusing Wingdock the right to write (the cause, for an install
// or a removal, that a restart as administrator mends).
bool RestartAsAdministratorHelps(const SystemError& error);

// What WorkFailedText says about such an error, offering the restart instead of the advice
// to do it by hand: a question, Yes for the restart.
std::wstring RestartAsAdministratorQuestion(const SystemError& error, Work work);

// The restart as administrator could not start the program (`error`).
std::wstring RestartFailedText(const SystemError& error);

// A zip archive that can't be browsed: `error` with what to do about its fault after it
// (`error` itself when it is no archive's).
SystemError ArchiveListingError(const SystemError& error);

// What the user should do next about `error`, by its cause, to install or to remove again.
std::wstring AdviceFor(const SystemError& error, Work work);

// True for an install the user stopped whose undo put everything back.
bool WorkWasStoppedCleanly(const SystemError& error);

// The question a close during an install or a removal asks.
std::wstring StopQuestionText(Work work);

// A drive chosen in the add-on drive list (`driveText`, e.g. "x:") that could not be opened.
std::wstring DriveNotReadyText(const std::wstring& driveText, const SystemError& error);

// INSTALL with an add-on folder `openFolder` that is neither an aircraft's folder for
// `simulator` nor a package. `found`: the folders inside it that hold the configuration
// file (relative to it, the likeliest first).
std::wstring NoAircraftConfigText(const std::wstring& openFolder, const std::vector<std::wstring>& found,
                                  Simulator simulator);

}  // namespace wingdock
