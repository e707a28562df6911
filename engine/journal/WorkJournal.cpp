#include "engine/journal/WorkJournal.h"

#include <windows.h>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/FileOps.h"

namespace wingdock {

void WorkJournal::Record(Action action, const std::wstring& path, const std::wstring& other) {
    const std::lock_guard lock(mutex_);
    entries_.push_back({action, path, other});
}

void WorkJournal::FolderCreated(const std::wstring& path) { Record(Action::FolderCreated, path); }
void WorkJournal::FileCreated(const std::wstring& path) { Record(Action::FileCreated, path); }
void WorkJournal::TemporaryWritten(const std::wstring& path) { Record(Action::TemporaryWritten, path); }
void WorkJournal::OriginalLinked(const std::wstring& original) { Record(Action::OriginalLinked, original); }

void WorkJournal::OriginalMovedAside(const std::wstring& path, const std::wstring& original) {
    Record(Action::OriginalMovedAside, path, original);
}

void WorkJournal::Replaced(const std::wstring& path, const std::wstring& original) {
    Record(Action::Replaced, path, original);
}

void WorkJournal::Moved(const std::wstring& from, const std::wstring& to) { Record(Action::Moved, to, from); }

void WorkJournal::UndoEntry(const Entry& entry, UndoFailure& failure) {
    failure.path = path::Display(entry.path);
    switch (entry.action) {
    case Action::FolderCreated:
    case Action::FileCreated:
    case Action::TemporaryWritten:
        // Gone already when it was put in place, or moved back to this name by an entry undone before.
        RemoveTree(entry.path);
        return;
    case Action::OriginalLinked:
        // The file itself still holds the original: this second name can go.
        RemoveFile(entry.path);
        return;
    case Action::OriginalMovedAside:
    case Action::Replaced:
        // The original takes its name back, and the new copy under that name goes with it.
        failure.original = path::Display(entry.other);
        MovePath(entry.other, entry.path, AtDestination::Replace, L"put back", failure.path);
        return;
    case Action::Moved:
        // Back where it was (a new folder to its temporary name, removed with that name's entry).
        MovePath(entry.path, entry.other, AtDestination::MustBeFree, L"move back", failure.path);
        return;
    }
}

std::vector<UndoFailure> WorkJournal::Undo() {
    std::vector<Entry> entries;
    {
        const std::lock_guard lock(mutex_);
        entries.swap(entries_);
    }
    std::vector<UndoFailure> failures;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        UndoFailure failure;
        try {
            UndoEntry(*entry, failure);
        } catch (const SystemError& error) {
            failure.reason = error.Reason();
            failures.push_back(std::move(failure));
        }
    }
    return failures;
}

void WorkJournal::Forget() noexcept {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace wingdock
