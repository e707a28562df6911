// INSTALL on an aircraft the check finds something in: the question names it by its titles
// and says what keeps it from flying; only Yes installs it, and the status names its titles.
#include "InstallWindowTestSupport.h"

#include "engine/base/Utf8.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using fixtures::Mentions;
using namespace test;

using InstallWindowAircraftTest = InstallWindowFixture;

// The add-on's aircraft.cfg gives the title DH Comet 4 BOAC, and its panel.cfg names the gauge
// dh_radio, which neither the add-on nor the fresh FSX root holds. The question and the status
// both put the add-on folder's name first and then the title: "Comet 4: DH Comet 4 BOAC".
TEST_F(InstallWindowAircraftTest, AnAircraftWithAMissingGaugeIsInstalledOnlyAfterAYes) {
    fixtures::TempFolder start;
    const std::wstring root = start / L"FSX";
    const std::wstring addon = start / L"Downloads\\Comet 4";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    fixtures::MakeAddon(addon, {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=DH Comet 4 BOAC\r\npanel=\r\n"},
                                {L"panel\\panel.cfg", "[Window00]\r\ngauge00=dh_radio!radio, 0, 0\r\n"}});
    CurrentFolderScope current(start.Path());
    std::vector<std::wstring> asked;
    bool yes = false;
    // The handler records every question and returns `yes`. That is false for the first click, so
    // nothing should be installed, and it is switched to true before the second click.
    const ReplacedHandler<QuestionPresenter, SetQuestionPresenter> answer{[&](HWND, const std::wstring& text) {
        asked.push_back(text);
        return yes;
    }};
    SimulatorWindow& window = Show(WindowKind::FSX);
    window.RootList().SetPath(root);
    window.AddonFolder().SetPath(addon);
    const POINT install = ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y);

    ClickAt(install);
    // Waiting until the window has also stopped working means the path check below sees the state
    // after the No was handled.
    ASSERT_TRUE(PumpUntil([&] { return asked.size() == 1 && !window.Working(); }));
    EXPECT_EQ(asked[0],
              L"Install this aircraft into FSX?\n\nComet 4: DH Comet 4 BOAC\n\nBefore you install, note what the check "
              L"found:\n- Comet 4's panel needs the gauge dh_radio (dh_radio.gau), which neither the download nor the "
              L"simulator's Gauges has")
        << ToUtf8(asked[0]);
    EXPECT_FALSE(fixtures::PathExists(root + L"\\SimObjects\\Airplanes\\Comet 4")) << "No installs nothing";

    yes = true;
    // The first No left nothing behind, so this click asks the same question again. That makes two
    // questions in all by the time the install finishes.
    ClickAt(install);
    ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(window.Status().addonName, L"Comet 4: DH Comet 4 BOAC");
    EXPECT_TRUE(fixtures::PathExists(root + L"\\SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg"));
    CloseProgramWindows();
}

}  // namespace
}  // namespace wingdock
