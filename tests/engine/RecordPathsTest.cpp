// A record in the simulator's Wingdock folder is a stranger's input: anyone who can write
// there can plant one. Its paths are checked when it is read, and a removal checks again
// that every place it changes lies inside the simulator's root, links followed.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/UniqueHandle.h"
#include "engine/base/Utf8.h"
#include "engine/files/FileCrc.h"
#include "engine/journal/InstallCause.h"
#include "engine/records/InstallRecord.h"
#include "engine/removal/RemoveAddon.h"
#include "engine/simulator/SimulatorProfile.h"
#include "support/AddonFixture.h"
#include "support/DirectoryLink.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::Mentions;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TreeChanges;
using fixtures::TreeOf;
using fixtures::WriteTextFile;

// A record as Wingdock writes it, of one added gauge and one folder it created.
InstallRecord SoundRecord() {
    // Fields not set here, such as minutes, seconds and milliseconds, stay zero from the
    // value-initialisation.
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 13;
    time.wHour = 8;
    InstallRecord record;
    SystemTimeToFileTime(&time, &record.installed);
    record.name = L"2026-12-13 080000 Cub";
    record.addon = L"Cub";
    record.source = L"C:\\Downloads\\Cub";
    // The false marks a file that replaced nothing, so the two trailing fields for the original
    // stay zero.
    record.files.push_back({L"Gauges\\cub.gau", false, 4, 0x12345678, 0, 0});
    record.createdFolders.push_back(L"SimObjects\\Airplanes\\Cub");
    return record;
}

