// INSTALL on a package: the question says what goes where, Yes installs it all or
// nothing, No installs nothing; an aircraft folder inside a package offers the package;
// a package that can't go in is refused with the reason.
#include "InstallWindowTestSupport.h"

#include "engine/base/Utf8.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <optional>

namespace wingdock {
namespace {

using fixtures::Mentions;
using namespace test;

using InstallWindowPackageTest = InstallWindowFixture;

// A download laid out as FS2004's folders, and a simulator root of the window's kind.
struct CometDownload {
    // Members are initialised in the order they are declared, so `start` must come before
    // `package` and `root`, which are both built from its path.
    fixtures::TempFolder start;
    std::wstring package = start / L"Downloads\\comet4";
    std::wstring root = start / L"Simulator";

    explicit CometDownload(const SimulatorProfile& profile) {
        // There are four files to install: the aircraft.cfg, the panel.cfg, one effect and one
        // gauge. The readme is left out by the install.
        fixtures::MakeAddon(package, {{L"Aircraft\\Comet 4\\aircraft.cfg", "[fltsim.0]"},
                                      {L"Aircraft\\Comet 4\\panel\\panel.cfg", "panel"},
                                      {L"Effects\\fx_comet.fx", "effect"},
                                      {L"Gauges\\comet.gau", "gauge"},
                                      {L"readme.txt", "read me"}});
        fixtures::MakeSimulatorRoot(root, profile);
        // Writing an older gauge into the root means a Yes has a file to replace. That old file is
        // also what shows that a refused or declined install left the folders alone.
        fixtures::WriteTextFile(root + L"\\Gauges\\comet.gau", "an older gauge");
    }
};

// The user changes the simulator's folders while the question is open: the Yes installs
// nothing, says why, and the next INSTALL, decided afresh, goes in.
TEST_F(InstallWindowPackageTest, AYesAfterTheFoldersChangedInstallsNothingAndSaysSo) {
    const InstallWindowCase& w = kInstallWindows[0];  // FS2004, the download's own layout
    CometDownload download(*w.profile);
    CurrentFolderScope current(download.start.Path());
    std::vector<std::wstring> asked;
    // The handler answers Yes every time. Only on the first question does it add a gauge to the
    // simulator's Gauges folder, which changes that folder while the question is open.
    const ReplacedHandler<QuestionPresenter, SetQuestionPresenter> answer{[&](HWND, const std::wstring& text) {
        asked.push_back(text);
        if (asked.size() == 1) {
            fixtures::WriteTextFile(download.root + L"\\Gauges\\other.gau", "the user's other gauge");
        }
        return true;
    }};
    SimulatorWindow& window = Show(w.kind);
    window.RootList().SetPath(download.root);
    window.AddonFolder().SetPath(download.package);
    const POINT install = ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y);
    ClickAt(install);

    // A Yes after the change brings up a warning rather than an Installed status, so the test
    // waits for the warning.
    ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == 1; }));
    const std::wstring& text = warnings_.Warnings()[0].text;
    EXPECT_TRUE(text.starts_with(L"The add-on was not installed, and the simulator's folders are as they were."))
        << ToUtf8(text);
    EXPECT_TRUE(Mentions(text, L"\"" + download.root + L"\\Gauges\": the folder changed after INSTALL was clicked"))
        << ToUtf8(text);
    EXPECT_TRUE(Mentions(text, L"Click INSTALL again")) << ToUtf8(text);
    // The file checks wait until the window is idle, so they see the final state of the folders.
    ASSERT_TRUE(PumpUntil([&] { return !window.Working(); }));
    // The package's comet.gau was not written either, so no file went in: the install is all or
    // nothing.
    EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\Gauges\\comet.gau"), "an older gauge");
    EXPECT_FALSE(fixtures::PathExists(download.root + L"\\Aircraft\\Comet 4"));

    ClickAt(install);
    ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
    // The second click asks again, because the install is decided afresh. This time the folders
    // stay the same while the question is open, so the Yes installs.
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\Gauges\\comet.gau"), "gauge");
    // The gauge the user added during the first question survives the install.
    EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\Gauges\\other.gau"), "the user's other gauge");
    CloseProgramWindows();
}

