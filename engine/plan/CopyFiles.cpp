#include "engine/base/PathText.h"
#include "engine/files/FileCopy.h"
#include "engine/files/OpenFolders.h"
#include "engine/files/ParallelCopy.h"
#include "engine/plan/RunStages.h"

namespace wingdock {
namespace {

void CopyOne(RunState& run, OpenFolders& targetFolders, std::size_t index, std::span<char> buffer,
             const ChunkWritten& chunkWritten) {
    const PlannedFile& file = run.plan.files[index];
    FileCopyJob job;
    job.targetFolders = &targetFolders;
    job.source = file.source.get();
    job.shownAs = path::Display(file.destination);
    job.lastWrite = file.lastWrite;
    job.attributes = file.attributes;
    job.target = file.destination;
    if (!run.plan.folders[file.folder].Exists()) {
        job.mode = WriteMode::InNewFolder;
        job.target = path::Join(run.writtenAt[file.folder], path::LastName(file.destination));
    } else if (file.Replaces()) {
        job.mode = WriteMode::Beside;
    } else {
        job.mode = WriteMode::NewFile;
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
    const ChunkWritten chunkWritten = [&run](std::size_t bytes) {
        if (run.progress != nullptr) {
            run.progress->AddBytes(bytes);
        }
        run.ThrowIfStopped();
    };
    // Closed when the copy ends, before any folder it wrote into is renamed into place.
    OpenFolders targetFolders;
    CopyAll(run.plan.files.size(), [&](std::size_t index, std::span<char> buffer) {
        run.ThrowIfStopped();
        CopyOne(run, targetFolders, index, buffer, chunkWritten);
    });
}

}  // namespace wingdock
