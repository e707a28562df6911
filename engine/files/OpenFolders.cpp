#include "engine/files/OpenFolders.h"

#include <winternl.h>

namespace wingdock {
namespace {

constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035L);  // STATUS_OBJECT_NAME_COLLISION

}  // namespace

FileHandle OpenFolderForNewFiles(const std::wstring& path) {
    return FileHandle(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_TRAVERSE | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

FileHandle CreateNewFileIn(HANDLE folder, std::wstring_view name, DWORD access, DWORD attributes) {
    UNICODE_STRING text{};
    text.Buffer = const_cast<wchar_t*>(name.data());
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES object{};
    object.Length = sizeof(object);
    object.RootDirectory = folder;
    object.ObjectName = &text;
    object.Attributes = OBJ_CASE_INSENSITIVE;  // names compare as Windows compares them
    IO_STATUS_BLOCK status{};
    HANDLE file = nullptr;
    // CreateFileW asks for the same two rights besides the caller's.
    const NTSTATUS result =
        NtCreateFile(&file, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, &object, &status, nullptr, attributes, 0,
                     FILE_CREATE, FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (result < 0) {
        // CreateFileW reports a name taken as ERROR_FILE_EXISTS; the general mapping says ERROR_ALREADY_EXISTS.
        SetLastError(result == kNameCollision ? ERROR_FILE_EXISTS : RtlNtStatusToDosError(result));
        return FileHandle();
    }
    return FileHandle(file);
}

}  // namespace wingdock
