#pragma once
// Why an install was refused or did not finish, in the engine's own terms: the windows
// turn each cause into words and advice.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/zip/ArchiveError.h"

namespace wingdock {

enum class InstallCause {
    Other,             // nothing more specific is known; the message says what failed
    FileInUse,         // another program holds a file open, most likely the simulator
    AccessDenied,      // Windows does not let the program write there
    ReadOnlyFile,      // a file to be replaced is read-only (its path comes first)
    NotEnoughSpace,    // a drive lacks the space the install needs
    NotSimulatorRoot,  // a folder the simulator's root holds is missing
    NameInTheWay,      // a file stands where a folder goes, or a folder where a file goes
    CopyIntoItself,    // a destination is the add-on folder or lies inside it
    ReplacesArchive,   // the install would replace the zip archive it reads
    DriveRoot,         // the add-on folder is a whole drive
    ArchiveName,       // the archive's name without ".zip" can't name a folder
    UnsafeName,        // a name in the add-on would be written outside its folder
    Archive,           // the zip archive can't be installed from: see its ArchiveFault
    OutsideRoot,       // a removal would change a place outside the simulator's root
    FoldersChanged,    // the simulator's folders changed between the question and the Yes
    AircraftConfig,    // an aircraft.cfg to add a livery to can't be read cleanly or edited safely
    TitleTaken,        // a livery's title is one the simulator has already
    LiveryFolderTaken, // the aircraft has a livery folder of that name already, with other content
    LiveryEntry,       // a livery's entry names a folder outside the aircraft's, or one Windows can't hold
    Stopped,           // the user stopped it
};

// A check that failed before anything was written.
class InstallRefusal : public SystemError {
public:
    InstallRefusal(InstallCause cause, std::wstring operation, std::vector<std::wstring> paths, std::wstring reason)
        : SystemError(std::move(operation), std::move(paths), std::move(reason)), cause_(cause) {}

    InstallCause Cause() const noexcept { return cause_; }

private:
    InstallCause cause_;
};

// The cause of `error`, whichever part of the program threw it: an install's refusal or
// undone run says its own; a zip archive's fault is Archive; otherwise the system's
// number tells (a file in use, no right to write, a full disk), and an access denied on
// a read-only file is that file.
InstallCause CauseOf(const SystemError& error);

// The fault of the zip archive behind `error`, when its cause is Archive.
std::optional<ArchiveFault> ArchiveFaultOf(const SystemError& error);

}  // namespace wingdock
