// Installing an add-on straight from its zip archive: the same install as from the
// unpacked folder, and nothing written when the archive can't be installed.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "TestArchives.h"
#include "UnixVolumes.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallAddon.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::Mentions;

using fixtures::AircraftFolder;
using fixtures::Install;
using fixtures::MakeSimulatorRoot;
using fixtures::NameOf;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TestArchive;
using fixtures::TreeChanges;
using fixtures::TreeOf;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

const SimulatorProfile* const kProfiles[] = {&Fs2004Profile, &FsxProfile};

void CopyArchive(const std::wstring& archive, const std::wstring& to) {
    fixtures::MakeFolders(to.substr(0, to.find_last_of(L'\\')));
    ASSERT_TRUE(CopyFileW(fixtures::LongForm(archive).c_str(), fixtures::LongForm(to).c_str(), FALSE))
        << ToUtf8(archive) << " -> " << ToUtf8(to);
}

// A simulator root that already holds other add-ons' files and an older copy of
// some of the Cub's, so installs both add and replace; every file dated 1 May 2001.
void MakeUsedSimulatorRoot(const std::wstring& root, const SimulatorProfile& profile) {
    MakeSimulatorRoot(root, profile);
    WriteTextFile(root + L"\\Gauges\\cub.gau", "an older cub gauge");
    WriteTextFile(root + L"\\Gauges\\other.gau", "another add-on's gauge");
    WriteTextFile(root + L"\\Effects\\texture\\other.bmp", "another add-on's texture");
    WriteTextFile(AircraftFolder(root, profile) + L"\\Cub\\texture.user\\t.bmp", "the user's repaint");
    const SYSTEMTIME time{2001, 5, 0, 1, 8, 0, 0, 0};
    FILETIME date{};
    SystemTimeToFileTime(&time, &date);
    for (const auto& [path, content] : TreeOf(root)) {
        if (!path.ends_with(L'\\')) {
            fixtures::SetLastWrite(root + L"\\" + path, date);
        }
    }
}

struct Outcome {
    std::optional<fixtures::CaughtError> error;
    bool undone = false;  // the error came while writing, and what was written was undone
    std::vector<UndoFailure> undoFailures;
};

Outcome InstallFrom(const SimulatorProfile& profile, const std::wstring& addon, const std::wstring& root,
                    WorkProgress* progress = nullptr) {
    Outcome outcome;
    try {
        InstallAddon(LocateAddon(addon), root, profile, progress);
    } catch (const WorkError& error) {
        outcome.error = fixtures::CaughtError(error);
        outcome.undone = true;
        outcome.undoFailures = error.UndoFailures();
    } catch (const SystemError& error) {
        outcome.error = fixtures::CaughtError(error);
    }
    return outcome;
}

