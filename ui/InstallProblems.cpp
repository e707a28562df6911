#include "ui/InstallProblems.h"

namespace wingdock {

std::wstring InstallFailedText(const FileError& error) {
    const std::wstring outcome =
        error.CopiesMadeBefore()
            ? L"The add-on was not completely installed: some files were copied before this error, and they stay "
              L"where they are."
            : L"The add-on was not installed.";
    return outcome + L"\n\n" + error.Message() + L"\n\nCheck the two folders and click INSTALL again.";
}

std::wstring DriveNotReadyText(const std::wstring& driveText, const FileError& error) {
    const std::wstring drive = driveText.substr(0, 2);
    return L"The drive " + drive + L" is not ready. If it is a disc or card drive, put the disc or card in and "
           L"choose the drive again.\n\n" + error.Message();
}

}  // namespace wingdock
