#pragma once
// Replacing a file so that its original is never lost, and taking a file away so that it
// can be put back: the moves an install and a removal make, each recorded in the journal.

#include <functional>
#include <string>

#include "engine/journal/WorkJournal.h"

namespace wingdock {

// A program holding the file open without letting it be deleted would stop its
// replacement; found out before the original gets a second name, which that program
// would keep from being removed again as well. Throws SystemError naming `shown`.
void RequireReplaceable(const std::wstring& destination, const std::wstring& shown);

// Puts `replacement` (beside it) in the place of `destination`. The original keeps a
// second name before the new copy takes its first, so it is never lost: with a hard link
// the file's name is never missing either. Returns where the original is kept (a name of
// the temporary pattern beside it). Throws SystemError.
std::wstring ReplaceKeepingOriginal(WorkJournal& journal, const std::wstring& destination,
                                    const std::wstring& replacement);

// Moves `path` aside to a name of the temporary pattern beside it, to be deleted once the
// work has succeeded (or moved back by the undo). Returns the name it moved to. A path
// another program holds for a moment is tried again for about a second.
std::wstring MoveAside(WorkJournal& journal, const std::wstring& path);

// Runs `observer` on the working thread each time MoveAside finds a path held by another
// program and is about to try it again, with that path; empty runs nothing. Returns the
// observer it replaced. Set before the work starts: for a test that must end the hold at
// an exact point of the retries rather than race them.
std::function<void(const std::wstring& path)> WhenMoveAsideRetries(
    std::function<void(const std::wstring& path)> observer);

// Writes `text` to a new file of the temporary pattern in `folder`; returns its path. A
// failure is reported as `operation` on the folder.
std::wstring WriteTemporaryText(WorkJournal& journal, const std::wstring& folder, const std::string& text,
                                const wchar_t* operation = L"write the install record in");

}  // namespace wingdock
