// The last stage of an install's run: its record, and the originals of the files it
// replaced kept beside it. Everything is made under temporary names and recorded in the
// journal; the record's rename to its own name is the last step, so an install that fails,
// is stopped or is ended before it has no record, and everything is undone as before.
#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "engine/files/FileCrc.h"
#include "engine/files/FileOps.h"
#include "engine/files/TemporaryName.h"
#include "engine/journal/ReplaceFile.h"
#include "engine/plan/RunStages.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {
namespace {

// The root's folder of records, made by the first install that records itself there.
void RequireRecordsFolder(RunState& run, const std::wstring& folder) {
    if (IsFolderAt(folder)) {
        return;
    }
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        ThrowLastError(L"create the folder", {path::Display(folder)});
    }
    run.journal.FolderCreated(folder);
}

// A name for the record that neither a record nor an originals' folder has yet.
std::wstring FreeRecordName(const std::wstring& root, const std::wstring& wanted) {
    std::wstring name = wanted;
    for (int n = 2; KindAt(RecordFileOf(root, name)) != PathKind::Nothing ||
                    KindAt(OriginalsFolderOf(root, name)) != PathKind::Nothing;
         ++n) {
        name = wanted + L" (" + std::to_wstring(n) + L")";
    }
    return name;
}

}  // namespace

void RecordInstall(RunState& run, const std::wstring& addonName) {
    const InstallationPlan& plan = run.plan;
    const std::wstring root = plan.rootFolder;
    InstallRecord record;
    record.addon = addonName.empty() ? plan.addonName : addonName;
    record.source = plan.addon.Shown();
    record.fromArchive = plan.addon.InArchive();
    GetSystemTimeAsFileTime(&record.installed);
    record.name = FreeRecordName(root, RecordName(record.installed, record.addon));

    const std::wstring records = RecordsFolderOf(root);
    RequireRecordsFolder(run, records);

    // The originals move from beside the files they were into the record's folder.
    std::wstring originals;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& file = plan.files[i];
        RecordedFile recorded{RelativeToRoot(plan, file.destination), file.Replaces(), file.size, run.crcs[i]};
        if (file.Replaces()) {
            run.ThrowIfStopped();
            const FileStamp original = StampOfFile(run.originals[i]);
            recorded.originalSize = original.size;
            recorded.originalCrc32 = original.crc32;
            if (originals.empty()) {
                const auto made = MakeUnderTemporaryName(records, TemporaryKind::Original, [](const std::wstring& p) {
                    return CreateDirectoryW(p.c_str(), nullptr) != FALSE;
                });
                if (!made) {
                    ThrowLastError(L"create a folder for the originals in", {path::Display(records)});
                }
                run.journal.FolderCreated(*made);
                originals = *made;
            }
            const std::wstring kept = path::Join(originals, recorded.path);
            // Inside the originals' folder (made above), so they go with it if the install is undone.
            CreateMissingFolders(path::Parent(kept));
            MovePath(run.originals[i], kept, AtDestination::MustBeFree, L"keep the original of",
                     path::Display(file.destination));
            run.journal.Moved(run.originals[i], kept);
        }
        record.files.push_back(std::move(recorded));
    }
    for (const PlannedFolder& folder : plan.folders) {
        if (!folder.Exists()) {
            record.createdFolders.push_back(RelativeToRoot(plan, folder.path));
        }
    }
    for (const PlannedConfigEdit& edit : plan.configEdits) {
        for (const std::wstring& title : edit.titles) {
            record.sections.push_back({RelativeToRoot(plan, edit.path), title});
        }
    }
    record.titles = plan.titles;

    run.ThrowIfStopped();
    const std::wstring text = WriteTemporaryText(run.journal, records, FormatRecord(record));
    if (!originals.empty()) {
        const std::wstring keptIn = OriginalsFolderOf(root, record.name);
        MovePath(originals, keptIn, AtDestination::MustBeFree, L"keep the originals in", path::Display(keptIn));
        run.journal.Moved(originals, keptIn);
    }
    const std::wstring recordFile = RecordFileOf(root, record.name);
    MovePath(text, recordFile, AtDestination::MustBeFree, L"write the install record", path::Display(recordFile));
    run.journal.Moved(text, recordFile);
}

}  // namespace wingdock
