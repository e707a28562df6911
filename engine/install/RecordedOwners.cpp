#include "engine/install/RecordedOwners.h"

#include <algorithm>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/files/FileCrc.h"
#include "engine/install/InstallRecord.h"

namespace wingdock {

std::vector<ReplacedFrom> RecordedOwners(const InstallationPlan& plan) {
    std::vector<ReplacedFrom> owners;
    std::vector<InstallRecord> records;
    try {
        records = ReadRecords(plan.rootFolder);
    } catch (const SystemError&) {
        return owners;
    }
    if (records.empty()) {
        return owners;
    }
    for (const PlannedFile& file : plan.files) {
        if (!file.Replaces()) {
            continue;
        }
        const std::wstring relative = RelativeToRoot(plan, file.destination);
        // Newest first: the install that wrote it last.
        for (const InstallRecord& record : records) {
            const auto written = std::find_if(record.files.begin(), record.files.end(), [&](const RecordedFile& f) {
                return path::SameIgnoringCase(f.path, relative);
            });
            if (written == record.files.end()) {
                continue;
            }
            try {
                if (written->size == file.foundSize &&
                    StampOfFile(file.destination) == FileStamp{written->size, written->crc32}) {
                    owners.push_back({relative, record.addon, record.installed});
                }
            } catch (const SystemError&) {
                // A file that can't be read belongs to no one we can tell.
            }
            break;
        }
    }
    return owners;
}

}  // namespace wingdock
