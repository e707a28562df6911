#pragma once
// Why a zip archive can't be read or unpacked, in the reader's own terms: the windows
// word what the user can do about each fault.

#include <string>
#include <vector>

#include "engine/base/SystemError.h"

namespace wingdock {

enum class ArchiveFault {
    Unreadable,         // the system could not read the file (gone, in use, no right): Code() says why
    NotZip,             // not a zip archive, or cut short before its directory
    Damaged,            // its directory, a header or an entry's data is damaged
    Split,              // one piece of an archive split over several files
    Unsafe,             // a name would land outside the folder, or the data is hostile (a zip bomb)
    Ambiguous,          // an entry is in the archive twice
    NameUnfit,          // names that Windows can't hold, or can't hold side by side
    Encrypted,          // password-protected
    UnsupportedMethod,  // compressed with a method other than stored and deflated
    NoSuchFolder,       // the folder asked for is not in the archive (it changed since it was listed)
};

// A fault found in an archive and the reason to give for it, before it is thrown.
struct ArchiveProblem {
    ArchiveFault fault;
    std::wstring reason;
};

class ArchiveError : public SystemError {
public:
    ArchiveError(ArchiveFault fault, std::wstring operation, std::vector<std::wstring> paths, std::wstring reason,
                 unsigned long code = 0)
        : SystemError(std::move(operation), std::move(paths), std::move(reason), code), fault_(fault) {}

    ArchiveFault Fault() const noexcept { return fault_; }

private:
    ArchiveFault fault_;
};

}  // namespace wingdock
