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

void RequireFolder(const std::wstring& fullPath, const wchar_t* operation) {
    if (!IsFolderAt(path::Extended(fullPath))) {
        throw FileError(operation, {fullPath}, L"the folder does not exist", ERROR_PATH_NOT_FOUND);
    }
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
            if (!IsFolderAt(folder.path)) {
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

// CopyFiles with its paths resolved once: all full paths.
struct FilesCopy {
    SourcePattern source;
    std::wstring destination;
};

FilesCopy ResolveFilesCopy(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    // Braces evaluate in order: a bad source is reported before a bad destination.
    return {SplitPattern(sourcePattern), path::Full(destinationFolder)};
}

void RefuseIntoItself(const FilesCopy& copy) {
    if (path::IsSameOrInside(copy.destination, copy.source.folder)) {
        throw FileError(L"copy the files of", {copy.source.folder, copy.destination},
                        L"the destination is that folder itself or lies inside it, so the files would be "
                        L"copied onto or into themselves");
    }
}

std::size_t Run(const FilesCopy& copy) {
    const std::wstring from = path::Extended(copy.source.folder);
    const std::wstring to = path::Extended(copy.destination);
    std::vector<FileCopyJob> jobs;
    const FolderState state = ForEachEntry(from, copy.source.pattern, [&](const FolderEntry& entry) {
        if (!entry.IsFolder()) {
            jobs.push_back({path::Join(from, entry.name), path::Join(to, entry.name), entry.lastWrite,
                            entry.attributes, entry.size});
        }
        return true;
    });
    if (state == FolderState::Missing) {
        throw FileError(L"copy the files of", {copy.source.folder}, L"the folder does not exist",
                        ERROR_PATH_NOT_FOUND);
    }
    return CopyAll(jobs);
}

// CopyFolder with its paths resolved once: all full paths.
struct FolderCopy {
    std::wstring source;
    std::wstring destination;
    std::wstring target;  // the copy: destination + the source's own name
};

FolderCopy ResolveFolderCopy(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    std::wstring source = path::Full(sourceFolder);
    if (path::IsRoot(source)) {
        throw FileError(L"copy the folder", {source},
                        L"it is the root of a drive, not a folder that can be copied under its own name",
                        ERROR_INVALID_NAME);
    }
    std::wstring destination = path::Full(destinationFolder);
    std::wstring target = path::Join(destination, path::LastName(source));
    return {std::move(source), std::move(destination), std::move(target)};
}

void RefuseIntoItself(const FolderCopy& copy) {
    if (path::IsSameOrInside(copy.target, copy.source)) {
        throw FileError(L"copy the folder", {copy.source, copy.destination},
                        L"the copy \"" + copy.target + L"\" would be that folder itself or lie inside it, so "
                        L"the folder would be copied onto or into itself");
    }
}

std::size_t Run(const FolderCopy& copy) {
    const FolderCopyPlan plan = PlanFolderCopy(path::Extended(copy.source), path::Extended(copy.target));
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

bool FolderExists(const std::wstring& folder) { return IsFolderAt(path::ExtendedFrom(folder)); }

void RefuseFilesCopyIntoItself(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    RefuseIntoItself(ResolveFilesCopy(sourcePattern, destinationFolder));
}

void RefuseFolderCopyIntoItself(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    RefuseIntoItself(ResolveFolderCopy(sourceFolder, destinationFolder));
}

std::size_t CopyFiles(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    const FilesCopy copy = ResolveFilesCopy(sourcePattern, destinationFolder);
    RefuseIntoItself(copy);
    RequireFolder(copy.destination, L"copy files into");
    return Run(copy);
}

std::size_t CopyFolder(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    const FolderCopy copy = ResolveFolderCopy(sourceFolder, destinationFolder);
    RefuseIntoItself(copy);
    RequireFolder(copy.destination, L"copy a folder into");
    return Run(copy);
}

std::size_t CopyFilesUnchecked(const std::wstring& sourcePattern, const std::wstring& destinationFolder) {
    return Run(ResolveFilesCopy(sourcePattern, destinationFolder));
}

std::size_t CopyFolderUnchecked(const std::wstring& sourceFolder, const std::wstring& destinationFolder) {
    return Run(ResolveFolderCopy(sourceFolder, destinationFolder));
}

}  // namespace wingdock