TEST_F(InstallWindowPackageTest, TheQuestionSaysWhatGoesWhereAndOnlyYesInstalls) {
    for (const InstallWindowCase& w : kInstallWindows) {
        // Each window is tried with No and then with Yes. Each round gets its own download and
        // root, so one answer's result cannot affect the other.
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (yes ? ": Yes" : ": No"));
            CometDownload download(*w.profile);
            CurrentFolderScope current(download.start.Path());
            const AnsweredQuestions answers(yes, Answer::Cancel);
            SimulatorWindow& window = Show(w.kind);
            window.RootList().SetPath(download.root);
            window.AddonFolder().SetPath(download.package);
            // This snapshot of the root is what the No round compares against to show that nothing
            // was written.
            const auto before = fixtures::TreeOf(download.root);

            ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));

            ASSERT_TRUE(PumpUntil([&] { return !answers.Asked().empty(); }));
            const std::wstring& text = answers.Asked().front();
            // In FSX, aircraft go under SimObjects\Airplanes, and in FS2004 under Aircraft. The
            // download is laid out for FS2004, so only in the FSX window does the question point
            // out that layout.
            const std::wstring aircraftFolder = w.profile == &FsxProfile ? L"SimObjects\\Airplanes" : L"Aircraft";
            EXPECT_TRUE(Mentions(text, L"Aircraft: Comet 4, into " + aircraftFolder)) << ToUtf8(text);
            EXPECT_EQ(Mentions(text, L"laid out for FS2004"), w.profile == &FsxProfile) << ToUtf8(text);
            EXPECT_TRUE(Mentions(text, L"Effects: 1 file")) << ToUtf8(text);
            EXPECT_TRUE(Mentions(text, L"Gauges: 1 file")) << ToUtf8(text);
            EXPECT_TRUE(Mentions(text, L"Left out: readme.txt")) << ToUtf8(text);
            // The file replaced here is the older comet.gau that CometDownload put in the root.
            EXPECT_TRUE(Mentions(text, L"Replaces 1 file already in the simulator: Gauges\\comet.gau")) << ToUtf8(text);
            if (!yes) {
                EXPECT_FALSE(window.Working());
                EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(download.root)), "") << "nothing installed";
                CloseProgramWindows();
                continue;
            }
            ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
            // Four files: aircraft.cfg, panel.cfg, fx_comet.fx and comet.gau. The readme is not
            // counted.
            EXPECT_EQ(StatusDetail(window.Status()), L"Comet 4 (4 files)");
            EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\Gauges\\comet.gau"), "gauge");
            EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\" + aircraftFolder + L"\\Comet 4\\panel\\panel.cfg"),
                      "panel");
            EXPECT_FALSE(fixtures::PathExists(download.root + L"\\readme.txt"));
            // A Yes to the package question brings no further question.
            EXPECT_EQ(answers.Asked().size(), 1U);
            CloseProgramWindows();
        }
    }
    // Across every window and both answers, no warning and no fatal error report was shown.
    EXPECT_TRUE(warnings_.Warnings().empty());
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(InstallWindowPackageTest, AnAircraftFolderInsideAPackageOffersIt) {
    struct Case {
        const char* what;
        Answer answer;
        bool aircraft;  // installed afterwards
        bool gauge;     // the package's gauge installed afterwards
    };
    // Each case gives the answer to the package offer and what should be in the simulator
    // afterwards. The aircraft goes in after Yes or No, but the package's gauge goes in only after
    // Yes.
    const Case cases[] = {
        {"Yes: the whole package", Answer::Yes, true, true},
        {"No: the aircraft folder alone", Answer::No, true, false},
        {"Cancel: nothing", Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CometDownload download(Fs2004Profile);
        CurrentFolderScope current(download.start.Path());
        // A No to the package is followed by the aircraft alone's own findings, answered Yes.
        const AnsweredQuestions answers(true, c.answer);
        SimulatorWindow& window = Show(WindowKind::FS9);
        window.RootList().SetPath(download.root);
        // The chosen folder is the aircraft folder inside the package, so the window finds the
        // package around it and offers the whole package first.
        window.AddonFolder().SetPath(download.package + L"\\Aircraft\\Comet 4");

        ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));

        // The first question is the package offer. It names the chosen folder and counts the
        // package's gauge, which the aircraft folder alone does not hold.
        ASSERT_TRUE(PumpUntil([&] { return !answers.Asked().empty(); }));
        EXPECT_TRUE(Mentions(answers.Asked().front(), L"\"Comet 4\" is part of a package"))
            << ToUtf8(answers.Asked().front());
        EXPECT_TRUE(Mentions(answers.Asked().front(), L"Gauges: 1 file")) << ToUtf8(answers.Asked().front());
        // Yes and No both end in an install; Cancel leaves the window idle without installing.
        if (c.aircraft) {
            ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
        } else {
            EXPECT_FALSE(window.Working());
        }
        // Only No leads to a second question, the aircraft's own one.
        EXPECT_EQ(answers.Asked().size(), c.answer == Answer::No ? 2U : 1U);
        // The size check keeps index 1 from being read when the count above already failed.
        if (c.answer == Answer::No && answers.Asked().size() == 2) {
            EXPECT_TRUE(answers.Asked()[1].starts_with(L"Install this aircraft into FS2004?"))
                << ToUtf8(answers.Asked()[1]);
        }
        EXPECT_EQ(fixtures::PathExists(download.root + L"\\Aircraft\\Comet 4\\aircraft.cfg"), c.aircraft);
        // The older gauge is replaced only when the whole package went in.
        EXPECT_EQ(fixtures::ReadTextFile(download.root + L"\\Gauges\\comet.gau"), c.gauge ? "gauge" : "an older gauge");
        CloseProgramWindows();
    }
    EXPECT_TRUE(warnings_.Warnings().empty());
}