TEST(InstallFromArchive, EveryKindOfArchiveInstallsAsTheUnpackedFolderDoesByteForByteWithDates) {
    const wchar_t* const archives[] = {
        L"cub-stored.zip",       // no compression
        L"cub-deflated.zip",     // Deflate
        L"cub-descriptor.zip",   // sizes and CRC-32 in data descriptors after the data
        L"cub-zip64.zip",        // ZIP64 directory fields, end record and locator
        L"cub-zip64-local.zip",  // ZIP64 fields in the local headers
        L"cub-cp437.zip",        // code page 437 names, one through Info-ZIP's UTF-8 name field
    };
    for (const SimulatorProfile* profile : kProfiles) {
        for (const wchar_t* archive : archives) {
            SCOPED_TRACE(std::string(NameOf(*profile)) + ": " + ToUtf8(archive));
            TempFolder temp;
            const std::wstring fromFolder = temp / L"From folder";
            const std::wstring fromArchive = temp / L"From archive";
            fixtures::CopyTreeDatedAsArchive(TestArchive(L"unpacked"), temp / L"Downloads");
            MakeUsedSimulatorRoot(fromFolder, *profile);
            MakeUsedSimulatorRoot(fromArchive, *profile);

            const auto folderError = Install(*profile, temp / L"Downloads\\Cub", fromFolder);
            const auto archiveError = Install(*profile, TestArchive(archive) + L"\\Cub", fromArchive);

            ASSERT_FALSE(folderError.has_value()) << ToUtf8(folderError->Message());
            ASSERT_FALSE(archiveError.has_value()) << ToUtf8(archiveError->Message());
            // Each install is recorded; the records differ in where and when, so they go first.
            for (const std::wstring& root : {fromFolder, fromArchive}) {
                ASSERT_TRUE(fixtures::FolderAt(root + L"\\Wingdock"));
                fixtures::RemoveTree(root + L"\\Wingdock");
            }
            EXPECT_EQ(TreeChanges(TreeOf(fromFolder), TreeOf(fromArchive)), "");
            EXPECT_EQ(fixtures::FileDatesUnder(fromArchive), fixtures::FileDatesUnder(fromFolder));
            // Not by chance: the shared steps ran, and the dates are the archive's.
            const std::wstring gauge = fromArchive + L"\\Gauges\\cub.gau";
            EXPECT_EQ(ReadTextFile(gauge), ReadTextFile(TestArchive(L"unpacked\\Cub\\Gauges\\cub.gau")));
            const FILETIME gaugeDate = fixtures::LastWriteOf(gauge);
            const FILETIME archiveDate = fixtures::ArchiveEntryDate();
            EXPECT_EQ(CompareFileTime(&gaugeDate, &archiveDate), 0);
            EXPECT_EQ(NamesIn(fromArchive + L"\\Effects"), (Names{L"fx_cub.fx", L"texture"}));
            EXPECT_EQ(TreeOf(AircraftFolder(fromArchive, *profile) + L"\\Cub\\texture"),
                      TreeOf(TestArchive(L"unpacked\\Cub\\texture")));
            EXPECT_TRUE(fixtures::TemporariesUnder(fromArchive).empty());
        }
    }
}

TEST(InstallFromArchive, StepsAndTheirEmptinessTestsFromAFolderOfAnArchive) {
    struct Case {
        const wchar_t* folder;  // in steps.zip: an add-on per case
        Names textures;         // then in the simulator's Effects\texture
        Names effects;          // Effects
        Names gauges;           // Gauges
    };
    const Case cases[] = {
        {L"All Three", {L"fx_tex.bmp"}, {L"fx_a.fx", L"texture"}, {L"g.gau"}},
        {L"No Effects Or Gauges", {}, {L"texture"}, {}},
        {L"Only Effect Textures", {L"t.bmp"}, {L"texture"}, {}},
        {L"Empty Folders", {}, {L"texture"}, {}},          // listed as entries, holding nothing
        {L"Gauges Subfolder Only", {}, {L"texture"}, {}},  // Gauges only implied by Gauges/sub/x.gau
        {L"Gauges Subfolder Beside Files", {}, {L"texture"}, {L"g.gau"}},
        {L"Only Hidden Gauges", {}, {L"texture"}, {}},
        {L"Only System Effects", {L"t.bmp"}, {L"texture"}, {}},
        {L"Hidden Beside Ordinary", {}, {L"texture"}, {L"g.gau", L"h.gau"}},
        {L"Lower Case Folders", {L"t.bmp"}, {L"e.fx", L"texture"}, {L"g.gau"}},  // effects/TEXTURE, gauges
    };
    for (const SimulatorProfile* profile : kProfiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(*profile)) + ": " + ToUtf8(c.folder));
            TempFolder temp;
            const std::wstring root = temp / L"Simulator";
            MakeSimulatorRoot(root, *profile);

            const auto error = Install(*profile, TestArchive(L"steps.zip") + L"\\" + c.folder, root);

            ASSERT_FALSE(error.has_value()) << ToUtf8(error->Message());
            EXPECT_EQ(NamesIn(root + L"\\Effects\\texture"), c.textures);
            EXPECT_EQ(NamesIn(root + L"\\Effects"), c.effects);
            EXPECT_EQ(NamesIn(root + L"\\Gauges"), c.gauges);
            EXPECT_EQ(NamesIn(AircraftFolder(root, *profile)), Names{c.folder});
            for (const std::wstring& gauge : c.gauges) {
                // Hidden where the archive says so, in the shared folder and in the aircraft's copy.
                const DWORD hidden = gauge == L"h.gau" ? FILE_ATTRIBUTE_HIDDEN : 0;
                EXPECT_EQ(fixtures::AttributesOf(root + L"\\Gauges\\" + gauge) & FILE_ATTRIBUTE_HIDDEN, hidden);
                const std::wstring copy = AircraftFolder(root, *profile) + L"\\" + c.folder + L"\\Gauges\\" + gauge;
                EXPECT_EQ(fixtures::AttributesOf(copy) & FILE_ATTRIBUTE_HIDDEN, hidden);
            }
        }
    }
}

