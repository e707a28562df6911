/*
 * Runs Install end to end on real folders inside a temporary folder: it builds an add-on tree and
 * a simulator root, calls Install with a profile, the add-on folder and the root, then compares
 * the resulting trees, file texts, error and progress. The add-on is copied whole into the
 * profile's aircraft folder, and files lying directly in its Effects\texture, Effects and Gauges
 * folders are also copied into the simulator's own folders of those names. Further tests cover
 * read-only targets, installing again, a simulator at a drive root, non-ASCII names and paths past
 * 260 characters.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::AircraftFolder;
using fixtures::FolderAt;
using fixtures::Install;
using fixtures::MakeFolders;
using fixtures::MakeSimulatorRoot;
using fixtures::NameOf;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::RemoveTree;
using fixtures::SetAttributes;
using fixtures::TempFolder;
using fixtures::TreeOf;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

// Every row of the copy-plan table runs once for each of these profiles.
const SimulatorProfile* const kProfiles[] = {&Fs2004Profile, &FsxProfile};

using fixtures::AddonFile;
using fixtures::MakeAddon;

// The rows pin down these rules. Only files lying directly in Effects\texture, Effects or Gauges
// go to the shared folders, so a Gauges subfolder does not. A folder holding only hidden gauges or
// only system effects is skipped, but a hidden gauge beside an ordinary one travels with it. The
// simulator root already holds Effects\texture, which is why Effects always lists texture.
TEST(InstallAddon, CopyPlanAndSkipConditionsForBothProfiles) {
    struct Case {
        const char* what;
        std::vector<AddonFile> files;
        Names textures;  // then in the simulator's Effects\texture
        Names effects;   // Effects
        Names gauges;    // Gauges
    };
    const Case cases[] = {
        {"effect textures, effect files and gauges",
         {{L"Effects\\texture\\fx_tex.bmp", "t"},
          {L"Effects\\fx_a.fx", "e"},
          {L"Gauges\\g.gau", "g"},
          {L"aircraft.cfg", "c"}},
         {L"fx_tex.bmp"},
         {L"fx_a.fx", L"texture"},
         {L"g.gau"}},
        {"neither effects nor gauges", {{L"aircraft.cfg", "c"}}, {}, {L"texture"}, {}},
        {"effects holding only the texture folder", {{L"Effects\\texture\\t.bmp", "t"}}, {L"t.bmp"}, {L"texture"}, {}},
        {"empty effects, texture and gauges folders",
         {{L"Effects\\texture\\", ""}, {L"Gauges\\", ""}},
         {},
         {L"texture"},
         {}},
        {"gauges holding only a subfolder", {{L"Gauges\\sub\\x.gau", "x"}}, {}, {L"texture"}, {}},
        {"gauges subfolder beside gauge files",
         {{L"Gauges\\g.gau", "g"}, {L"Gauges\\sub\\x.gau", "x"}},
         {},
         {L"texture"},
         {L"g.gau"}},
        {"only hidden gauges", {{L"Gauges\\h.gau", "h", FILE_ATTRIBUTE_HIDDEN}}, {}, {L"texture"}, {}},
        {"only system effect files",
         {{L"Effects\\s.fx", "s", FILE_ATTRIBUTE_SYSTEM}, {L"Effects\\texture\\t.bmp", "t"}},
         {L"t.bmp"},
         {L"texture"},
         {}},
        {"a hidden gauge beside an ordinary one travels with it",
         {{L"Gauges\\g.gau", "g"}, {L"Gauges\\h.gau", "h", FILE_ATTRIBUTE_HIDDEN}},
         {},
         {L"texture"},
         {L"g.gau", L"h.gau"}},
    };
    for (const SimulatorProfile* profile : kProfiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(*profile)) + ": " + c.what);
            TempFolder temp;
            const std::wstring addon = temp / L"Addons\\Cessna 172";
            const std::wstring root = temp / L"Simulator";
            MakeAddon(addon, c.files);
            MakeSimulatorRoot(root, *profile);

            const auto error = Install(*profile, addon, root);

            // The streamed message is evaluated only when the assertion fails, that is when an
            // error exists, so error-> never reads an empty optional.
            ASSERT_FALSE(error.has_value()) << error->Message();
            EXPECT_EQ(NamesIn(root + L"\\Effects\\texture"), c.textures);
            EXPECT_EQ(NamesIn(root + L"\\Effects"), c.effects);
            EXPECT_EQ(NamesIn(root + L"\\Gauges"), c.gauges);
            EXPECT_EQ(NamesIn(AircraftFolder(root, *profile)), Names{L"Cessna 172"});
            // The aircraft folder gets the add-on's whole tree, Effects and Gauges included, under
            // the add-on folder's own name.
            EXPECT_EQ(TreeOf(AircraftFolder(root, *profile) + L"\\Cessna 172"), TreeOf(addon));
        }
    }
}

TEST(InstallAddon, SkippedStepsNeedNoDestinationFolder) {
    TempFolder temp;
    const std::wstring addon = temp / L"Cessna";
    const std::wstring root = temp / L"FSX";
    WriteTextFile(addon + L"\\aircraft.cfg", "c");
    // Only the aircraft folder exists. Install still succeeds because an add-on with nothing for
    // Effects or Gauges never touches those folders.
    MakeFolders(AircraftFolder(root, FsxProfile));  // no Effects, no Gauges

    const auto error = Install(FsxProfile, addon, root);

    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(ReadTextFile(AircraftFolder(root, FsxProfile) + L"\\Cessna\\aircraft.cfg"), "c");
}

TEST(InstallAddon, AReadOnlyFileAnyStepWouldReplaceIsRefusedBeforeAnythingIsCopied) {
    struct Case {
        // step only labels the trace; blocked is what places the read-only file in the path of one
        // copy.
        int step;
        std::wstring blocked;  // inside the simulator root: a read-only file the step would replace
    };
    const Case cases[] = {
        {2, L"Effects\\texture\\fx_tex.bmp"},
        {3, L"Effects\\fx_a.fx"},
        {4, L"Gauges\\g.gau"},
        {5, L"Aircraft\\Cessna\\aircraft.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("read-only file in step " + std::to_string(c.step));
        TempFolder temp;
        const std::wstring addon = temp / L"Cessna";
        const std::wstring root = temp / L"FS9";
        MakeAddon(addon, {{L"Effects\\texture\\fx_tex.bmp", "new"},
                          {L"Effects\\fx_a.fx", "new"},
                          {L"Gauges\\g.gau", "new"},
                          {L"aircraft.cfg", "new"}});
        MakeSimulatorRoot(root, Fs2004Profile);
        WriteTextFile(root + L"\\" + c.blocked, "old");
        SetAttributes(root + L"\\" + c.blocked, FILE_ATTRIBUTE_READONLY);
        // The snapshot is taken after the read-only file is placed, so the final comparison sees
        // only what Install itself wrote.
        const auto before = TreeOf(root);

        const auto error = Install(Fs2004Profile, addon, root);

        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->Message().find(root + L"\\" + c.blocked), std::wstring::npos) << error->Message();
        EXPECT_NE(error->Message().find(L"read-only"), std::wstring::npos) << error->Message();
        EXPECT_EQ(error->Cause(), InstallCause::ReadOnlyFile);
        EXPECT_EQ(TreeOf(root), before) << "no step ran, not even those before the blocked one";
    }
}

TEST(InstallAddon, ProgressCountsEveryFileAndByte) {
    TempFolder temp;
    const std::wstring addon = temp / L"Cessna";
    const std::wstring root = temp / L"FSX";
    MakeAddon(addon, {{L"Effects\\texture\\t.bmp", "tt"},
                      {L"Effects\\e.fx", "eee"},
                      {L"Gauges\\g.gau", std::string(3 * 1024 * 1024, 'g')},
                      {L"aircraft.cfg", "ccccc"}});
    MakeSimulatorRoot(root, FsxProfile);
    WorkProgress progress;

    const auto error = Install(FsxProfile, addon, root, &progress);

    ASSERT_FALSE(error.has_value()) << error->Message();
    // Each shared file twice: once into its shared folder, once inside the aircraft folder.
    const std::uint64_t bytes = 2 * (2 + 3 + 3 * 1024 * 1024) + 5;
    // Seven files: t.bmp, e.fx and g.gau each twice, and aircraft.cfg once. The bytes are
    // 2*(2+3+3145728)+5 = 6291471.
    EXPECT_EQ(progress.FilesTotal(), 7U);
    EXPECT_EQ(progress.FilesDone(), 7U);
    EXPECT_EQ(progress.BytesTotal(), bytes);
    EXPECT_EQ(progress.BytesDone(), bytes);
    EXPECT_TRUE(progress.Finished());
    // The last current file is a destination under the root, not a source path in the add-on.
    EXPECT_TRUE(progress.CurrentFile().starts_with(root)) << "a final path: " << progress.CurrentFile().size();
    EXPECT_FALSE(progress.StopRequested());
}

TEST(InstallAddon, InstallingAgainReplacesCopiesAndKeepsFilesOnlyInTheEarlierOne) {
    TempFolder temp;
    const std::wstring addon = temp / L"Cessna";
    const std::wstring root = temp / L"FSX";
    const std::wstring aircraft = AircraftFolder(root, FsxProfile) + L"\\Cessna";
    MakeAddon(addon, {{L"Effects\\fx_a.fx", "v1"}, {L"Gauges\\g.gau", "v1"}, {L"aircraft.cfg", "v1"}});
    MakeSimulatorRoot(root, FsxProfile);
    // The first install must succeed, or the second would have nothing to replace.
    ASSERT_FALSE(Install(FsxProfile, addon, root).has_value());
    // These two files are added after the first install, one by another add-on in the shared
    // Gauges folder and one by the user inside the aircraft folder, and both must survive the
    // second install.
    WriteTextFile(root + L"\\Gauges\\other.gau", "another add-on's");
    WriteTextFile(aircraft + L"\\texture.repaint\\t.bmp", "user's repaint");
    MakeAddon(addon, {{L"Effects\\fx_a.fx", "v2"}, {L"Gauges\\g.gau", "v2"}, {L"aircraft.cfg", "v2"}});

    const auto error = Install(FsxProfile, addon, root);

    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(ReadTextFile(root + L"\\Effects\\fx_a.fx"), "v2");
    EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\g.gau"), "v2");
    EXPECT_EQ(ReadTextFile(aircraft + L"\\aircraft.cfg"), "v2");
    EXPECT_EQ(ReadTextFile(aircraft + L"\\Gauges\\g.gau"), "v2");
    EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\other.gau"), "another add-on's");
    EXPECT_EQ(ReadTextFile(aircraft + L"\\texture.repaint\\t.bmp"), "user's repaint");
    EXPECT_EQ(NamesIn(root + L"\\Gauges"), (Names{L"g.gau", L"other.gau"})) << "no temporary file left";
    EXPECT_EQ(NamesIn(AircraftFolder(root, FsxProfile)), Names{L"Cessna"}) << "no temporary folder left";
    EXPECT_TRUE(fixtures::TemporariesUnder(root).empty());
}

// Y: is a drive of the test's own (see tools/wine-env.sh). Simulator folders
// at its root are made only when missing and removed again; every file is
// named after this test's temporary folder.
class DriveRootSimulator {
public:
    // Creates only the folders that are missing and records them in creation order, parents before
    // children, so the destructor removes only what it made.
    DriveRootSimulator() {
        for (const wchar_t* folder : {L"Y:\\Effects", L"Y:\\Effects\\texture", L"Y:\\Gauges", L"Y:\\Aircraft"}) {
            if (!FolderAt(folder)) {
                MakeFolders(folder);
                created_.push_back(folder);
            }
        }
    }
    // Removes the test's own files first, then the created folders in reverse order, so
    // Effects\texture goes before Effects. Folders that already existed stay.
    ~DriveRootSimulator() {
        for (const std::wstring& file : files_) {
            RemoveTree(file);
        }
        for (auto folder = created_.rbegin(); folder != created_.rend(); ++folder) {
            RemoveTree(*folder);
        }
    }
    // Copying is deleted: a copy would remove the same paths a second time in its own destructor.
    DriveRootSimulator(const DriveRootSimulator&) = delete;
    DriveRootSimulator& operator=(const DriveRootSimulator&) = delete;

    // Remembers a path this test puts under the simulator folders, for removal.
    std::wstring Own(const std::wstring& path) {
        files_.push_back(path);
        return path;
    }

private:
    // Folders this object made, in creation order.
    std::vector<std::wstring> created_;
    // Paths registered through Own, removed before the folders.
    std::vector<std::wstring> files_;
};

TEST(InstallAddon, SimulatorAtADriveRootDoublesTheBackslashHarmlessly) {
    TempFolder temp(L"Y:\\");
    const std::wstring token = temp.Path().substr(3);
    const std::wstring addon = temp / (token + L" Cessna");
    MakeAddon(addon, {{L"Effects\\texture\\" + token + L".bmp", "t"},
                      {L"Effects\\" + token + L".fx", "e"},
                      {L"Gauges\\" + token + L".gau", "g"},
                      {L"aircraft.cfg", "c"}});
    // Made after temp, so it is destroyed first and clears the drive-root folders before the
    // temporary folder goes.
    DriveRootSimulator simulator;
    const std::wstring texture = simulator.Own(L"Y:\\Effects\\texture\\" + token + L".bmp");
    const std::wstring effect = simulator.Own(L"Y:\\Effects\\" + token + L".fx");
    const std::wstring gauge = simulator.Own(L"Y:\\Gauges\\" + token + L".gau");
    const std::wstring aircraft = simulator.Own(L"Y:\\Aircraft\\" + token + L" Cessna");

    // The root ends in a backslash, so a path built from it with another separator has two in a
    // row. The copies must still land in the drive-root folders.
    const auto error = Install(Fs2004Profile, addon, L"Y:\\");

    ASSERT_FALSE(error.has_value()) << error->Message();
    EXPECT_EQ(ReadTextFile(texture), "t");
    EXPECT_EQ(ReadTextFile(effect), "e");
    EXPECT_EQ(ReadTextFile(gauge), "g");
    EXPECT_EQ(TreeOf(aircraft), TreeOf(addon));
}

TEST(InstallAddon, NamesOutsideAsciiAndPathsBeyond260Characters) {
    // One full run each for Latin letters with accents, Greek and Japanese.
    const std::wstring names[] = {L"Société Aérienne Ñandú", L"Ελληνικό Αεροσκάφος", L"日本語の機体テスト"};
    for (const std::wstring& name : names) {
        TempFolder temp;
        std::wstring base = temp.Path();
        // The base grows by whole names until it is at least 180 characters, so the deepest copied
        // file lands past 260 characters. The ASSERT below confirms this before any content is
        // read.
        while (base.size() < 180) {
            base += L"\\" + name;
        }
        const std::wstring addon = base + L"\\Addons\\" + name;
        const std::wstring root = base + L"\\Simulator " + name;
        MakeAddon(addon, {{L"Effects\\texture\\" + name + L".bmp", "t"},
                          {L"Effects\\" + name + L".fx", "e"},
                          {L"Gauges\\" + name + L".gau", "g"},
                          {L"texture\\" + name + L"\\" + name + L"\\" + name + L".bmp", "deep"}});
        MakeSimulatorRoot(root, FsxProfile);

        const auto error = Install(FsxProfile, addon, root);

        ASSERT_FALSE(error.has_value()) << error->Message();
        const std::wstring aircraft = AircraftFolder(root, FsxProfile) + L"\\" + name;
        const std::wstring deep = aircraft + L"\\texture\\" + name + L"\\" + name + L"\\" + name + L".bmp";
        ASSERT_GT(deep.size(), 260U);
        EXPECT_EQ(ReadTextFile(root + L"\\Effects\\texture\\" + name + L".bmp"), "t");
        EXPECT_EQ(ReadTextFile(root + L"\\Effects\\" + name + L".fx"), "e");
        EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\" + name + L".gau"), "g");
        EXPECT_EQ(ReadTextFile(deep), "deep");
        EXPECT_EQ(TreeOf(aircraft), TreeOf(addon));
    }
}

}  // namespace
}  // namespace wingdock
