#pragma once
// The record of what a running install or removal has changed, so that all of it can be
// undone, latest first, when the work fails or is stopped. Paths are
// extended-length. Recording may happen from several threads at once.

#include <mutex>
#include <string>
#include <vector>

#include "engine/journal/WorkError.h"

namespace wingdock {

class WorkJournal {
public:
    // A new folder made under a temporary name, with everything later written into it.
    void FolderCreated(const std::wstring& path);
    // A new file complete under its final name.
    void FileCreated(const std::wstring& path);
    // A new copy complete under a temporary name beside the file it will replace.
    void TemporaryWritten(const std::wstring& path);
    // A second name (a hard link) made for a file about to be replaced: its original.
    void OriginalLinked(const std::wstring& original);
    // A file moved aside to `original` (where hard links cannot be made), before its replacement.
    void OriginalMovedAside(const std::wstring& path, const std::wstring& original);
    // `path` now holds its new copy; its original is kept at `original`.
    void Replaced(const std::wstring& path, const std::wstring& original);
    // A file or folder moved from `from` to `to` (a new folder into place, an original into
    // the install's record, a file aside); undone by moving it back.
    void Moved(const std::wstring& from, const std::wstring& to);

    // Undoes everything recorded, latest first, going on past failures; returns
    // what it could not put back or remove. Afterwards the record is empty.
    std::vector<UndoFailure> Undo();

    // Once the work has succeeded: forgets what was recorded, so nothing is undone.
    void Forget() noexcept;

private:
    enum class Action {
        FolderCreated,
        FileCreated,
        TemporaryWritten,
        OriginalLinked,
        OriginalMovedAside,
        Replaced,
        Moved
    };
    struct Entry {
        Action action;
        std::wstring path;
        std::wstring other;
    };
    void Record(Action action, const std::wstring& path, const std::wstring& other = {});
    // Undoes one entry; throws SystemError when it cannot, with the failure to report in `failure`.
    void UndoEntry(const Entry& entry, UndoFailure& failure);

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace wingdock
