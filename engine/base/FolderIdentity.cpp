/*
 * Opens a path for its attributes only and reads the volume serial number and file index that
 * together tell which object it is. IdentityOf is IdentityIfThere with absence turned into an
 * error.
 */
#include "engine/base/FolderIdentity.h"

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"

namespace wingdock {

std::optional<FolderIdentity> IdentityIfThere(const std::wstring& path, const wchar_t* operation) {
    // Backup semantics lets a folder be opened, and full sharing keeps files in use elsewhere
    // openable.
    const FileHandle handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) {
        const DWORD code = GetLastError();
        // Only these two codes mean absence; access denied and the like throw.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        throw ErrorFor(code, operation, {path::Display(path)});
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle.Get(), &information)) {
        ThrowLastError(operation, {path::Display(path)});
    }
    return FolderIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

FolderIdentity IdentityOf(const std::wstring& path, const wchar_t* operation) {
    const auto identity = IdentityIfThere(path, operation);
    if (!identity) {
        // Absence is thrown as ERROR_PATH_NOT_FOUND, the same kind of error a failed open would
        // give.
        throw ErrorFor(ERROR_PATH_NOT_FOUND, operation, {path::Display(path)});
    }
    return *identity;
}

}  // namespace wingdock
