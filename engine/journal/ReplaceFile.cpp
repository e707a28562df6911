/*
 * Makes the file moves of an install or a removal, each recorded in the WorkJournal just after it
 * succeeds, so an undo finds it. Every new name comes from MakeUnderTemporaryName in the same
 * folder as the path it stands beside. ReplaceKeepingOriginal gives the original a second name, by
 * hard link or by moving it aside, before the new copy takes its place. MoveAside and
 * WriteTemporaryText each record one move or one new file.
 */
#include "engine/journal/ReplaceFile.h"

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/FileOps.h"
#include "engine/files/TemporaryName.h"

#include <optional>
#include <utility>

namespace wingdock {
namespace {

// A function-local static, empty until WhenMoveAsideRetries sets it, so by default a retry runs
// nothing.
std::function<void(const std::wstring&)>& MoveAsideRetryObserver() {
    static std::function<void(const std::wstring&)> observer;
    return observer;
}

}  // namespace

void RequireReplaceable(const std::wstring& destination, const std::wstring& shown) {
    // Asking only for DELETE access while sharing everything fails just when another handle
    // withholds delete sharing; the probe handle closes at the end of this scope.
    const FileHandle probe(CreateFileW(destination.c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       0, nullptr));
    if (!probe) {
        ThrowLastError(L"replace the file", {shown});
    }
}

std::wstring ReplaceKeepingOriginal(WorkJournal& journal, const std::wstring& destination,
                                    const std::wstring& temporary) {
    const std::wstring shown = path::Display(destination);
    RequireReplaceable(destination, shown);
    const std::wstring folder = path::Parent(destination);
    // An empty result, when no hard link could be made, falls through to moving the original aside
    // below.
    if (const auto linked = MakeUnderTemporaryName(folder, TemporaryKind::Original, [&](const std::wstring& original) {
            return CreateHardLinkW(original.c_str(), destination.c_str(), nullptr) != FALSE;
        })) {
        // Recorded before the move, so an undo removes this link even when the move then fails.
        journal.OriginalLinked(*linked);
        // Replace may overwrite the destination because the original stays reachable through the
        // link.
        MovePath(temporary, destination, AtDestination::Replace, L"replace the file", shown);
        journal.Replaced(destination, *linked);
        return *linked;
    }
    // No hard links on this volume: the original moves aside, then the new copy takes its name.
    const auto aside = MakeUnderTemporaryName(folder, TemporaryKind::Original, [&](const std::wstring& original) {
        return MoveFileExW(destination.c_str(), original.c_str(), 0) != FALSE;
    });
    if (!aside) {
        ThrowLastError(L"replace the file", {shown});
    }
    journal.OriginalMovedAside(destination, *aside);
    // MustBeFree holds here because the original has just left this name.
    MovePath(temporary, destination, AtDestination::MustBeFree, L"replace the file", shown);
    return *aside;
}

std::wstring MoveAside(WorkJournal& journal, const std::wstring& path) {
    // Another program listing a folder (a file manager, the simulator reading its aircraft,
    // a virus scanner) holds it against a move for a moment: the move is tried again for
    // about a second before the folder counts as in use.
    constexpr int kAttempts = 20;
    constexpr DWORD kPauseMs = 50;
    std::optional<std::wstring> aside;
    // Up to 20 attempts with 19 pauses of 50 ms between them: about 950 ms of waiting before the
    // last failure is thrown.
    for (int attempt = 1;; ++attempt) {
        aside = MakeUnderTemporaryName(path::Parent(path), TemporaryKind::Work, [&](const std::wstring& name) {
            return MoveFileExW(path.c_str(), name.c_str(), 0) != FALSE;
        });
        if (aside) {
            break;
        }
        // Read straight after the failed attempt, before the observer or Sleep can change the
        // thread's last error.
        const DWORD code = GetLastError();
        if (code != ERROR_SHARING_VIOLATION || attempt == kAttempts) {
            throw ErrorFor(code, L"move aside", {path::Display(path)});
        }
        if (const auto& observer = MoveAsideRetryObserver()) {
            observer(path);
        }
        Sleep(kPauseMs);
    }
    journal.Moved(path, *aside);
    return *aside;
}

std::function<void(const std::wstring& path)> WhenMoveAsideRetries(
    std::function<void(const std::wstring& path)> observer) {
    // Returns the previous observer so that a test can put it back afterwards.
    return std::exchange(MoveAsideRetryObserver(), std::move(observer));
}

std::wstring WriteTemporaryText(WorkJournal& journal, const std::wstring& folder, const std::string& text,
                                const wchar_t* operation) {
    FileHandle handle;
    // CREATE_NEW fails on a name that already exists, so nothing there is overwritten; share mode
    // 0 lets no one else open the file while it is written.
    const auto made = MakeUnderTemporaryName(folder, TemporaryKind::Work, [&](const std::wstring& path) {
        handle = FileHandle(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return handle.Valid();
    });
    if (!made) {
        ThrowLastError(operation, {path::Display(folder)});
    }
    // Recorded before writing, so a failed write still leaves the file for the undo to remove.
    journal.FileCreated(*made);
    DWORD written = 0;
    // A short write counts as a failure too, so a partial record is never returned as complete.
    if (!WriteFile(handle.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        ThrowLastError(L"write the install record", {path::Display(*made)});
    }
    return *made;
}

}  // namespace wingdock
