// An install's record as a text file: read back only when it is whole, and named so that
// Windows can hold the name.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Utf8.h"
#include "engine/records/InstallRecord.h"

namespace wingdock {
namespace {

// 13 Dec 2026 07:45:12.250 UTC.
FILETIME KnownTime() {
    const SYSTEMTIME time{2026, 12, 0, 13, 7, 45, 12, 250};
    FILETIME utc{};
    SystemTimeToFileTime(&time, &utc);
    return utc;
}

InstallRecord Comet() {
    InstallRecord record;
    record.name = RecordName(KnownTime(), L"Comet 4");
    record.addon = L"Comet 4";
    record.source = L"C:\\Downloads\\comet4.zip";
    record.fromArchive = true;
    record.installed = KnownTime();
    record.files = {{L"Gauges\\comet.gau", true, 5, 0x1234abcdU, 11, 0x0badf00dU},
                    {L"Aircraft\\Comet 4\\aircraft.cfg", false, 10, 0xcafe0001U, 0, 0},
                    {L"Effects\\fx_comet.fx", false, 7, 0x00000042U, 0, 0}};
    record.createdFolders = {L"Aircraft\\Comet 4"};
    record.sections = {{L"Aircraft\\DC-3\\aircraft.cfg", L"Douglas DC-3 \u00C9t\u00E9"}};
    record.titles = {L"Douglas DC-3 \u00C9t\u00E9"};
    return record;
}

// `text` with its first line that starts with `start` removed.
std::string WithoutLine(std::string text, const std::string& start) {
    const std::size_t at = text.find("\r\n" + start);
    if (at != std::string::npos) {
        text.erase(at, text.find("\r\n", at + 2) - at);
    }
    return text;
}

TEST(InstallRecord, OnlyARecordWhoseLinesAddUpIsTaken) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> edit;  // of the record as written
        bool taken;
    };
    const Case cases[] = {
        {"as written", [](const std::string& text) { return text; }, true},
        {"one file line fewer than its count, as a record cut short",
         [](const std::string& text) { return WithoutLine(text, "file\tadded\t7\t"); }, false},
        {"one file line more than its count",
         [](const std::string& text) { return text + "file\tadded\t3\t00000001\t\t\tGauges\\extra.gau\r\n"; }, false},
        {"no count of its files", [](const std::string& text) { return WithoutLine(text, "files\t"); }, false},
        {"no date", [](const std::string& text) { return WithoutLine(text, "installed\t"); }, false},
        {"no add-on", [](const std::string& text) { return WithoutLine(text, "add-on\t"); }, false},
        // A removal edits the files its sections name: only an aircraft.cfg inside the root.
        {"a section naming a file that is no aircraft.cfg",
         [](const std::string& text) { return text + "section\tGauges\\comet.gau\tX\r\n"; }, false},
        {"a section naming an aircraft.cfg outside the root",
         [](const std::string& text) { return text + "section\t..\\Other\\aircraft.cfg\tX\r\n"; }, false},
        {"a section with no title",
         [](const std::string& text) { return text + "section\tAircraft\\DC-3\\aircraft.cfg\r\n"; }, false},
    };
    const InstallRecord record = Comet();
    const std::string written = FormatRecord(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.edit(written);
        ASSERT_EQ(text == written, c.taken) << "the case's edit changed nothing";

        const ParsedRecord read = ParseRecord(text, record.name);

        ASSERT_EQ(read.record.has_value(), c.taken) << text;
        EXPECT_EQ(read.damage.has_value(), !c.taken) << "a record's text that is not taken is damaged";
        if (read.record) {
            EXPECT_EQ(*read.record, record);
        }
    }
}

// The record's file and its originals' folder are named by the record: the time (UTC), then
// the add-on's name cut to 60 characters, without what a Windows name can't hold or end in.
TEST(InstallRecord, ARecordsNameIsOneWindowsCanHold) {
    struct Case {
        std::wstring addon;
        std::wstring name;
    };
    const std::wstring fiftyNine(59, L'x');
    const Case cases[] = {
        {L"Comet 4", L"2026-12-13 074512 Comet 4"},
        {L"Comet 4.", L"2026-12-13 074512 Comet 4"},
        {L"Comet 4 . .  ", L"2026-12-13 074512 Comet 4"},
        {L"...", L"2026-12-13 074512 add-on"},
        {L"", L"2026-12-13 074512 add-on"},
        {L"A/B: \"C\" <D> | E? *\\", L"2026-12-13 074512 A_B_ _C_ _D_ _ E_ __"},
        {L"Tab\there", L"2026-12-13 074512 Tab_here"},
        // Cut to 60 characters, where it ends in a space: the space goes too.
        {fiftyNine + L" and more", L"2026-12-13 074512 " + fiftyNine},
        {fiftyNine + L". and more", L"2026-12-13 074512 " + fiftyNine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.addon));
        EXPECT_EQ(RecordName(KnownTime(), c.addon), c.name);
    }
}

}  // namespace
}  // namespace wingdock