TEST(InstallFromArchive, TheTopLevelOrAnyFolderInsideIsAnAddonNamedAsTheFolderList) {
    struct Case {
        const char* what;
        const wchar_t* archive;  // from the test archives
        std::wstring copiedTo;   // inside the test folder
        std::wstring inside;     // the add-on folder inside the archive
        std::wstring name;       // of the aircraft folder
        Names aircraft;          // what the aircraft folder's copy holds
        Names gauges;            // the simulator's Gauges afterwards
        Names textures;          // its Effects\texture
    };
    const std::wstring deep = L"Downloads\\" + std::wstring(12, L'x') + L" a folder name of some length\\" +
                              std::wstring(40, L'y') + L"\\" + std::wstring(60, L'z') + L"\\" + std::wstring(80, L'w');
    const Case cases[] = {
        {"the top level, named after the archive without .ZIP",
         L"top-level.zip",
         L"Downloads\\Top Cub.ZIP",
         L"",
         L"Top Cub",
         {L"Effects", L"Gauges", L"aircraft.cfg", L"model"},
         {L"top.gau"},
         {L"fx_top.bmp"}},
        {"a folder three levels down",
         L"nested.zip",
         L"Downloads\\nested.zip",
         L"\\Pack\\Aircraft\\Cub Special",
         L"Cub Special",
         {L"Effects", L"Gauges", L"aircraft.cfg", L"model"},
         {L"special.gau"},
         {L"special.bmp"}},
        {"a folder named in other letter case, named as the archive spells it",
         L"nested.zip",
         L"Downloads\\nested.zip",
         L"\\pack\\AIRCRAFT\\cub special",
         L"Cub Special",
         {L"Effects", L"Gauges", L"aircraft.cfg", L"model"},
         {L"special.gau"},
         {L"special.bmp"}},
        {"an archive at a path beyond 260 characters",
         L"cub-deflated.zip",
         deep + L"\\Cub.zip",
         L"\\Cub",
         L"Cub",
         {L"Effects", L"Gauges", L"aircraft.cfg", L"model", L"panel", L"sound", L"texture"},
         {L"cub.gau"},
         {L"fx_cub.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring archive = temp / c.copiedTo;
        CopyArchive(TestArchive(c.archive), archive);
        const std::wstring root = temp / L"FSX";
        MakeSimulatorRoot(root, FsxProfile);
        ASSERT_TRUE(c.copiedTo != deep + L"\\Cub.zip" || archive.size() + c.inside.size() > 260);
        InstallResult result;
        try {
            result = InstallAddon(LocateAddon(archive + c.inside), root, FsxProfile);
        } catch (const SystemError& error) {
            ADD_FAILURE() << ToUtf8(error.Message());
            continue;
        }

        EXPECT_EQ(result.addonName, c.name);
        EXPECT_EQ(NamesIn(AircraftFolder(root, FsxProfile)), Names{c.name});
        EXPECT_EQ(NamesIn(AircraftFolder(root, FsxProfile) + L"\\" + c.name), c.aircraft);
        EXPECT_EQ(NamesIn(root + L"\\Gauges"), c.gauges);
        EXPECT_EQ(NamesIn(root + L"\\Effects\\texture"), c.textures);
    }
}

TEST(InstallFromArchive, AnArchiveThatCantBeInstalledLeavesEveryFolderAsItWas) {
    struct Case {
        const wchar_t* archive;
        std::wstring reason;  // a fragment of the reason given
        bool whileWriting;    // found while writing, then undone; else refused before
    };
    const Case cases[] = {
        {L"not-a-zip.zip", L"not a zip archive", false},
        {L"cut-short.zip", L"cut short", false},
        {L"dot-dot.zip", L"climbs out of the folder", false},
        {L"absolute.zip", L"absolute name", false},
        {L"drive.zip", L"names a drive", false},
        {L"case-duplicate.zip", L"differ only in letter case", false},
        {L"file-and-folder.zip", L"needs a folder of that name", false},
        {L"device-name.zip", L"a name Windows keeps for a device", false},
        {L"too-long.zip", L"longer than any path Windows can hold", false},
        // Two entries sharing one piece of data, as a zip bomb does.
        {L"shared-data.zip", L"overlap", false},
        // An ordinary gauge comes before the entry that can't be unpacked, and is not copied.
        {L"encrypted-entry.zip", L"it is password-protected", false},
        {L"lzma-entry.zip", L"compression method 14 (LZMA) is not supported", false},
        // Declared as 1000 bytes, it inflates to a megabyte: stopped at byte 1000, the install undone.
        {L"bomb-addon.zip", L"zip bomb", true},
        // The local header of the last entry names another file than the directory does.
        {L"local-name-addon.zip", L"local header names another file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.archive));
        TempFolder temp;
        const std::wstring root = temp / L"FS9";
        MakeSimulatorRoot(root, Fs2004Profile);
        WriteTextFile(root + L"\\Gauges\\g.gau", "old gauge");
        WriteTextFile(root + L"\\Aircraft\\bomb-addon\\aircraft.cfg", "an earlier install");
        const auto before = TreeOf(root);
        WorkProgress progress;

        const Outcome outcome = InstallFrom(Fs2004Profile, TestArchive(c.archive), root, &progress);

        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_TRUE(Mentions(*outcome.error, L"\"" + TestArchive(c.archive) + L"\""))
            << ToUtf8(outcome.error->Message());
        EXPECT_NE(outcome.error->Reason().find(c.reason), std::wstring::npos) << ToUtf8(outcome.error->Message());
        EXPECT_EQ(outcome.undone, c.whileWriting) << ToUtf8(outcome.error->Message());
        EXPECT_TRUE(outcome.undoFailures.empty());
        if (c.whileWriting) {
            // Every other file had been written when the last one failed.
            EXPECT_EQ(progress.FilesDone() + 1, progress.FilesTotal());
        } else {
            EXPECT_EQ(progress.BytesDone(), 0U);
        }
        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "") << "every folder as it was";
    }
}

// Unix tools store a symbolic link as its target's text (mode S_IFLNK); Wingdock installs
// it as a small file holding that text, as other extractors on Windows do, and never as a
// link, not even one that leads out of the aircraft folder.
TEST(InstallFromArchive, ASymbolicLinkInstallsAsASmallFileHoldingItsTarget) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);

    const auto error = Install(FsxProfile, TestArchive(L"links.zip"), root);

    ASSERT_FALSE(error.has_value()) << ToUtf8(error->Message());
    const std::wstring model = AircraftFolder(root, FsxProfile) + L"\\links\\model";
    EXPECT_EQ(NamesIn(model), (Names{L"link.mdl", L"outside", L"real.mdl"}));
    const std::pair<const wchar_t*, const char*> links[] = {{L"link.mdl", "real.mdl"},
                                                            {L"outside", "../../../../Windows/System32"}};
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(ToUtf8(name));
        const std::wstring path = model + L"\\" + name;
        // A link would read as what it leads to: "the model", or nothing.
        EXPECT_EQ(ReadTextFile(path), target);
        EXPECT_EQ(fixtures::AttributesOf(path) & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY), 0U);
    }
}

