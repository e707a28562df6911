#include "engine/FolderTree.h"

#include <optional>

#include "engine/FileError.h"
#include "engine/FolderEntries.h"
#include "engine/PathText.h"
#include "engine/UniqueHandle.h"

namespace wingdock {
namespace {

// Which folder on which volume a path leads to, after following links.
struct FolderIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FolderIdentity&) const = default;
};

FolderIdentity IdentityOf(const std::wstring& folder) {
    FileHandle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!handle || !GetFileInformationByHandle(handle.Get(), &information)) {
        ThrowLastError(L"follow the link", {path::Display(folder)});
    }
    return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

struct SourceFolder {
    std::wstring source;
    std::wstring target;
    std::size_t parent;                       // index in the list; npos for the top folder
    std::optional<FolderIdentity> identity;  // found only when a link needs it
};

constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// True when `link` leads to the folder at `index` or to any folder above it.
bool LeadsBack(std::vector<SourceFolder>& folders, std::size_t index, const FolderIdentity& link) {
    for (std::size_t i = index; i != kNoParent; i = folders[i].parent) {
        if (!folders[i].identity) {
            folders[i].identity = IdentityOf(folders[i].source);
        }
        if (*folders[i].identity == link) {
            return true;
        }
    }
    return false;
}

}  // namespace

FolderCopyPlan PlanFolderCopy(const std::wstring& source, const std::wstring& target) {
    const DWORD topAttributes = GetFileAttributesW(source.c_str());
    if (topAttributes == INVALID_FILE_ATTRIBUTES) {
        ThrowLastError(L"read the folder", {path::Display(source)});
    }
    if ((topAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw FileError(L"read the folder", {path::Display(source)}, L"it is a file, not a folder",
                        ERROR_DIRECTORY);
    }
    FolderCopyPlan plan;
    std::vector<SourceFolder> folders{{source, target, kNoParent, std::nullopt}};
    plan.folders.push_back({target, topAttributes});
    // Breadth first, so every folder is listed after the one it lies in.
    for (std::size_t index = 0; index < folders.size(); ++index) {
        const std::wstring folderSource = folders[index].source;
        const std::wstring folderTarget = folders[index].target;
        const FolderState state = ForEachEntry(folderSource, L"*", [&](const FolderEntry& entry) {
            const std::wstring entrySource = path::Join(folderSource, entry.name);
            const std::wstring entryTarget = path::Join(folderTarget, entry.name);
            if (!entry.IsFolder()) {
                plan.files.push_back({entrySource, entryTarget, entry.lastWrite, entry.attributes, entry.size});
                return true;
            }
            std::optional<FolderIdentity> identity;
            if (entry.IsLink()) {
                identity = IdentityOf(entrySource);
                if (LeadsBack(folders, index, *identity)) {
                    return true;  // its contents are being copied already, from above
                }
            }
            folders.push_back({entrySource, entryTarget, index, identity});
            plan.folders.push_back({entryTarget, entry.attributes});
            return true;
        });
        if (state == FolderState::Missing) {
            throw FileError(L"read the folder", {path::Display(folderSource)}, SystemReason(ERROR_PATH_NOT_FOUND),
                            ERROR_PATH_NOT_FOUND);
        }
    }
    return plan;
}

}  // namespace wingdock
