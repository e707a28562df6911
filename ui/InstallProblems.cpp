#include "ui/InstallProblems.h"

#include "engine/base/PathText.h"
#include "engine/journal/InstallCause.h"
#include "engine/journal/WorkError.h"

#include <windows.h>

namespace wingdock {
namespace {

const wchar_t* const kCheckTheFolders = L"Check the two folders and click INSTALL again.";
const wchar_t* const kNoRightToWrite =
    L"Windows does not let Wingdock write there. A simulator installed under Program Files can only be changed with "
    L"administrator rights";

std::wstring ArchiveAdvice(ArchiveFault fault) {
    switch (fault) {
    case ArchiveFault::Unreadable:
        return L"Check that the archive is still there and can be read, then open it again.";
    case ArchiveFault::NotZip:
        return L"Check that this is the add-on's .zip file, or download it again.";
    case ArchiveFault::Damaged:
        return L"Download the archive again.";
    case ArchiveFault::Split:
        return L"Join the pieces into one archive with another tool first.";
    case ArchiveFault::Unsafe:
        return L"The archive is unsafe to unpack: do not install it, and ask the add-on's author for a corrected "
               L"one.";
    case ArchiveFault::Ambiguous:
        return L"Ask the add-on's author for a corrected archive.";
    case ArchiveFault::NameUnfit:
        return L"Unpack the archive with another tool, rename or sort out those files by hand, then install from "
               L"the unpacked folder.";
    case ArchiveFault::Encrypted:
    case ArchiveFault::UnsupportedMethod:
        return L"Unpack the archive with another tool first, then install from the unpacked folder.";
    case ArchiveFault::NoSuchFolder:
        return L"The archive may have changed: open it again and choose the add-on's folder.";
    }
    return kCheckTheFolders;
}

}  // namespace

std::wstring AdviceFor(const SystemError& error, Work work) {
    const std::wstring again = work == Work::Install ? L"click INSTALL again" : L"remove it again";
    switch (CauseOf(error)) {
    case InstallCause::FileInUse:
        return L"A file is in use by another program, most likely the simulator itself. Close the simulator and " +
               again + L".";
    case InstallCause::AccessDenied:
        return kNoRightToWrite +
               std::wstring(L": close Wingdock, right-click it, choose \"Run as administrator\", and ") +
               (work == Work::Install ? L"install" : L"remove it") + L" again.";
    case InstallCause::ReadOnlyFile:
        return L"The file \"" + error.Paths().front() +
               L"\" is read-only. Clear its read-only attribute (in Explorer: right-click it, Properties) or "
               L"delete it, then " +
               again + L".";
    case InstallCause::NotEnoughSpace:
        return L"Make room on the simulator's drive, then " + again + L".";
    case InstallCause::CopyIntoItself:
        return L"Choose the add-on's own folder and the simulator's root folder, then click INSTALL again.";
    case InstallCause::ReplacesArchive:
        return L"Move the archive out of the simulator's folders, then install from there.";
    case InstallCause::DriveRoot:
        return L"In the add-on list, open the add-on's own folder, then click INSTALL again.";
    case InstallCause::ArchiveName:
        return L"Rename the archive, then choose it again.";
    case InstallCause::UnsafeName:
        return ArchiveAdvice(ArchiveFault::Unsafe);
    case InstallCause::Archive:
        return ArchiveAdvice(ArchiveFaultOf(error).value_or(ArchiveFault::Damaged));
    case InstallCause::OutsideRoot:
        return L"The add-on's install record names a place outside the simulator's folder, so Wingdock removed "
               L"nothing. Wingdock does not write such records: another program, or an edit by hand, changed it. "
               L"Look at the record in the simulator's Wingdock folder, and delete it by hand if you don't need it.";
    case InstallCause::FoldersChanged:
        return L"Click INSTALL again: Wingdock looks at the folders afresh and says what it will do now.";
    case InstallCause::AircraftConfig:
        return L"Open the aircraft.cfg named above in a text editor and mend what is said, or add the livery's "
               L"section by hand; then " +
               again + L".";
    case InstallCause::TitleTaken:
        return L"Each title must be unique in the simulator. If the livery is installed already, remove it first "
               L"(Installed add-ons); otherwise change the title in its entry, then " +
               again + L".";
    case InstallCause::LiveryFolderTaken:
        return L"The aircraft has another livery of that folder name. Rename the livery's folder and its texture= "
               L"line, or remove the other livery, then " +
               again + L".";
    case InstallCause::LiveryEntry:
        return L"The livery's entry is not safe to add. Ask its author for a mended one, or add a section by hand.";
    case InstallCause::Stopped:
    case InstallCause::NotSimulatorRoot:
    case InstallCause::NameInTheWay:
    case InstallCause::Other:
        break;
    }
    return work == Work::Install ? kCheckTheFolders : L"Check the simulator's folder, then remove it again.";
}

namespace {

// An error with the advice for it after its own sentence.
class AdvisedError : public SystemError {
public:
    AdvisedError(const SystemError& error, const std::wstring& advice)
        : SystemError(error.Operation(), error.Paths(), error.Reason(), error.Code(), error.Message() + L" " + advice) {
    }
};

}  // namespace

SystemError ArchiveListingError(const SystemError& error) {
    const std::optional<ArchiveFault> fault = ArchiveFaultOf(error);
    return fault ? AdvisedError(error, ArchiveAdvice(*fault)) : error;
}

namespace {

// What WorkFailedText says, with `advice` for what to do.
std::wstring FailedText(const SystemError& error, Work work, const std::wstring& advice) {
    // A refused install or removal changed nothing; a failed or stopped one was undone, and
    // only what its undo could not put back (listed in the error's text) is left changed.
    const bool install = work == Work::Install;
    const std::wstring notDone = install ? L"The add-on was not installed" : L"The add-on was not removed";
    const auto* undone = dynamic_cast<const WorkError*>(&error);
    if (undone != nullptr && !undone->UndoFailures().empty()) {
        return notDone + L", and not everything the " + (install ? L"install" : L"removal") +
               L" had changed could be put back as it was: the files named below are not as they were." +
               (install ? L" Where an original is kept under another name, give it its own name back by hand." : L"") +
               L"\n\n" + error.Message() + L"\n\n" + advice;
    }
    if (undone != nullptr && undone->Stopped()) {
        return std::wstring(install ? L"The install was stopped: the add-on was not installed"
                                    : L"The removal was stopped: the add-on was not removed") +
               L", and the simulator's folders are as they were.";
    }
    return notDone + L", and the simulator's folders are as they were.\n\n" + error.Message() + L"\n\n" + advice;
}

}  // namespace

std::wstring WorkFailedText(const SystemError& error, Work work) {
    return FailedText(error, work, AdviceFor(error, work));
}

bool RestartAsAdministratorHelps(const SystemError& error) { return CauseOf(error) == InstallCause::AccessDenied; }

std::wstring RestartAsAdministratorQuestion(const SystemError& error, Work work) {
    return FailedText(error, work,
                      kNoRightToWrite +
                          std::wstring(L".\n\nRestart Wingdock as administrator? Yes starts it again with "
                                       L"administrator rights (Windows asks you first), at this "
                                       L"simulator with the same two folders; then ") +
                          (work == Work::Install ? L"click INSTALL again." : L"remove the add-on again.") +
                          L" No leaves Wingdock as it is.");
}

std::wstring RestartFailedText(const SystemError& error) {
    return L"Wingdock could not start again as administrator.\n\n" + error.Message() +
           L"\n\nClose Wingdock, right-click it, choose \"Run as administrator\", and open the two folders again.";
}

bool WorkWasStoppedCleanly(const SystemError& error) {
    const auto* undone = dynamic_cast<const WorkError*>(&error);
    return undone != nullptr && undone->Stopped() && undone->UndoFailures().empty();
}

std::wstring StopQuestionText(Work work) {
    const std::wstring what = work == Work::Install ? L"install" : L"removal";
    return std::wstring(work == Work::Install ? L"An add-on is being installed." : L"An add-on is being removed.") +
           L" Do you want to stop the " + what +
           L" and close Wingdock?\n\nYes stops it and puts the simulator's folders back as they were before "
           L"closing; No lets the " +
           what + L" go on.";
}

std::wstring DriveNotReadyText(const std::wstring& driveText, const SystemError& error) {
    const std::wstring drive = driveText.substr(0, 2);
    return L"The drive " + drive +
           L" is not ready. If it is a disc or card drive, put the disc or card in and "
           L"choose the drive again.\n\n" +
           error.Message();
}

std::wstring NoAircraftConfigText(const std::wstring& openFolder, const std::vector<std::wstring>& found,
                                  Simulator simulator) {
    const std::wstring files = simulator == Simulator::FSX ? L"aircraft.cfg (or sim.cfg)" : L"aircraft.cfg";
    std::wstring text = L"The add-on was not installed: the open add-on folder \"" + openFolder + L"\" holds no " +
                        files +
                        L", so it is not an aircraft's folder, and it is not laid out like the simulator's "
                        L"own folders either.\n\n";
    const std::wstring howToOpen = L"(double-click it, or highlight it and press Enter), then click INSTALL again.";
    if (found.size() == 1) {
        return text + L"The folder \"" + found.front() + L"\" inside it holds one. Open that folder first " + howToOpen;
    }
    if (!found.empty()) {
        std::wstring names;
        for (const std::wstring& folder : found) {
            names += (names.empty() ? L"\"" : L", \"") + folder + L"\"";
        }
        return text + L"These folders inside it hold one: " + names + L". Open the add-on's own folder first " +
               howToOpen;
    }
    return text + L"In the add-on list, open the add-on's own folder, the one that holds " + files +
           L" beside folders such as model and texture, then click INSTALL again.";
}

}  // namespace wingdock
