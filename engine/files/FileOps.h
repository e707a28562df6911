#pragma once
// Removing what an install made: its files, and folders with all they hold.
// Paths are extended-length. Every failure throws SystemError.

#include <functional>
#include <string>

namespace wingdock {

// Deletes the file at `path`, read-only or not. Nothing there is no failure.
void RemoveFile(const std::wstring& path);

// Deletes `path` (a file, or a folder with everything in it) if anything is there.
// A link inside is removed itself; what it leads to is never touched. No recursion:
// any depth of nesting is removed.
void RemoveTree(const std::wstring& path);

// Creates `folder` and the folders above it that are missing, outermost first, telling
// `created` of each (to undo it later).
void CreateMissingFolders(const std::wstring& folder, const std::function<void(const std::wstring&)>& created = {});

// What a move does with a file already at its destination.
enum class AtDestination { MustBeFree, Replace };

// Moves `from` to `to`; a file at `to` is replaced only with AtDestination::Replace.
void MovePath(const std::wstring& from, const std::wstring& to, AtDestination atDestination, const wchar_t* operation,
              const std::wstring& shownAs);

}  // namespace wingdock
