/*
 * Matches each file the plan replaces against the newest install record naming the same path. A
 * match is kept only when the file on disk still has the recorded size and CRC-32.
 */
#include "engine/install/RecordedOwners.h"

#include <unordered_map>
#include <utility>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/FileCrc.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {

std::vector<ReplacedFrom> RecordedOwners(const InstallationPlan& plan) {
    std::vector<ReplacedFrom> owners;
    std::vector<InstallRecord> records;
    try {
        // If the records can't be read, the result is no owners, not a refused install.
        records = ReadRecords(plan.rootFolder);
    } catch (const SystemError&) {
        return owners;
    }
    if (records.empty()) {
        return owners;
    }
    // Each path's newest record (the install that wrote it last), found by one look-up.
    std::unordered_map<std::wstring, std::pair<const InstallRecord*, const RecordedFile*>> lastWritten;
    for (const InstallRecord& record : records) {
        for (const RecordedFile& written : record.files) {
            // try_emplace keeps the first record seen for a path. A later record naming the same
            // path, in any letter case, leaves it unchanged.
            lastWritten.try_emplace(path::CaseKey(written.path), &record, &written);
        }
    }
    for (const PlannedFile& file : plan.files) {
        if (!file.Replaces()) {
            continue;
        }
        const std::wstring relative = RelativeToRoot(plan, file.destination);
        const auto found = lastWritten.find(path::CaseKey(relative));
        if (found == lastWritten.end()) {
            continue;
        }
        const auto [record, written] = found->second;
        try {
            // The size test comes first, so a file is read for its CRC only when the sizes agree.
            // A recorded 4096 bytes against a found 4100 skips the read.
            if (written->size == file.foundSize &&
                StampOfFile(file.destination) == FileStamp{written->size, written->crc32}) {
                owners.push_back({relative, record->addon, record->installed});
            }
        } catch (const SystemError&) {
            // A file that can't be read belongs to no one we can tell.
        }
    }
    return owners;
}

}  // namespace wingdock