TEST_F(InstallWindowPackageTest, APackageThatCantGoInIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        WindowKind kind;
        std::vector<fixtures::AddonFile> files;
        std::wstring said;
    };
    // The first case puts an FSX layout into the FS2004 window. The second has a panel whose
    // aircraft is missing from the FSX root.
    const Case cases[] = {
        {"FSX's layout in the FS2004 window",
         WindowKind::FS9,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}},
         L"This add-on is made for FSX"},
        {"a panel for an aircraft that is not installed",
         WindowKind::FSX,
         {{L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "p"}},
         L"This is a part of the aircraft Comet 4 (its panel), which is not installed in this simulator. Install "
         L"the aircraft first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempFolder start;
        const std::wstring package = start / L"Downloads\\pack";
        const std::wstring root = start / L"Simulator";
        fixtures::MakeAddon(package, c.files);
        // The root is made with the profile of the window kind under test, so the only mismatch is
        // in the package.
        fixtures::MakeSimulatorRoot(root, c.kind == WindowKind::FSX ? FsxProfile : Fs2004Profile);
        CurrentFolderScope current(start.Path());
        // Every question would be answered Yes, so any refusal must come from the check itself.
        // The check below that no question was asked confirms it.
        const AnsweredQuestions answers(true, Answer::Yes);
        SimulatorWindow& window = Show(c.kind);
        window.RootList().SetPath(root);
        window.AddonFolder().SetPath(package);
        const auto before = fixtures::TreeOf(root);
        // `warnings_` builds up across the cases of the loop. The test therefore waits for exactly
        // one warning more than this count.
        const std::size_t warningsBefore = warnings_.Warnings().size();

        ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));

        ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == warningsBefore + 1; }));
        EXPECT_TRUE(Mentions(warnings_.Warnings().back().text, c.said)) << ToUtf8(warnings_.Warnings().back().text);
        EXPECT_TRUE(answers.Asked().empty());
        EXPECT_FALSE(window.Working());
        // Comparing with the snapshot taken before the click shows that the refusal wrote nothing
        // to the root.
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "nothing written";
        CloseProgramWindows();
    }
}

}  // namespace
}  // namespace wingdock