// The 1-based line of `needle` in `text`.
std::size_t LineOf(const std::string& text, const std::string& needle) {
    // The count of newlines before the first match, plus one: a needle that begins the third line
    // has two newlines before it, which gives 3.
    const std::size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// Each row adds one bad path to an otherwise sound record, formats it as Wingdock writes it, and
// parses it back. The whole record must be refused, and the damage must name the line and quote
// the path with its reason.
TEST(RecordPaths, APathOutsideTheRootOrUnfitForWindowsDamagesTheRecordNamingItsLine) {
    struct Case {
        std::wstring path;
        bool asFolder;         // on a "folder" line rather than a "file" line
        const wchar_t* shown;  // part of the reason
    };
    const Case cases[] = {
        {L"..\\victim1.txt", false, L"climbs out"},
        {L"Gauges\\..\\..\\victim3.txt", false, L"climbs out"},
        {L"..\\victimdir", true, L"climbs out"},
        {L"C:\\Windows\\system32\\kernel32.dll", false, L"names a drive"},
        {L"C:victim.txt", false, L"names a drive"},
        {L"\\Windows\\win.ini", false, L"absolute name"},
        {L"/etc/passwd", false, L"absolute name"},
        {L"\\\\server\\share\\victim.txt", false, L"network or device path"},
        {L"\\\\?\\C:\\victim.txt", false, L"network or device path"},
        {L"\\\\.\\PhysicalDrive0", true, L"network or device path"},
        {L"Gauges\\\\cub.gau", false, L"empty or \".\" name"},
        {L".\\Gauges\\cub.gau", false, L"empty or \".\" name"},
        {L"Gauges\\", true, L"empty or \".\" name"},
        {L"", false, L"is empty"},
        {L"Gauges\\cub.gau.", false, L"ending in a dot or a space"},
        {L"Gauges\\CON.gau", false, L"device"},
        {L"Gauges\\cub.gau:hidden", false, L"\":\""},
        {L"Wingdock\\2026-12-13 070000 Other.txt", false, L"records folder"},
        {L"wingdock\\Kept from Other\\Gauges\\x.gau", false, L"records folder"},
        {L"WINGDOCK", true, L"records folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        InstallRecord planted = SoundRecord();
        // Folder rows go on a "folder" line. Other rows go on a file line, marked as a replacement
        // so the original's fields are written too.
        if (c.asFolder) {
            planted.createdFolders.push_back(c.path);
        } else {
            planted.files.push_back({c.path, true, 4, 0x1, 4, 0x2});
        }
        // Parsing the same text that was formatted lets LineOf find the expected line number in
        // it.
        const std::string text = FormatRecord(planted);

        const ParsedRecord parsed = ParseRecord(text, planted.name);

        EXPECT_FALSE(parsed.record) << "nothing of it is used";
        ASSERT_TRUE(parsed.damage);
        // On a file line the path is the last field, after a tab. Matching the whole line up to
        // its CRLF ensures the path is not found inside some other line.
        const std::string line = (c.asFolder ? "folder\t" : "\t") + ToUtf8(c.path) + "\r\n";
        // The damaged line must be the one that holds the planted path, not merely some line of
        // the record.
        EXPECT_EQ(parsed.damage->line, LineOf(text, line));
        EXPECT_TRUE(Mentions(parsed.damage->why, L"\"" + c.path + L"\"")) << ToUtf8(parsed.damage->why);
        EXPECT_TRUE(Mentions(parsed.damage->why, c.shown)) << ToUtf8(parsed.damage->why);
    }
}

TEST(RecordPaths, PathsThatOnlyLookLikeTheBadOnesAreTaken) {
    // Each of these paths is near a bad one but is not bad: "..fx" is a name rather than "..",
    // CONSOLE is no device, and "Wingdock" deeper down is not the records folder.
    for (const wchar_t* path :
         {L"Gauges\\cub.gau", L"SimObjects\\Airplanes\\Wingdock Cub\\aircraft.cfg", L"Gauges\\Wingdock\\x.gau",
          L"Effects\\..fx", L"Gauges\\CONSOLE.gau", L"Effects\\texture\\fx_1.bmp"}) {
        SCOPED_TRACE(ToUtf8(path));
        InstallRecord record = SoundRecord();
        record.files.push_back({path, false, 1, 2, 0, 0});
        // The same path is tried as a file and as a created folder, and the record must come back
        // equal, field for field.
        record.createdFolders.push_back(path);

        const ParsedRecord parsed = ParseRecord(FormatRecord(record), record.name);

        EXPECT_FALSE(parsed.damage);
        EXPECT_EQ(parsed.record, record);
    }
}

// Outside files named by a planted record, with their real sizes and CRCs.
struct PlantedRecord {
    // Declared first, so it exists before root and outside are built from it. Outside is the whole
    // temporary folder, root included, so the tree taken of it covers both.
    TempFolder temp;
    std::wstring root = temp / L"FSX";
    std::wstring outside = temp.Path();
    std::map<std::wstring, std::string> outsideBefore;

    // The record names the user's files with their true sizes and CRCs, so a removal cannot pass
    // them over as changed since. Only the path checks keep it from touching them.
    PlantedRecord() {
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        WriteTextFile(temp / L"victim1.txt", "the user's own file");
        WriteTextFile(temp / L"victim3.txt", "another of the user's files");
        WriteTextFile(temp / L"victimdir\\inside.txt", "a file in the user's folder");
        InstallRecord record = SoundRecord();
        record.files = {Added(L"..\\victim1.txt", temp / L"victim1.txt"),
                        Added(L"Gauges\\..\\..\\victim3.txt", temp / L"victim3.txt")};
        record.createdFolders = {L"..\\victimdir"};
        // Written straight into the records folder, as anyone able to write there could do.
        WriteTextFile(root + L"\\Wingdock\\" + record.name + L".txt", FormatRecord(record));
        // Taken after the record is written, so any later difference comes from reading the folder
        // or from the removal.
        outsideBefore = TreeOf(temp.Path());
    }

    static RecordedFile Added(const std::wstring& path, const std::wstring& file) {
        // The size and CRC-32 of the file as it is now on disk, read through its long form.
        const FileStamp stamp = StampOfFile(fixtures::LongForm(file));
        return {path, false, stamp.size, stamp.crc32, 0, 0};
    }
};

TEST(RecordPaths, APlantedRecordIsListedAsDamagedAndRemovingItTouchesNothingOutside) {
    PlantedRecord planted;

    // Only reading the folder; nothing here removes anything.
    const RecordsFolder folder = ReadRecordsFolder(planted.root);

    // A damaged record is kept apart from the listed records, so it is never offered for removal.
    EXPECT_TRUE(folder.records.empty()) << "not offered for removal";
    ASSERT_EQ(folder.damaged.size(), 1U);
    EXPECT_EQ(folder.damaged[0].name, SoundRecord().name);
    EXPECT_TRUE(Mentions(DamageText(folder.damaged[0].damage), L"..\\victim1.txt"))
        << ToUtf8(DamageText(folder.damaged[0].damage));
    // A removal asked for by name must still refuse the record and change nothing outside the
    // root.
    EXPECT_THROW(RemoveAddon(planted.root, SoundRecord().name), SystemError);
    EXPECT_EQ(TreeChanges(planted.outsideBefore, TreeOf(planted.outside)), "");
}

// A link inside the root that leads out of it: the record is sound, but a removal through
// the link would change the user's files outside: a file it names, or the aircraft.cfg a
// section line names, whose variation it would take out. Where the link leads inside the
// root, the removal goes ahead.
TEST(RecordPaths, ARemovalNeverGoesThroughALinkThatLeadsOutOfTheRoot) {
    struct Case {
        const char* what;
        bool leadsOutside;
        bool section;  // the record names the place on a section line; else on a file line
    };
    const Case cases[] = {
        {"a file through a link out of the root", true, false},
        {"a file through a link to a folder inside the root", false, false},
        {"an aircraft.cfg's section through a link out of the root", true, true},
        {"an aircraft.cfg's section through a link to a folder inside the root", false, true},
    };
    // The planted section follows the user's own. Taking out exactly that section must leave
    // userCfg byte for byte.
    const std::string userCfg = "[fltsim.0]\r\ntitle=The user's own\r\n";
    const std::string withPlanted = userCfg + "\r\n[fltsim.1]\r\ntitle=Planted\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        // The link leads either out of the root, to a folder beside it, or to a folder inside the
        // root.
        const std::wstring target = c.leadsOutside ? temp / L"Elsewhere" : root + L"\\Sound\\Kept";
        const std::wstring name = c.section ? L"aircraft.cfg" : L"victim.gau";
        const std::string content = c.section ? withPlanted : "a gauge of the user's own";
        WriteTextFile(target + L"\\" + name, content);
        const std::wstring within = c.section ? L"SimObjects\\Airplanes\\Shared" : L"Gauges\\Shared";
        const std::wstring link = root + L"\\" + within;
        // Where the link cannot be made, GTEST_SKIP ends the whole test, not just this row.
        if (!fixtures::MakeDirectoryLink(link, target)) {
            GTEST_SKIP() << "this system makes no directory link here";
        }
        InstallRecord record = SoundRecord();
        // With no other files or folders, the place reached through the link is the only one the
        // record changes.
        record.files.clear();
        record.createdFolders = {};
        if (c.section) {
            // A section line pairs an aircraft.cfg path, reached through the link, with the title
            // of the section to take out.
            record.sections = {{within + L"\\aircraft.cfg", L"Planted"}};
            record.titles = {L"Planted"};
        } else {
            record.files = {PlantedRecord::Added(within + L"\\victim.gau", target + L"\\victim.gau")};
        }
        WriteTextFile(root + L"\\Wingdock\\" + record.name + L".txt", FormatRecord(record));
        // Taken over the whole temporary folder, so changes inside and outside the root both show.
        const auto before = TreeOf(temp.Path());

        if (c.leadsOutside) {
            try {
                RemoveAddon(root, record.name);
                ADD_FAILURE() << "removed through the link";
            } catch (const SystemError& error) {
                // The error must name the path through the link, not its target, since the path
                // through the link is what the record gives.
                EXPECT_EQ(CauseOf(error), InstallCause::OutsideRoot);
                EXPECT_TRUE(Mentions(error.Message(), link + L"\\" + name)) << ToUtf8(error.Message());
            }
            EXPECT_EQ(TreeChanges(before, TreeOf(temp.Path())), "") << "nothing changed, inside or out";
            EXPECT_EQ(ReadTextFile(target + L"\\" + name), content);
        } else if (c.section) {
            const RemovalResult result = RemoveAddon(root, record.name);
            // Through a link inside the root, the section is taken out and the user's section
            // stays.
            EXPECT_EQ(result.sectionsRemoved, 1U);
            EXPECT_EQ(ReadTextFile(target + L"\\aircraft.cfg"), userCfg);
        } else {
            const RemovalResult result = RemoveAddon(root, record.name);
            EXPECT_EQ(result.filesRemoved, 1U);
            EXPECT_FALSE(fixtures::PathExists(target + L"\\victim.gau"));
        }
        // The link is undone before this row's temporary folder goes out of scope.
        fixtures::RemoveDirectoryLink(link);
    }
}

// A file far larger than any record, among the records: passed over unread (read whole, it
// would not even fit in memory), and the real records are listed.
TEST(RecordPaths, AHugeFileAmongTheRecordsIsPassedOverUnread) {
    TempFolder temp;
    // Only the huge file and one real record are in this root's records folder.
    const std::wstring root = temp / L"FSX";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    const InstallRecord record = SoundRecord();
    WriteTextFile(root + L"\\Wingdock\\" + record.name + L".txt", FormatRecord(record));
    // A sparse file of 64 GiB that begins like a record.
    const std::wstring huge = root + L"\\Wingdock\\2026-12-13 090000 Huge.txt";
    // The text at the start of the huge file is a sound record.
    WriteTextFile(huge, FormatRecord(SoundRecord()));
    {
        // The handle is opened with no sharing and closed at the end of the block, so the file is
        // no longer open when the folder is read.
        const FileHandle file(CreateFileW(fixtures::LongForm(huge).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER size{};
        // 64 << 30 bytes, which is 68,719,476,736 bytes or 64 GiB.
        size.QuadPart = 64LL << 30;
        ASSERT_TRUE(SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN));
        // Setting the end at the file pointer extends the file to that size after the record text.
        ASSERT_TRUE(SetEndOfFile(file.Get()));
    }

    // Reading the folder must return without loading the huge file.
    const RecordsFolder folder = ReadRecordsFolder(root);

    // The huge file appears neither as a record nor as damaged; only the real record is listed.
    ASSERT_EQ(folder.records.size(), 1U);
    EXPECT_EQ(folder.records[0], record);
    EXPECT_TRUE(folder.damaged.empty());
}

}  // namespace
}  // namespace wingdock
