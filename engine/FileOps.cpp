#include "engine/FileOps.h"

#include <windows.h>

#include <vector>

#include "engine/FileError.h"
#include "engine/FolderEntries.h"
#include "engine/FolderTree.h"
#include "engine/ParallelCopy.h"
#include "engine/PathText.h"

namespace wingdock {
namespace {

struct SourcePattern {
    std::wstring folder;   // full path
    std::wstring pattern;  // the names to copy, "*.*" for all
};

SourcePattern SplitPattern(const std::wstring& sourcePattern) {
    const size_t cut = sourcePattern.find_last_of(L"\\/");
    const std::wstring folder = cut == std::wstring::npos ? L"." : sourcePattern.substr(0, cut + 1);
    std::wstring pattern = cut == std::wstring::npos ? sourcePattern : sourcePattern.substr(cut + 1);
    return {path::Full(folder), pattern.empty() ? L"*.*" : pattern};
}

bool IsFolder(const std::wstring& extendedPath) {
    const DWORD attributes = GetFileAttributesW(extendedPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void RequireFolder(const std::wstring& fullPath, const wchar_t* operation) {
    if (!IsFolder(path::Extended(fullPath))) {
        throw FileError(operation, {fullPath}, L"the folder does not exist", ERROR_PATH_NOT_FOUND);
    }
}

std::wstring SourceFolderOf(const std::wstring& fullSource) {
    if (path::IsRoot(fullSource)) {
        throw FileError(L"copy the folder", {fullSource},
                        L"it is the root of a drive, not a folder that can be copied under its own name",
                        ERROR_INVALID_NAME);
    }
    return fullSource;
}

// Creates the folders in order, leaving those that exist. Returns how many it created.
std::size_t CreateFolders(const std::vector<FolderToCreate>& folders) {
    std::size_t created = 0;
    try {
        for (const FolderToCreate& folder : folders) {
            if (CreateDirectoryW(folder.path.c_str(), nullptr)) {
                ++created;
                const DWORD shown = folder.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
                if (shown != 0) {
                    SetFileAttributesW(folder.path.c_str(), shown);
                }
                continue;
            }
            const DWORD code = GetLastError();
            if (code != ERROR_ALREADY_EXISTS) {
                throw FileError(L"create the folder", {path::Display(folder.path)}, SystemReason(code), code);
            }
            if (!IsFolder(folder.path)) {
                throw FileError(L"create the folder", {path::Display(folder.path)},
                                L"a file of that name is in the way", code);
            }
        }
    } catch (FileError& error) {
        error.SetCopiesMadeBefore(created > 0);
        throw;
    }
    return created;
}

}  // namespace

std::wstring FirstFileIn(const std::wstring& folder) {
    std::wstring first;
    ForEachEntry(path::ExtendedFrom(folder), L"*", [&first](const FolderEntry& entry) {
        if (entry.IsOrdinaryFile()) {
            first = entry.name;
            return false;
        }
        return true;
    });
    return first;
}

bool FolderExists(const std::wstring& folder) { return IsFolder(path::ExtendedFrom(folder)); }

void RefuseFilesCopyIntoItself(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    const std::wstring source = SplitPattern(sourcePattern).folder;
    const std::wstring destination = path::Full(destinationFolder);
    if (path::IsSameOrInside(destination, source)) {
        throw FileError(L"copy the files of", {source, destination},
                        L"the destination is that folder itself or lies inside it, so the files would be "
                        L"copied onto or into themselves");
    }
}

std::wstring FolderCopyTarget(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    const std::wstring source = SourceFolderOf(path::Full(sourceFolder));
    return path::Join(path::Full(destinationFolder), path::LastName(source));
}

void RefuseFolderCopyIntoItself(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    const std::wstring source = SourceFolderOf(path::Full(sourceFolder));
    const std::wstring target = FolderCopyTarget(sourceFolder, destinationFolder);
    if (path::IsSameOrInside(target, source)) {
        throw FileError(L"copy the folder", {source, path::Full(destinationFolder)},
                        L"the copy \"" + target + L"\" would be that folder itself or lie inside it, so the "
                        L"folder would be copied onto or into itself");
    }
}

std::size_t CopyFiles(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    RefuseFilesCopyIntoItself(sourcePattern, destinationFolder);
    const SourcePattern source = SplitPattern(sourcePattern);
    const std::wstring destination = path::Full(destinationFolder);
    RequireFolder(destination, L"copy files into");
    const std::wstring from = path::Extended(source.folder);
    const std::wstring to = path::Extended(destination);
    std::vector<FileCopyJob> jobs;
    const FolderState state = ForEachEntry(from, source.pattern, [&](const FolderEntry& entry) {
        if (!entry.IsFolder()) {
            jobs.push_back({path::Join(from, entry.name), path::Join(to, entry.name), entry.lastWrite,
                            entry.attributes, entry.size});
        }
        return true;
    });
    if (state == FolderState::Missing) {
        throw FileError(L"copy the files of", {source.folder}, L"the folder does not exist", ERROR_PATH_NOT_FOUND);
    }
    return CopyAll(jobs);
}

std::size_t CopyFolder(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    RefuseFolderCopyIntoItself(sourceFolder, destinationFolder);
    const std::wstring source = path::Full(sourceFolder);
    const std::wstring destination = path::Full(destinationFolder);
    RequireFolder(destination, L"copy a folder into");
    const FolderCopyPlan plan =
        PlanFolderCopy(path::Extended(source), path::Extended(FolderCopyTarget(sourceFolder, destinationFolder)));
    const std::size_t created = CreateFolders(plan.folders);
    try {
        return CopyAll(plan.files);
    } catch (FileError& error) {
        if (created > 0) {
            error.SetCopiesMadeBefore(true);
        }
        throw;
    }
}

}  // namespace wingdock
