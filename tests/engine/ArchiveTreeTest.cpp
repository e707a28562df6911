// Paths through zip archives, and the folders inside one read as an add-on tree.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "TestArchives.h"
#include "engine/addon/AddonTree.h"
#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/package/AddonPackage.h"
#include "engine/package/AircraftConfig.h"
#include "engine/zip/ArchiveError.h"
#include "engine/zip/ArchivePath.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::Mentions;

using fixtures::FileLock;
using fixtures::MakeFolders;
using fixtures::TempFolder;
using fixtures::TestArchive;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

void CopyArchive(const std::wstring& archive, const std::wstring& to) {
    ASSERT_TRUE(CopyFileW(fixtures::LongForm(archive).c_str(), fixtures::LongForm(to).c_str(), FALSE))
        << ToUtf8(archive) << " -> " << ToUtf8(to);
}

std::string Shown(const std::optional<AddonLocation>& location) {
    if (!location) {
        return "nothing";
    }
    // Built up piece by piece: GCC 12 warns falsely (-Wrestrict) on one long concatenation.
    std::string shown = "{";
    shown += ToUtf8(location->archive);
    shown += ", ";
    shown += ToUtf8(location->folder);
    shown += "}";
    return shown;
}

// Where `path` leads, or nothing when it is no path.
std::optional<AddonLocation> Located(const std::wstring& path) {
    try {
        return LocateAddon(path);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

// The folders directly in the folder at `path`, as the add-on list reads them.
Names SubfoldersAt(const std::wstring& path) {
    return FolderNames(OpenAddonTree(LocateAddon(path))->ListExisting({}, L"open the folder"));
}

// Whether the folder at `path` holds the configuration file; false when it can't be read.
bool HoldsConfigAt(const std::wstring& path, Simulator simulator) {
    try {
        return HoldsAircraftConfig(*OpenAddonTree(LocateAddon(path)), simulator);
    } catch (const SystemError&) {
        return false;
    }
}

// The aircraft folders the hint for an add-on that is no aircraft folder and no package names.
Names AircraftFoldersNamedAt(const std::wstring& path, Simulator simulator) {
    try {
        const SimulatorProfile& profile = simulator == Simulator::FSX ? FsxProfile : Fs2004Profile;
        return RecognisePackage(*OpenAddonTree(LocateAddon(path)), profile, L"").aircraftFolders;
    } catch (const SystemError&) {
        return {};
    }
}

// A folder holding archives, folders named like archives and other files.
struct Downloads {
    TempFolder temp;
    Downloads() {
        WriteTextFile(temp / L"Downloads\\Cub.zip", "not read by the split");
        WriteTextFile(temp / L"Downloads\\Upper.ZIP", "x");
        WriteTextFile(temp / L"Downloads\\Cubzip", "x");
        WriteTextFile(temp / L"Downloads\\notes.txt", "x");
        MakeFolders(temp / L"Folder.zip\\Sub");
        WriteTextFile(temp / L"Folder.zip\\Inner.zip", "x");
    }
};

TEST(AddonLocation, InsideAnArchiveFromTheFirstComponentThatIsAZipFile) {
    Downloads d;
    const std::wstring t = d.temp.Path();
    const auto onDisk = [](const std::wstring& folder) { return AddonLocation{L"", folder}; };
    struct Case {
        std::wstring path;
        std::optional<AddonLocation> location;
    };
    const Case cases[] = {
        {t + L"\\Downloads", onDisk(t + L"\\Downloads")},
        {t + L"\\Downloads\\notes.txt", onDisk(t + L"\\Downloads\\notes.txt")},
        {t + L"\\Downloads\\Cub.zip", AddonLocation{t + L"\\Downloads\\Cub.zip", L""}},
        {t + L"\\Downloads\\Cub.zip\\", AddonLocation{t + L"\\Downloads\\Cub.zip", L""}},
        {t + L"\\Downloads\\Cub.zip\\Pack\\Aircraft", AddonLocation{t + L"\\Downloads\\Cub.zip", L"Pack\\Aircraft"}},
        {t + L"\\Downloads\\Cub.zip\\Pack\\Aircraft\\", AddonLocation{t + L"\\Downloads\\Cub.zip", L"Pack\\Aircraft"}},
        {t + L"/Downloads//Cub.zip/Pack//Aircraft", AddonLocation{t + L"\\Downloads\\Cub.zip", L"Pack\\Aircraft"}},
        {t + L"\\Downloads\\Cub.zip\\Pack\\..\\Other", AddonLocation{t + L"\\Downloads\\Cub.zip", L"Other"}},
        {L"\\\\?\\" + t + L"\\Downloads\\Cub.zip\\Pack", AddonLocation{t + L"\\Downloads\\Cub.zip", L"Pack"}},
        {t + L"\\Downloads\\Upper.ZIP\\x", AddonLocation{t + L"\\Downloads\\Upper.ZIP", L"x"}},
        {t + L"\\Downloads\\Cubzip", onDisk(t + L"\\Downloads\\Cubzip")},                        // no ".zip"
        {t + L"\\Downloads\\Missing.zip\\Pack", onDisk(t + L"\\Downloads\\Missing.zip\\Pack")},  // no such file
        {t + L"\\Folder.zip", onDisk(t + L"\\Folder.zip")},  // a folder, not an archive
        {t + L"\\Folder.zip\\Sub", onDisk(t + L"\\Folder.zip\\Sub")},
        {t + L"\\Folder.zip\\Inner.zip\\a", AddonLocation{t + L"\\Folder.zip\\Inner.zip", L"a"}},
        {L"", std::nullopt},  // no path at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        const std::optional<AddonLocation> location = Located(c.path);
        EXPECT_EQ(location, c.location) << Shown(location);
    }
}

TEST(ArchivePath, AnArchiveFileIsAnExistingFileEndingInZip) {
    Downloads d;
    const struct {
        std::wstring relative;
        bool archive;
    } cases[] = {
        {L"Downloads\\Cub.zip", true}, {L"Downloads\\Upper.ZIP", true},      {L"Folder.zip\\Inner.zip", true},
        {L"Folder.zip", false},        {L"Downloads\\Missing.zip", false},   {L"Downloads\\notes.txt", false},
        {L"Downloads\\Cubzip", false}, {L"Downloads\\Cub.zip\\Pack", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsArchiveFile(d.temp / c.relative), c.archive) << ToUtf8(c.relative);
    }
}

TEST(ArchivePath, AnArchivesTopLevelIsNamedAfterTheFileWithoutZip) {
    const struct {
        std::wstring archive;
        std::wstring name;
    } cases[] = {
        {L"C:\\Downloads\\Cub.zip", L"Cub"},
        {L"C:\\Downloads\\Piper Cub.ZIP", L"Piper Cub"},
        {L"C:\\Downloads\\cub.v2.Zip", L"cub.v2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArchiveFolderName(c.archive), c.name);
    }
}

TEST(ArchiveTree, ListsListedAndImpliedFoldersSortedIgnoringCase) {
    const std::wstring browse = TestArchive(L"browse.zip");
    const struct {
        std::wstring inner;
        Names subfolders;
    } cases[] = {
        // "Zulu/" and "Charlie/" are entries; the rest only implied by file names.
        {L"", {L"alpha", L"Bravo", L"Charlie", L"Zulu", L"Ärger"}},
        // "Bravo/deep/er/x.txt" and "bravo/other.txt": one folder, spelled as first met.
        {L"\\Bravo", {L"deep"}},
        {L"\\bravo", {L"deep"}},
        {L"\\BRAVO\\DEEP", {L"er"}},
        {L"\\Bravo\\deep\\er", {}},
        {L"\\Charlie", {L"sub"}},  // listed as "Charlie/", its subfolder under "charlie/"
        {L"\\Zulu", {}},
        {L"\\alpha", {}},
        {L"\\Ärger", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.inner));
        EXPECT_EQ(SubfoldersAt(browse + c.inner), c.subfolders);
    }
    // A folder named like an archive is a folder all the same.
    Downloads d;
    EXPECT_EQ(SubfoldersAt(d.temp / L"Folder.zip"), Names{L"Sub"});
}

TEST(ArchiveTree, WhatCantBeListedIsASystemErrorNamingTheArchive) {
    Downloads d;
    const std::wstring browse = TestArchive(L"browse.zip");
    const std::wstring notZip = TestArchive(L"not-a-zip.zip");
    const struct {
        std::wstring path;
        std::wstring named;   // in the message
        std::wstring reason;  // a fragment of the reason
    } cases[] = {
        {browse + L"\\Nowhere", browse, L"holds no folder \"Nowhere\""},
        {browse + L"\\top.txt", browse, L"holds no folder \"top.txt\""},  // a file, not a folder
        {notZip, notZip, L"not a zip archive"},
        {notZip + L"\\Cub", notZip, L"not a zip archive"},
        {TestArchive(L"cut-short.zip"), TestArchive(L"cut-short.zip"), L"cut short"},
        // No archive of that name: a folder path that leads nowhere.
        {d.temp / L"Downloads\\Missing.zip\\Cub", d.temp / L"Downloads\\Missing.zip",
         SystemReason(ERROR_PATH_NOT_FOUND)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        try {
            const Names names = SubfoldersAt(c.path);
            ADD_FAILURE() << "listed " << names.size() << " folders";
        } catch (const SystemError& error) {
            EXPECT_TRUE(Mentions(error, L"\"" + c.named)) << ToUtf8(error.Message());
            EXPECT_NE(error.Reason().find(c.reason), std::wstring::npos) << ToUtf8(error.Message());
        }
    }
}

TEST(ArchiveTree, AChangedArchiveIsReadAgainAndAnUnchangedOneIsNot) {
    TempFolder temp;
    const std::wstring archive = temp / L"Pack.zip";
    const auto dated = [&](const wchar_t* from, DWORD day) {
        CopyArchive(TestArchive(from), archive);
        SYSTEMTIME time{2020, 3, 0, static_cast<WORD>(day), 10, 0, 0, 0};
        FILETIME date{};
        SystemTimeToFileTime(&time, &date);
        fixtures::SetLastWrite(archive, date);
    };

    dated(L"cache-a.zip", 1);
    EXPECT_EQ(SubfoldersAt(archive), Names{L"Alpha"});
    {
        // An unchanged archive is not read again: its listing comes while another program locks it.
        const FileLock otherProgram(archive);
        EXPECT_EQ(SubfoldersAt(archive), Names{L"Alpha"});
        EXPECT_TRUE(HoldsConfigAt(archive + L"\\alpha", Simulator::FS2004));
    }
    // Same size, another date: read again.
    dated(L"cache-b.zip", 2);
    EXPECT_EQ(SubfoldersAt(archive), Names{L"Omega"});
    EXPECT_FALSE(HoldsConfigAt(archive + L"\\Alpha", Simulator::FS2004));
    // Same date, another size: read again.
    dated(L"browse.zip", 2);
    EXPECT_EQ(SubfoldersAt(archive).size(), 5U);
    // A changed archive that can't be opened says so, as a file the system could not read.
    dated(L"cache-a.zip", 3);
    const FileLock otherProgram(archive);
    try {
        SubfoldersAt(archive);
        ADD_FAILURE() << "listed a locked archive";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(error.Fault(), ArchiveFault::Unreadable);
        EXPECT_TRUE(Mentions(error, L"\"" + archive + L"\"")) << ToUtf8(error.Message());
    }
}

TEST(ArchiveTree, TheAircraftConfigurationIsFoundInsideArchives) {
    const std::wstring nested = TestArchive(L"nested.zip");
    const std::wstring aircraft = nested + L"\\Pack\\Aircraft";
    const struct {
        std::wstring folder;
        bool fs2004;
        bool fsx;
    } holds[] = {
        {aircraft + L"\\Cub Special", true, true},
        {aircraft + L"\\cub special", true, true},
        {aircraft + L"\\Sim Only", false, true},  // sim.cfg: FSX only
        {aircraft, false, false},
        {nested + L"\\Pack", false, false},
        {nested, false, false},
        {aircraft + L"\\Nowhere", false, false},
        {TestArchive(L"top-level.zip"), true, true},
        {TestArchive(L"not-a-zip.zip"), false, false},
        {TestArchive(L"dot-dot.zip"), false, false},  // holds one, but can't be read safely
    };
    for (const auto& c : holds) {
        SCOPED_TRACE(ToUtf8(c.folder));
        EXPECT_EQ(HoldsConfigAt(c.folder, Simulator::FS2004), c.fs2004);
        EXPECT_EQ(HoldsConfigAt(c.folder, Simulator::FSX), c.fsx);
    }

    const struct {
        std::wstring folder;
        Simulator simulator;
        Names found;
    } subfolders[] = {
        {aircraft, Simulator::FS2004, {L"Cub Special", L"Other"}},
        {aircraft, Simulator::FSX, {L"Cub Special", L"Other", L"Sim Only"}},
        {nested + L"\\Pack", Simulator::FSX, {}},
        {nested, Simulator::FSX, {}},
        {TestArchive(L"not-a-zip.zip"), Simulator::FSX, {}},
    };
    for (const auto& c : subfolders) {
        SCOPED_TRACE(ToUtf8(c.folder));
        EXPECT_EQ(AircraftFoldersNamedAt(c.folder, c.simulator), c.found);
    }
}

}  // namespace
}  // namespace wingdock
