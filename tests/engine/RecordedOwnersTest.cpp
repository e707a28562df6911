// Which recorded install a file belongs to when a new install is about to replace it: the
// newest install that wrote it, as long as the file still holds what that install wrote.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/Utf8.h"
#include "engine/install/RecordedOwners.h"
#include "engine/records/InstallRecord.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock {
namespace {

using fixtures::MakeAddon;
using fixtures::TempFolder;
using Owners = std::vector<std::pair<std::wstring, std::wstring>>;  // path, add-on

std::uint64_t Ticks(FILETIME time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Waits until the system clock has passed `moment` by a millisecond, the precision of a
// record's time, so the next install is recorded as the newer.
bool ClockPassed(FILETIME moment) {
    return fixtures::WaitFor([&] {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        return Ticks(now) > Ticks(moment) + 10000;
    });
}

TEST(RecordedOwners, AReplacedFileBelongsToTheNewestInstallThatWroteIt) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> installs;  // in this order, each writing Gauges\x.gau
        bool changedSince;                     // the user wrote over the gauge afterwards
        Owners owners;
    };
    const Case cases[] = {
        {"A wrote it, then B replaced it: B's", {L"A", L"B"}, false, {{L"Gauges\\x.gau", L"B"}}},
        {"only A wrote it: A's", {L"A"}, false, {{L"Gauges\\x.gau", L"A"}}},
        {"changed since B replaced it: no one's", {L"A", L"B"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FS9";
        fixtures::MakeSimulatorRoot(root, Fs2004Profile);
        std::vector<InstallRecord> recorded;  // each install's record, oldest first
        for (const wchar_t* name : c.installs) {
            if (!recorded.empty()) {
                ASSERT_TRUE(ClockPassed(recorded.back().installed));
            }
            const std::wstring addon = temp / (std::wstring(L"Add-ons\\") + name);
            // Gauges of different sizes, so no one's could pass for another's.
            MakeAddon(addon, {{L"aircraft.cfg", "c"},
                              {L"Gauges\\x.gau", ToUtf8(name) + std::string(recorded.size() + 3, 'g')}});
            ASSERT_FALSE(fixtures::Install(Fs2004Profile, addon, root).has_value());
            const std::vector<InstallRecord> records = ReadRecords(root);
            ASSERT_EQ(records.size(), recorded.size() + 1);
            recorded.push_back(records.front());
            ASSERT_EQ(recorded.back().addon, name) << "the newest record first";
        }
        if (c.changedSince) {
            fixtures::WriteTextFile(root + L"\\Gauges\\x.gau", "the user's own");
        }
        MakeAddon(temp / L"Add-ons\\C", {{L"aircraft.cfg", "c"}, {L"Gauges\\x.gau", "C's"}});
        const InstallationPlan plan = fixtures::PlanFrom(temp / L"Add-ons\\C", root, InstallSteps(Fs2004Profile));

        const std::vector<ReplacedFrom> owners = RecordedOwners(plan);

        Owners named;
        for (const ReplacedFrom& owner : owners) {
            named.emplace_back(owner.path, owner.addon);
            for (const InstallRecord& record : recorded) {
                if (record.addon == owner.addon) {
                    EXPECT_EQ(CompareFileTime(&owner.installed, &record.installed), 0) << "installed when recorded";
                }
            }
        }
        EXPECT_EQ(named, c.owners);
    }
}

}  // namespace
}  // namespace wingdock