TEST(InstallFromArchive, FreeSpaceIsCheckedForTheUnpackedSizesOnARealSmallVolume) {
    struct Case {
        const wchar_t* archive;  // aircraft.cfg and a gauge of zeros, copied into Gauges and the aircraft folder
        std::size_t gaugeSize;
        bool fits;
    };
    const Case cases[] = {
        {L"space-fits.zip", 512 * 1024, true},
        {L"space-short.zip", 1536 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.archive));
        // The archive itself is a few kilobytes: only its unpacked sizes tell.
        const auto packed = ReadTextFile(TestArchive(c.archive));
        ASSERT_TRUE(packed.has_value());
        ASSERT_LT(packed->size(), 64U * 1024);
        TempFolder temp(L"Y:\\");
        const std::wstring root = temp / L"Sim";
        fixtures::MakeFolders(root);
        const fixtures::SmallVolume volume(root);
        ASSERT_TRUE(volume.Mounted()) << "no tmpfs could be mounted (the tests run as root)";
        MakeSimulatorRoot(root, FsxProfile);
        const auto before = TreeOf(root);

        const auto error = Install(FsxProfile, TestArchive(c.archive), root);

        if (c.fits) {
            ASSERT_FALSE(error.has_value()) << ToUtf8(error->Message());
            EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\big.gau"), std::string(c.gaugeSize, '\0'));
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Cause(), InstallCause::NotEnoughSpace);
        // 1.5 MiB twice, aircraft.cfg and two new folders, in 4 KiB units: 3 MiB and 12 KiB, rounded up.
        EXPECT_TRUE(Mentions(*error, L"the install needs 3.1 MB there")) << ToUtf8(error->Message());
        EXPECT_EQ(TreeChanges(before, TreeOf(root)), "") << "nothing was copied";
    }
}

