// INSTALL only takes an aircraft's own folder: one that holds the simulator's
// configuration file. Otherwise the window says which folder was meant.
#include "InstallWindowTestSupport.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/journal/InstallCause.h"
#include "engine/zip/ArchiveError.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/InstallProblems.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

namespace wingdock {
namespace {

using fixtures::Mentions;

using namespace test;

using InstallWindowAddonCheckTest = InstallWindowFixture;

TEST_F(InstallWindowAddonCheckTest, OnlyAFolderHoldingTheConfigurationFileIsInstalled) {
    enum class Outcome { Installs, NamesTheFoldersInside, SaysOpenTheAddonsOwnFolder };
    struct Case {
        const char* what;
        std::vector<std::wstring> files;  // inside the open add-on folder
        std::wstring highlighted;         // the subfolder highlighted before the click, if any
        Outcome fs2004;
        Outcome fsx;
        std::vector<std::wstring> named;  // Installs: the folder installed (empty: the open one);
                                          // NamesTheFoldersInside: the folders named, in order
    };
    const Case cases[] = {
        {"aircraft.cfg in the open folder",
         {L"aircraft.cfg", L"model\\a.mdl"},
         L"",
         Outcome::Installs,
         Outcome::Installs,
         {}},
        {"sim.cfg in the open folder",
         {L"sim.cfg", L"model\\a.mdl"},
         L"",
         Outcome::SaysOpenTheAddonsOwnFolder,
         Outcome::Installs,
         {}},
        {"aircraft.cfg in a folder wrapped with a readme: that folder is installed",
         {L"readme.txt", L"Cub\\aircraft.cfg"},
         L"",
         Outcome::Installs,
         Outcome::Installs,
         {L"Cub"}},
        {"aircraft.cfg in the only subfolder, with a folder of documents beside it",
         {L"readme.txt", L"Cub\\aircraft.cfg", L"Docs\\manual.pdf"},
         L"",
         Outcome::NamesTheFoldersInside,
         Outcome::NamesTheFoldersInside,
         {L"Cub"}},
        {"aircraft.cfg in two subfolders, the highlighted one named first",
         {L"Cub\\aircraft.cfg", L"Trainer\\aircraft.cfg"},
         L"Trainer",
         Outcome::NamesTheFoldersInside,
         Outcome::NamesTheFoldersInside,
         {L"Trainer", L"Cub"}},
        {"two subfolders with aircraft.cfg, neither highlighted",
         {L"Cub\\aircraft.cfg", L"Trainer\\aircraft.cfg"},
         L"",
         Outcome::NamesTheFoldersInside,
         Outcome::NamesTheFoldersInside,
         {L"Cub", L"Trainer"}},
        {"a highlighted folder without one beside the only one with it",
         {L"Cub\\aircraft.cfg", L"Docs\\manual.pdf"},
         L"Docs",
         Outcome::NamesTheFoldersInside,
         Outcome::NamesTheFoldersInside,
         {L"Cub"}},
        {"deeper down, up to three levels",
         {L"Pack\\Planes\\Cub\\aircraft.cfg", L"Docs\\manual.pdf"},
         L"",
         Outcome::NamesTheFoldersInside,
         Outcome::NamesTheFoldersInside,
         {L"Pack\\Planes\\Cub"}},
        {"nowhere",
         {L"readme.txt", L"Docs\\manual.pdf"},
         L"",
         Outcome::SaysOpenTheAddonsOwnFolder,
         Outcome::SaysOpenTheAddonsOwnFolder,
         {}},
        {"a folder named aircraft.cfg",
         {L"aircraft.cfg\\x.txt"},
         L"",
         Outcome::SaysOpenTheAddonsOwnFolder,
         Outcome::SaysOpenTheAddonsOwnFolder,
         {}},
    };
    for (const InstallWindowCase& w : kInstallWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            fixtures::TempFolder start;
            MakeBothSimulatorRoots(start / L"Simulator");
            const std::wstring downloads = start / L"Downloads";
            fixtures::MakeFolders(downloads);
            for (const std::wstring& file : c.files) {
                // An aircraft.cfg with a variation, so the check finds nothing to ask about.
                const bool config = file.ends_with(L"aircraft.cfg") || file.ends_with(L"sim.cfg");
                fixtures::WriteTextFile(downloads + L"\\" + file, config ? "[fltsim.0]\ntitle=x\n" : "x");
            }
            CurrentFolderScope current(start.Path());
            std::vector<std::wstring> installed;
            ShowWindow([&] {
                return w.make([&](const PreparedInstall& prepared, WorkProgress&) {
                    installed.push_back(prepared.plan.addon.Shown());
                    return InstallResult{};
                });
            });
            SimulatorWindow& window = *OpenInstallWindow();
            window.RootList().SetPath(start / L"Simulator");
            window.AddonFolder().SetPath(downloads);
            if (!c.highlighted.empty()) {
                const auto& lines = window.AddonFolder().Entries();
                const auto line = std::find_if(lines.begin(), lines.end(),
                                               [&](const FolderLine& l) { return l.label == c.highlighted; });
                ASSERT_NE(line, lines.end());
                SendMessageW(window.AddonFolder().Handle(), LB_SETCURSEL, static_cast<WPARAM>(line - lines.begin()), 0);
            }
            const size_t warningsBefore = warnings_.Warnings().size();

            ClickAt(ScreenPointOf(window.Handle(), kInstallPoint.x, kInstallPoint.y));

            const Outcome expected = w.profile == &FsxProfile ? c.fsx : c.fs2004;
            if (expected == Outcome::Installs) {
                ASSERT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }))
                    << (warnings_.Warnings().size() > warningsBefore ? ToUtf8(warnings_.Warnings().back().text) : "");
                ASSERT_EQ(installed.size(), 1U);
                EXPECT_TRUE(SamePath(installed[0], c.named.empty() ? downloads : downloads + L"\\" + c.named[0]))
                    << ToUtf8(installed[0]);
                EXPECT_EQ(warnings_.Warnings().size(), warningsBefore);
                CloseProgramWindows();
                continue;
            }
            ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == warningsBefore + 1; }));
            const std::wstring& text = warnings_.Warnings().back().text;
            EXPECT_TRUE(installed.empty()) << "nothing is installed";
            EXPECT_TRUE(Mentions(text, L"\"" + window.AddonFolder().Path() + L"\"")) << ToUtf8(text);
            EXPECT_TRUE(Mentions(text, L"holds no aircraft.cfg")) << ToUtf8(text);
            EXPECT_EQ(Mentions(text, L"sim.cfg"), w.profile == &FsxProfile) << ToUtf8(text);
            if (expected == Outcome::NamesTheFoldersInside) {
                std::size_t after = 0;
                for (const std::wstring& folder : c.named) {
                    const std::size_t at = text.find(L"\"" + folder + L"\"", after);
                    EXPECT_NE(at, std::wstring::npos) << ToUtf8(folder) << " named, in order: " << ToUtf8(text);
                    after = at == std::wstring::npos ? after : at;
                }
                EXPECT_TRUE(Mentions(text, c.named.size() == 1 ? L"\" inside it holds one" : L"inside it hold one"))
                    << ToUtf8(text);
                EXPECT_TRUE(Mentions(text, L"press Enter")) << ToUtf8(text);
            } else {
                EXPECT_TRUE(Mentions(text, L"open the add-on's own folder")) << ToUtf8(text);
            }
            EXPECT_EQ(window.AddonFolder().Path(), downloads) << "the window stays as it was";
            CloseProgramWindows();
        }
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST(InstallProblems, TheAdviceFitsTheCause) {
    fixtures::TempFolder temp;
    const std::wstring readOnly = temp / L"trainer_panel.gau";
    fixtures::WriteTextFile(readOnly, "old");
    fixtures::SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    const std::wstring writable = temp / L"other.gau";
    fixtures::WriteTextFile(writable, "old");
    struct Case {
        const char* what;
        unsigned long code;
        std::wstring path;
        std::wstring advice;
    };
    const Case cases[] = {
        {"a file in use", ERROR_SHARING_VIOLATION, writable, L"Close the simulator and click INSTALL again"},
        {"a locked file", ERROR_LOCK_VIOLATION, writable, L"Close the simulator and click INSTALL again"},
        {"no right to write", ERROR_ACCESS_DENIED, writable, L"\"Run as administrator\""},
        {"no right to write in a folder", ERROR_ACCESS_DENIED, temp.Path(), L"\"Run as administrator\""},
        {"a read-only file", ERROR_ACCESS_DENIED, readOnly, L"The file \"" + readOnly + L"\" is read-only"},
        {"a missing folder", ERROR_PATH_NOT_FOUND, temp / L"Gauges", L"Check the two folders"},
        {"a full disk", ERROR_DISK_FULL, writable, L"Make room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemError error(L"replace the file", {c.path}, SystemReason(c.code), c.code);
        const std::wstring text = WorkFailedText(error, Work::Install);
        EXPECT_TRUE(Mentions(text, c.advice)) << ToUtf8(text);
        EXPECT_TRUE(Mentions(text, error.Message())) << ToUtf8(text);
        const bool foldersAdvice = Mentions(text, L"Check the two folders");
        EXPECT_EQ(foldersAdvice, c.code == ERROR_PATH_NOT_FOUND) << ToUtf8(text);
        // The same cause met while removing is worded for removing.
        const std::wstring removal = WorkFailedText(error, Work::Remove);
        EXPECT_TRUE(Mentions(removal, L"remove it again")) << ToUtf8(removal);
        EXPECT_FALSE(Mentions(removal, L"INSTALL")) << ToUtf8(removal);
    }
    fixtures::SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
}

// The engine says why in its own terms; the window words what to do about it.
TEST(InstallProblems, TheEnginesOwnCauseChoosesTheAdvice) {
    const std::wstring archive = L"C:\\Downloads\\Cub.zip";
    const auto refusal = [](InstallCause cause) {
        return std::make_shared<InstallRefusal>(cause, L"install the add-on", std::vector<std::wstring>{L"C:\\FSX"},
                                                L"the engine's reason");
    };
    const auto archiveError = [&](ArchiveFault fault) {
        return std::make_shared<ArchiveError>(fault, L"open the zip archive", std::vector<std::wstring>{archive},
                                              L"the reader's reason");
    };
    struct Case {
        const char* what;
        std::shared_ptr<const SystemError> error;
        std::wstring advice;
    };
    const Case cases[] = {
        {"no room", refusal(InstallCause::NotEnoughSpace), L"Make room"},
        {"a copy into itself", refusal(InstallCause::CopyIntoItself), L"Choose the add-on's own folder"},
        {"the archive would be replaced", refusal(InstallCause::ReplacesArchive), L"Move the archive out"},
        {"a whole drive", refusal(InstallCause::DriveRoot), L"open the add-on's own folder"},
        {"an archive named only .zip", refusal(InstallCause::ArchiveName), L"Rename the archive"},
        {"no simulator root", refusal(InstallCause::NotSimulatorRoot), L"Check the two folders"},
        {"a damaged archive", archiveError(ArchiveFault::Damaged), L"Download the archive again"},
        {"not a zip", archiveError(ArchiveFault::NotZip), L"add-on's .zip file, or download it again"},
        {"a split archive", archiveError(ArchiveFault::Split), L"Join the pieces"},
        {"a hostile archive", archiveError(ArchiveFault::Unsafe), L"ask the add-on's author"},
        {"a protected archive", archiveError(ArchiveFault::Encrypted), L"Unpack the archive with another tool"},
        {"names Windows can't hold", archiveError(ArchiveFault::NameUnfit), L"rename or sort out those files"},
        {"an archive gone or locked", archiveError(ArchiveFault::Unreadable), L"then open it again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = WorkFailedText(*c.error, Work::Install);
        EXPECT_TRUE(Mentions(text, c.advice)) << ToUtf8(text);
        EXPECT_TRUE(Mentions(text, c.error->Message())) << ToUtf8(text);
    }
    // While browsing, an archive's fault comes with the same advice.
    const SystemError listed = ArchiveListingError(*archiveError(ArchiveFault::Damaged));
    EXPECT_TRUE(Mentions(listed.Message(), L"the reader's reason")) << ToUtf8(listed.Message());
    EXPECT_TRUE(Mentions(listed.Message(), L"Download the archive again")) << ToUtf8(listed.Message());
}

}  // namespace
}  // namespace wingdock
