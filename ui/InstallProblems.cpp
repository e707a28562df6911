#include "ui/InstallProblems.h"

#include "engine/InstallError.h"

namespace wingdock {

std::wstring InstallFailedText(const FileError& error) {
    // The engine undoes a failed install; only what its undo could not put back stays changed.
    const auto* install = dynamic_cast<const InstallError*>(&error);
    const std::wstring outcome =
        install != nullptr && !install->UndoFailures().empty()
            ? L"The add-on was not installed, and not everything it had changed could be put back as it was; "
              L"what is left is listed below."
            : L"The add-on was not installed.";
    return outcome + L"\n\n" + error.Message() + L"\n\nCheck the two folders and click INSTALL again.";
}

std::wstring DriveNotReadyText(const std::wstring& driveText, const FileError& error) {
    const std::wstring drive = driveText.substr(0, 2);
    return L"The drive " + drive + L" is not ready. If it is a disc or card drive, put the disc or card in and "
           L"choose the drive again.\n\n" + error.Message();
}

}  // namespace wingdock