TEST(InstallFromArchive, AnAddonThatWouldReplaceItsOwnArchiveIsRefused) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);
    // The archive lies in the simulator's Gauges folder and holds Gauges\replaces-itself.zip.
    const std::wstring archive = root + L"\\Gauges\\replaces-itself.zip";
    CopyArchive(TestArchive(L"replaces-itself.zip"), archive);
    const auto before = TreeOf(root);

    const auto error = Install(FsxProfile, archive, root);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(Mentions(*error, L"replace the very zip archive it is installed from")) << ToUtf8(error->Message());
    EXPECT_EQ(TreeChanges(before, TreeOf(root)), "");
}

TEST(InstallFromArchive, ProgressCountsUnpackedBytesAndAStopBeforeTheRunWritesNothing) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeUsedSimulatorRoot(root, FsxProfile);
    const std::wstring cub = TestArchive(L"unpacked\\Cub");
    // The aircraft folder's copy, then the files the three shared steps copy again.
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    for (const auto& [path, content] : TreeOf(cub)) {
        if (!path.ends_with(L'\\')) {
            bytes += content.size();
            ++files;
        }
    }
    for (const wchar_t* shared : {L"\\Effects\\texture\\fx_cub.bmp", L"\\Effects\\fx_cub.fx", L"\\Gauges\\cub.gau"}) {
        bytes += ReadTextFile(cub + shared)->size();
        ++files;
    }
    const auto before = TreeOf(root);

    WorkProgress stopped;
    stopped.RequestStop();
    const Outcome outcome = InstallFrom(FsxProfile, TestArchive(L"cub-deflated.zip") + L"\\Cub", root, &stopped);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_TRUE(outcome.undone);
    EXPECT_EQ(outcome.error->Code(), static_cast<unsigned long>(ERROR_CANCELLED));
    EXPECT_EQ(TreeChanges(before, TreeOf(root)), "");

    WorkProgress progress;
    const Outcome done = InstallFrom(FsxProfile, TestArchive(L"cub-deflated.zip") + L"\\Cub", root, &progress);
    ASSERT_FALSE(done.error.has_value()) << ToUtf8(done.error->Message());
    EXPECT_EQ(progress.FilesTotal(), files);
    EXPECT_EQ(progress.FilesDone(), files);
    EXPECT_EQ(progress.BytesTotal(), bytes);
    EXPECT_EQ(progress.BytesDone(), bytes);
    EXPECT_TRUE(progress.Finished());
    EXPECT_TRUE(progress.CurrentFile().starts_with(root)) << ToUtf8(progress.CurrentFile());
}

}  // namespace
}  // namespace wingdock
