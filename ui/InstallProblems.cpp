#include "ui/InstallProblems.h"

#include "engine/install/InstallError.h"
#include "engine/base/PathText.h"

#include <windows.h>

namespace wingdock {
namespace {

// A destination file marked read-only: the error names it, and it is still there.
bool NamesReadOnlyFile(const SystemError& error) {
    if (error.Code() != ERROR_ACCESS_DENIED || error.Paths().empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(error.Paths().front().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// What the user should do next, by the cause of the failure.
std::wstring AdviceFor(const SystemError& error) {
    switch (error.Code()) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return L"A file is in use by another program, most likely the simulator itself. Close the simulator and "
               L"click INSTALL again.";
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        if (NamesReadOnlyFile(error)) {
            return L"The file \"" + error.Paths().front() +
                   L"\" is read-only. Clear its read-only attribute (in Explorer: right-click it, Properties) or "
                   L"delete it, then click INSTALL again.";
        }
        return L"Windows does not let Wingdock write there. A simulator installed under Program Files can only be "
               L"changed with administrator rights: close Wingdock, right-click it, choose \"Run as "
               L"administrator\", and install again.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return L"Make room on the simulator's drive, then click INSTALL again.";
    default:
        return L"Check the two folders and click INSTALL again.";
    }
}

}  // namespace

std::wstring InstallFailedText(const SystemError& error) {
    // A refused install wrote nothing; a failed or stopped one was undone, and only what its
    // undo could not put back (listed in the error's text) is left changed.
    const auto* undone = dynamic_cast<const InstallError*>(&error);
    std::wstring outcome;
    if (undone != nullptr && !undone->UndoFailures().empty()) {
        outcome =
            L"The add-on was not installed, and not everything the install had changed could be put back "
            L"as it was: the files named below are not as they were. Where an original is kept under "
            L"another name, give it its own name back by hand.";
    } else {
        const bool stopped = undone != nullptr && undone->Stopped();
        outcome = std::wstring(stopped ? L"The install was stopped: the add-on was not installed"
                                       : L"The add-on was not installed") +
                  L", and the simulator's folders are as they were.";
    }
    if (undone != nullptr && undone->Stopped() && undone->UndoFailures().empty()) {
        return outcome;
    }
    return outcome + L"\n\n" + error.Message() + L"\n\n" + AdviceFor(error);
}

bool InstallWasStoppedCleanly(const SystemError& error) {
    const auto* undone = dynamic_cast<const InstallError*>(&error);
    return undone != nullptr && undone->Stopped() && undone->UndoFailures().empty();
}

std::wstring StopQuestionText() {
    return L"An add-on is being installed. Do you want to stop the install and close Wingdock?\n\n"
           L"Yes stops it and puts the simulator's folders back as they were before closing; No lets the "
           L"install go on.";
}

std::wstring DriveNotReadyText(const std::wstring& driveText, const SystemError& error) {
    const std::wstring drive = driveText.substr(0, 2);
    return L"The drive " + drive +
           L" is not ready. If it is a disc or card drive, put the disc or card in and "
           L"choose the drive again.\n\n" +
           error.Message();
}

std::wstring NoAircraftConfigText(const std::wstring& openFolder, const std::wstring& meant, Simulator simulator) {
    const std::wstring files = simulator == Simulator::FSX ? L"aircraft.cfg (or sim.cfg)" : L"aircraft.cfg";
    std::wstring text = L"The add-on was not installed: the open add-on folder \"" + openFolder + L"\" holds no " +
                        files + L", so it is not an aircraft's folder.\n\n";
    if (!meant.empty()) {
        return text + L"The folder \"" + path::LastName(meant) +
               L"\" inside it holds one. Open that folder first "
               L"(double-click it, or highlight it and press Enter), then click INSTALL again.";
    }
    return text + L"In the add-on list, open the add-on's own folder, the one that holds " + files +
           L" beside folders such as model and texture, then click INSTALL again.";
}

}  // namespace wingdock
