// The add-on list offers the .zip archives an add-on arrives as, browses the folders
// inside one like real folders, and INSTALL takes a folder inside an archive.
#include "InstallWindowTestSupport.h"

#include "engine/base/Utf8.h"
#include "engine/install/InstallAddon.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using namespace test;

// Y:\...\Downloads holds an unpacked add-on's folder, the same add-on as Cub.zip (inside
// a folder of its own name) and a readme.
class AddonArchiveListTest : public InstallWindowFixture {
protected:
    // The members are already built when this body runs, so unpacked_ and downloads_ name real
    // paths under the Y: test folder.
    AddonArchiveListTest() {
        fixtures::MakeSampleAddon(unpacked_);
        // The "Cub/" prefix puts the add-on's files under a Cub folder inside the archive, so
        // opening Cub.zip shows that one folder.
        fixtures::WriteZipOf(unpacked_, downloads_ + L"\\Cub.zip", "Cub/");
        // A plain file that is not an archive, which the test below expects the add-on list to
        // leave out.
        fixtures::WriteTextFile(downloads_ + L"\\readme.txt", "read me");
    }

    // Collects the labels of the lines whose archive flag equals archives, skipping open lines,
    // such as the archive's own line once it has been browsed into. The result keeps the list's
    // order.
    static std::vector<std::wstring> Labels(const FolderList& list, bool archives) {
        std::vector<std::wstring> labels;
        for (const FolderLine& line : list.Entries()) {
            if (line.archive == archives && !line.open) {
                labels.push_back(line.label);
            }
        }
        return labels;
    }

    // Returns the index of the first line whose label matches exactly, or -1 when none does.
    static int IndexOf(const FolderList& list, const std::wstring& label) {
        const auto& lines = list.Entries();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].label == label) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Highlights the line with the arrow keys and opens it with Enter, as a user would.
    static void OpenByKeyboard(FolderList& list, const std::wstring& label) {
        // Key presses go to the focused window, so the list must have focus before the arrows are
        // sent.
        SetFocus(list.Handle());
        const int target = IndexOf(list, label);
        // A fatal assertion here ends only this helper, so the caller goes on; the message names
        // the missing label.
        ASSERT_GE(target, 0) << ToUtf8(label);
        // One arrow per step, waiting after each key until the highlight has moved, so the
        // highlight is read again only once the list has handled the press.
        while (list.Highlighted() != target) {
            const int from = list.Highlighted();
            PressKey(from < target ? VK_DOWN : VK_UP);
            ASSERT_TRUE(PumpUntil([&] { return list.Highlighted() != from; }));
        }
        PressKey(VK_RETURN);
    }

    // Members are built in declaration order: downloads_ needs tree_, unpacked_ needs downloads_,
    // and current_ makes Downloads the current folder that the add-on list opens at.
    fixtures::TempFolder tree_{L"Y:\\"};
    std::wstring downloads_ = tree_.Make(L"Downloads");
    std::wstring unpacked_ = downloads_ + L"\\Unpacked Cub";
    CurrentFolderScope current_{downloads_};
};

