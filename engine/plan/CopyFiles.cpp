/*
 * Copies each planned file to its destination through CopyAll, which hands every file index a
 * buffer. Folders that will get brand-new files are opened once beforehand and shared by all
 * copies. Each file is written into a folder created for it, beside the file it replaces, or as a
 * new file. The journal, run.crcs and run.temporaries record each result by file index.
 */
#include "engine/base/PathText.h"
#include "engine/files/FileCopy.h"
#include "engine/files/OpenFolders.h"
#include "engine/files/ParallelCopy.h"
#include "engine/plan/RunStages.h"

#include <vector>

namespace wingdock {
namespace {

// The folders new files are created in, by plan folder, each opened once before the copy
// starts (null where none is, or where it can't be opened).
std::vector<FileHandle> FoldersForNewFiles(const RunState& run) {
    std::vector<bool> wanted(run.plan.folders.size(), false);
    for (const PlannedFile& file : run.plan.files) {
        // A folder is opened only when at least one of its files is new, because replacements are
        // written beside their file without the folder handle.
        wanted[file.folder] = wanted[file.folder] || !file.Replaces();
    }
    std::vector<FileHandle> folders(run.plan.folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (wanted[i]) {
            folders[i] = OpenFolderForNewFiles(run.writtenAt[i]);
        }
    }
    return folders;
}

void CopyOne(RunState& run, const std::vector<FileHandle>& folders, std::size_t index, std::span<char> buffer,
             const ChunkWritten& chunkWritten) {
    const PlannedFile& file = run.plan.files[index];
    FileCopyJob job;
    job.source = file.source.get();
    job.shownAs = path::Display(file.destination);
    job.lastWrite = file.lastWrite;
    job.attributes = file.attributes;
    job.target = file.destination;
    // Checked before Replaces: the planned folder isn't there yet, so the target is rebuilt under
    // the path CreateFolders wrote it at.
    if (!run.plan.folders[file.folder].Exists()) {
        job.mode = WriteMode::InNewFolder;
        job.target = path::Join(run.writtenAt[file.folder], path::LastName(file.destination));
    } else if (file.Replaces()) {
        job.mode = WriteMode::Beside;
    } else {
        job.mode = WriteMode::NewFile;
    }
    if (job.mode != WriteMode::Beside && folders[file.folder]) {
        job.targetFolder = folders[file.folder].Get();
    }
    if (run.progress != nullptr) {
        run.progress->FileStarted(job.shownAs);
    }
    const WrittenCopy written = CopyOneFile(job, buffer, chunkWritten);
    run.crcs[index] = written.crc32;
    if (job.mode == WriteMode::NewFile) {
        run.journal.FileCreated(written.path);
    } else if (job.mode == WriteMode::Beside) {
        run.journal.TemporaryWritten(written.path);
        run.temporaries[index] = written.path;
    }
    if (run.progress != nullptr) {
        run.progress->FileFinished();
    }
}

}  // namespace

void CopyFiles(RunState& run) {
    // Called for every chunk, so a stop request interrupts a large file mid-copy, not only between
    // files.
    const ChunkWritten chunkWritten = [&run](std::size_t bytes) {
        if (run.progress != nullptr) {
            run.progress->AddBytes(bytes);
        }
        run.ThrowIfStopped();
    };
    // Closed when the copy ends, before any folder it wrote into is renamed into place.
    const std::vector<FileHandle> folders = FoldersForNewFiles(run);
    CopyAll(run.plan.files.size(), [&](std::size_t index, std::span<char> buffer) {
        run.ThrowIfStopped();
        CopyOne(run, folders, index, buffer, chunkWritten);
    });
}

}  // namespace wingdock
