/*
 * Builds, reads back and sweeps temporary names made of a prefix, a process id, a dash, a counter
 * and a suffix. TemporaryName takes the current process id and a process-wide atomic counter, and
 * MakeUnderTemporaryName keeps drawing names while its callback reports the name as taken.
 * ParseTemporaryName splits a name back into process id and kind. IsStaleTemporary uses that id to
 * ask whether the owning process has ended or was replaced. RemoveStaleTemporaries lists a folder
 * first and removes what it found afterwards.
 */
#include "engine/files/TemporaryName.h"

#include <atomic>
#include <vector>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/FileOps.h"

namespace wingdock {
namespace {

// ParseTemporaryName matches the prefix and both suffixes ignoring letter case.
constexpr std::wstring_view kPrefix = L"~wingdock-";
constexpr std::wstring_view kWorkSuffix = L".tmp";
constexpr std::wstring_view kOriginalSuffix = L".orig";

// The decimal number at the start of `text`, and what follows it.
std::optional<std::pair<unsigned long long, std::wstring_view>> LeadingNumber(std::wstring_view text) {
    std::size_t digits = 0;
    unsigned long long value = 0;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9') {
        // Stopping before a 20th digit keeps `value` inside unsigned long long: nineteen nines
        // stay below its maximum of about 1.8e19, but twenty digits could overflow.
        if (digits == 19) {
            return std::nullopt;  // longer than any number this pattern gives out
        }
        value = value * 10 + static_cast<unsigned long long>(text[digits] - L'0');
        ++digits;
    }
    // No digit at all, as in "-5" or "", gives nothing rather than zero.
    if (digits == 0) {
        return std::nullopt;
    }
    // For example "123-4" gives {123, "-4"}, which ParseTemporaryName then checks for the dash.
    return std::pair{value, text.substr(digits)};
}

bool StartedAfter(HANDLE process, FILETIME moment) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    // A creation time later than `moment` means the id now belongs to a process started after the
    // file was written; when the times can't be read, this answers false.
    return GetProcessTimes(process, &created, &exited, &kernel, &user) && CompareFileTime(&created, &moment) > 0;
}

}  // namespace

std::wstring TemporaryName(TemporaryKind kind) {
    // Shared by all threads; the post-increment gives each call its own number, starting at 0. For
    // example the first Work name in process 4242 is "~wingdock-4242-0.tmp".
    static std::atomic<unsigned long long> counter{0};
    return std::wstring(kPrefix) + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) +
           std::wstring(kind == TemporaryKind::Work ? kWorkSuffix : kOriginalSuffix);
}

std::optional<std::wstring> MakeUnderTemporaryName(const std::wstring& folder, TemporaryKind kind,
                                                   const std::function<bool(const std::wstring& path)>& make) {
    // At most 100 names are tried, each with a fresh counter value.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring path = path::Join(folder, TemporaryName(kind));
        if (make(path)) {
            return path;
        }
        // `make` must leave its failure in GetLastError; any code other than "exists" ends the
        // search at once.
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    // After 100 taken names, GetLastError still holds the last "exists" code.
    return std::nullopt;
}

std::optional<TemporaryNameParts> ParseTemporaryName(std::wstring_view name) {
    if (!path::StartsWithIgnoringCase(name, kPrefix)) {
        return std::nullopt;
    }
    TemporaryKind kind;
    // The suffix is cut off before the prefix, so what remains is "<process id>-<number>".
    if (path::EndsWithIgnoringCase(name, kWorkSuffix)) {
        kind = TemporaryKind::Work;
        name.remove_suffix(kWorkSuffix.size());
    } else if (path::EndsWithIgnoringCase(name, kOriginalSuffix)) {
        kind = TemporaryKind::Original;
        name.remove_suffix(kOriginalSuffix.size());
    } else {
        return std::nullopt;
    }
    name.remove_prefix(kPrefix.size());
    const auto process = LeadingNumber(name);
    // The process id must fit a DWORD and be followed by a dash.
    if (!process || process->first > MAXDWORD || !process->second.starts_with(L'-')) {
        return std::nullopt;
    }
    const auto number = LeadingNumber(process->second.substr(1));
    // The counter must end the name exactly: "~wingdock-12-3x.tmp" is refused because "x" is left
    // over.
    if (!number || !number->second.empty()) {
        return std::nullopt;
    }
    return TemporaryNameParts{static_cast<DWORD>(process->first), kind};
}

bool IsTemporaryName(std::wstring_view name) { return ParseTemporaryName(name).has_value(); }

bool IsStaleTemporary(std::wstring_view name, FILETIME lastWrite) {
    const auto parts = ParseTemporaryName(name);
    if (!parts || parts->kind != TemporaryKind::Work) {
        return false;
    }
    // SYNCHRONIZE is asked for so the handle can be waited on below.
    const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, parts->processId));
    if (!process) {
        // No such process, or one this user may not look at: only the first makes it stale.
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A zero-timeout wait that returns signalled means the process has exited, even though its
    // handle can still be opened.
    return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0 || StartedAfter(process.Get(), lastWrite);
}

void RemoveStaleTemporaries(const std::wstring& folder) noexcept {
    try {
        // Names are collected before anything is removed, so the listing runs to its end before
        // the folder changes.
        std::vector<std::wstring> stale;
        ForEachEntry(folder, L"*", [&](const FolderEntry& entry) {
            if (IsStaleTemporary(entry.name, entry.lastWrite)) {
                stale.push_back(path::Join(folder, entry.name));
            }
            return true;
        });
        for (const std::wstring& path : stale) {
            RemoveTree(path);
        }
    } catch (const SystemError&) {
        // Tried again another time.
    }
}

}  // namespace wingdock