TEST_F(AddonArchiveListTest, TheAddonListBrowsesIntoAnArchiveAndBackOut) {
    SimulatorWindow& window = Show(WindowKind::FSX);
    FolderList& addon = window.AddonFolder();
    ASSERT_EQ(addon.Path(), downloads_);
    EXPECT_EQ(Labels(addon, false), std::vector<std::wstring>{L"Unpacked Cub"});
    // Cub.zip is listed but readme.txt is not, so only archives join the folders.
    EXPECT_EQ(Labels(addon, true), std::vector<std::wstring>{L"Cub.zip"}) << "after the folders; no readme";
    // The archive comes last, after every folder line.
    EXPECT_EQ(IndexOf(addon, L"Cub.zip"), static_cast<int>(addon.Entries().size()) - 1);
    EXPECT_EQ(IndexOf(window.RootList(), L"Cub.zip"), -1) << "the root list shows no archives";

    OpenByKeyboard(addon, L"Cub.zip");
    const std::wstring archive = downloads_ + L"\\Cub.zip";
    // Once opened, the archive's own path is the list's path, just as a folder's would be.
    ASSERT_TRUE(PumpUntil([&] { return addon.Path() == archive; })) << ToUtf8(addon.Path());
    const FolderLine& archiveLine = addon.Entries()[static_cast<size_t>(IndexOf(addon, L"Cub.zip"))];
    EXPECT_TRUE(archiveLine.open && archiveLine.archive) << "the archive's own line, open";
    // Inside the archive the only closed folder is the Cub folder that the prefix made.
    EXPECT_EQ(Labels(addon, false), std::vector<std::wstring>{L"Cub"});

    OpenByKeyboard(addon, L"Cub");
    ASSERT_TRUE(PumpUntil([&] { return addon.Path() == archive + L"\\Cub"; })) << ToUtf8(addon.Path());
    // These are the sample add-on's top-level folders, read from inside the archive.
    EXPECT_EQ(Labels(addon, false), (std::vector<std::wstring>{L"Effects", L"Gauges", L"model", L"texture"}));
    OpenByKeyboard(addon, L"Effects");
    ASSERT_TRUE(PumpUntil([&] { return addon.Path() == archive + L"\\Cub\\Effects"; }));
    EXPECT_EQ(Labels(addon, false), std::vector<std::wstring>{L"texture"});

    // A line above goes back out of the archive.
    OpenByKeyboard(addon, L"Downloads");
    // Back at Downloads, the archive is offered again as a closed line.
    ASSERT_TRUE(PumpUntil([&] { return addon.Path() == downloads_; }));
    EXPECT_EQ(Labels(addon, true), std::vector<std::wstring>{L"Cub.zip"});
    EXPECT_TRUE(warnings_.Warnings().empty());
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(AddonArchiveListTest, InstallTakesAFolderInsideAnArchiveAndTheArchivesTopLevel) {
    struct Case {
        const char* what;
        std::wstring archiveName;
        std::string prefix;        // inside the archive
        std::wstring openInside;   // the folder opened inside it, "" for its top level
        std::wstring installedAs;  // the aircraft folder's name
    };
    // With an empty prefix the add-on's files sit at the archive's top level, and the aircraft
    // folder takes the archive's name without .zip, here Trainer.
    const Case cases[] = {
        {"a folder inside", L"Cub.zip", "Cub/", L"Cub", L"Cub"},
        {"the top level", L"Trainer.zip", "", L"", L"Trainer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own simulator folder, so one install cannot leave files that the next
        // case sees.
        fixtures::TempFolder simulator;
        const std::wstring root = simulator / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        const std::wstring archive = downloads_ + L"\\" + c.archiveName;
        // For the Cub case this writes over the constructor's Cub.zip with the same contents.
        fixtures::WriteZipOf(unpacked_, archive, c.prefix);
        SimulatorWindow& window = Show(WindowKind::FSX);
        window.RootList().SetPath(root);
        // An empty openInside opens the archive itself, that is, its top level.
        window.AddonFolder().SetPath(c.openInside.empty() ? archive : archive + L"\\" + c.openInside);

        ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));
        ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }, 30s))
            << (warnings_.Warnings().empty() ? "" : ToUtf8(warnings_.Warnings().back().text));
        const std::wstring aircraft = root + L"\\SimObjects\\Airplanes\\" + c.installedAs;
        // The aircraft folder must hold the same tree as the unpacked add-on.
        EXPECT_EQ(fixtures::TreeOf(aircraft), fixtures::TreeOf(unpacked_));
        // The sample add-on's gauge and effect files land in the simulator's shared Gauges and
        // Effects folders, not in the aircraft folder.
        EXPECT_EQ(fixtures::ReadTextFile(root + L"\\Gauges\\trainer_panel.gau"), "gauge");
        EXPECT_EQ(fixtures::ReadTextFile(root + L"\\Effects\\texture\\fx_trainer_smoke.bmp"), "smoke");
        EXPECT_EQ(window.Status().addonName, c.installedAs + L": Wingdock Trainer") << "with the aircraft's title";
        // Closing every window lets the next case's Show start from a fresh window.
        CloseProgramWindows();
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

}  // namespace
}  // namespace wingdock
