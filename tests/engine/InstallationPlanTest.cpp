/*
 * Checks how an installation plan is built from an add-on folder, a simulator root and a list of
 * copy steps. The tests cover which steps run, which files and folders the plan lists and whether
 * each exists already, how paths are resolved, and which leftover temporaries it finds. Plans are
 * built through fixtures::PlanFrom and inspected through their steps, files, folders and
 * staleTemporaries fields. Steps refer to folders by index into plan.folders, and each folder's
 * parent index comes before the folder itself. The last test also runs a full install, checking
 * that stale temporaries are removed and that everything else is kept.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InstallFixture.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/plan/InstallationPlan.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::MakeAddon;
using fixtures::MakeFolders;
using fixtures::MakeSimulatorRoot;
using fixtures::NamesIn;
using fixtures::PathExists;
using fixtures::ReadTextFile;
using fixtures::SetAttributes;
using fixtures::TempFolder;
using fixtures::WriteTextFile;
using Names = std::vector<std::wstring>;

// Collects the display form of each planned file's destination, in plan order, so tests can strip
// the leading folders or compare whole paths.
std::vector<std::wstring> Shown(const InstallationPlan& plan) {
    std::vector<std::wstring> files;
    for (const PlannedFile& file : plan.files) {
        files.push_back(path::Display(file.destination));
    }
    return files;
}

// The emptiness test: a shared folder's step runs only when that folder holds an
// ordinary file (not a folder, not hidden, not a system file); then every file
// directly in it is copied, hidden and system ones too, and no subfolder.
TEST(InstallationPlan, AFilesStepRunsOnlyWhenItsFolderHoldsAnOrdinaryFile) {
    struct Case {
        const char* what;
        // Receives the add-on's Gauges folder, which may not exist yet, and shapes only that
        // folder.
        std::function<void(const std::wstring& folder)> make;
        Names copied;  // empty: the step does not run
    };
    const Case cases[] = {
        {"one ordinary file", [](const std::wstring& f) { WriteTextFile(f + L"\\a.gau", "a"); }, {L"a.gau"}},
        {"a read-only file is ordinary",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\r.gau", "r");
             SetAttributes(f + L"\\r.gau", FILE_ATTRIBUTE_READONLY);
         },
         {L"r.gau"}},
        {"a file without a dot", [](const std::wstring& f) { WriteTextFile(f + L"\\README", "x"); }, {L"README"}},
        {"empty folder", [](const std::wstring& f) { MakeFolders(f); }, {}},
        {"missing folder", [](const std::wstring&) {}, {}},
        {"a file where the folder should be", [](const std::wstring& f) { WriteTextFile(f, "not a folder"); }, {}},
        {"only a subfolder", [](const std::wstring& f) { WriteTextFile(f + L"\\sub\\inner.gau", "x"); }, {}},
        {"only hidden files",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\h.gau", "h");
             SetAttributes(f + L"\\h.gau", FILE_ATTRIBUTE_HIDDEN);
         },
         {}},
        {"only system files",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\s.gau", "s");
             SetAttributes(f + L"\\s.gau", FILE_ATTRIBUTE_SYSTEM);
         },
         {}},
        {"hidden file, subfolder and one ordinary file: the hidden one travels too",
         [](const std::wstring& f) {
             WriteTextFile(f + L"\\h.gau", "h");
             SetAttributes(f + L"\\h.gau", FILE_ATTRIBUTE_HIDDEN);
             MakeFolders(f + L"\\sub");
             WriteTextFile(f + L"\\z.gau", "z");
         },
         {L"h.gau", L"z.gau"}},
        {"a name outside ASCII",
         [](const std::wstring& f) { WriteTextFile(f + L"\\Ελληνικά日本語é.gau", "x"); },
         {L"Ελληνικά日本語é.gau"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring gauges = temp / L"Addon\\Gauges";
        MakeFolders(temp / L"Addon");
        // The simulator's Gauges folder always exists, so only the add-on side differs between
        // cases.
        MakeFolders(temp / L"Sim\\Gauges");
        c.make(gauges);

        const InstallationPlan plan =
            fixtures::PlanFrom(temp / L"Addon", temp / L"Sim", {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}});

        // A step that does not run is left out of plan.steps entirely. For example, "only hidden
        // files" yields 0 steps and no files.
        EXPECT_EQ(plan.steps.size(), c.copied.empty() ? 0U : 1U);
        Names copied;
        for (const std::wstring& file : Shown(plan)) {
            // Keeps the name after the last backslash; every destination here lies in Sim\Gauges,
            // so a backslash is always found.
            copied.push_back(file.substr(file.find_last_of(L'\\') + 1));
        }
        // Sorted because the plan lists files in the order the file system gives them; the
        // expected lists are written already sorted, such as h.gau before z.gau.
        std::sort(copied.begin(), copied.end());
        EXPECT_EQ(copied, c.copied);
    }
}

TEST(InstallationPlan, PathsAreResolvedOnceAsTheSystemReadsThem) {
    // A doubled backslash after a drive root, and a path beyond 260 characters.
    TempFolder onY(L"Y:\\");
    TempFolder deep;
    std::wstring deepBase = deep.Path();
    // Appends segments of 41 characters (a separator plus 40 letters) until the base reaches 280
    // characters, past the 260-character MAX_PATH limit.
    while (deepBase.size() < 280) {
        deepBase += L"\\" + std::wstring(40, L'g');
    }
    // substr(3) drops "Y:\" from the temp path, so prefixing "Y:\\" leaves a doubled separator
    // right after the drive root.
    const std::wstring bases[] = {L"Y:\\\\" + onY.Path().substr(3), deepBase};
    for (const std::wstring& base : bases) {
        SCOPED_TRACE(ToUtf8(base));
        // The base as path::Full resolves it is used both to write the fixtures and as the
        // expected value, so the plan must resolve the odd base to the same path.
        const std::wstring plain = path::Full(base);
        WriteTextFile(plain + L"\\Addon\\Gauges\\deep.gau", "x");
        MakeFolders(plain + L"\\Sim\\Gauges");

        const InstallationPlan plan =
            fixtures::PlanFrom(base + L"\\Addon", base + L"\\Sim", {{CopyKind::FilesInFolder, L"Gauges", L"Gauges"}});

        ASSERT_EQ(plan.files.size(), 1U);
        // The destination is compared in its extended form, while the source's display form and
        // the add-on folder are compared as plain paths.
        EXPECT_EQ(plan.files[0].destination, path::Extended(plain + L"\\Sim\\Gauges\\deep.gau"));
        EXPECT_EQ(plan.files[0].source->Display(), plain + L"\\Addon\\Gauges\\deep.gau");
        EXPECT_EQ(plan.addon.folder, plain + L"\\Addon");
    }
}

TEST(InstallationPlan, EachFileIsNewOrReplacesAndOnlyMissingFoldersAreNew) {
    TempFolder temp;
    const std::wstring addon = temp / L"Addons\\Cessna";
    const std::wstring root = temp / L"FS9";
    MakeSimulatorRoot(root, Fs2004Profile);
    WriteTextFile(root + L"\\Gauges\\g.gau", "old");
    WriteTextFile(root + L"\\Aircraft\\Cessna\\AIRCRAFT.CFG", "old, in other letter case");
    MakeFolders(root + L"\\Aircraft\\Cessna\\model");
    MakeAddon(addon, {{L"Gauges\\g.gau", "new"},
                      {L"Gauges\\h.gau", "new"},
                      {L"aircraft.cfg", "new!"},
                      {L"model\\plane.mdl", "model"},
                      {L"panel\\panel.cfg", "panel"}});
    // The add-on has no Effects folders, so only the Gauges step and the aircraft step run.
    const InstallationPlan plan = fixtures::PlanFrom(addon, root, InstallSteps(Fs2004Profile));

    // Folders list in the order the file system gives, so both lists are compared sorted.
    using Entries = std::vector<std::pair<std::wstring, bool>>;
    const auto sorted = [](Entries entries) {
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    Entries files;
    for (const PlannedFile& file : plan.files) {
        // Strips the root and its separator to compare relative paths. Replaces() is true where a
        // file already exists at the destination, including AIRCRAFT.CFG, which differs only in
        // letter case.
        files.emplace_back(path::Display(file.destination).substr(root.size() + 1), file.Replaces());
    }
    EXPECT_EQ(sorted(files), sorted({
                                 {L"Gauges\\g.gau", true},
                                 {L"Gauges\\h.gau", false},
                                 {L"Aircraft\\Cessna\\aircraft.cfg", true},
                                 {L"Aircraft\\Cessna\\Gauges\\g.gau", false},
                                 {L"Aircraft\\Cessna\\Gauges\\h.gau", false},
                                 {L"Aircraft\\Cessna\\model\\plane.mdl", false},
                                 {L"Aircraft\\Cessna\\panel\\panel.cfg", false},
                             }));
    // Each planned file counts once, and g.gau and h.gau are planned twice (into Gauges and into
    // the aircraft folder): 3+3+4+3+3+5+5 = 26 bytes.
    EXPECT_EQ(plan.totalBytes, 3U + 3U + 4U + 3U + 3U + 5U + 5U);
    Entries folders;
    for (const PlannedFolder& folder : plan.folders) {
        // Exists() reports whether the folder was already there when the plan was made.
        // Aircraft\Cessna\model existed, while the new Gauges and panel subfolders did not.
        folders.emplace_back(path::Display(folder.path).substr(root.size() + 1), folder.Exists());
    }
    EXPECT_EQ(sorted(folders), sorted({
                                   {L"Gauges", true},
                                   {L"Aircraft", true},
                                   {L"Aircraft\\Cessna", true},
                                   {L"Aircraft\\Cessna\\Gauges", false},
                                   {L"Aircraft\\Cessna\\model", true},
                                   {L"Aircraft\\Cessna\\panel", false},
                               }));
    for (const PlannedFolder& folder : plan.folders) {
        // Checks each parent's index against this folder's own index, found by pointer difference,
        // so that creating folders in list order always makes the parent first. kNoFolder marks a
        // folder with no listed parent.
        if (folder.parent != kNoFolder) {
            EXPECT_LT(folder.parent, static_cast<std::size_t>(&folder - plan.folders.data())) << "parents first";
        }
    }
    // Steps 2 to 4 come before the aircraft folder's files.
    EXPECT_EQ(path::Display(plan.files[0].destination).substr(root.size() + 1, 7), L"Gauges\\");
    EXPECT_EQ(path::Display(plan.files[1].destination).substr(root.size() + 1, 7), L"Gauges\\");
    ASSERT_EQ(plan.steps.size(), 2U) << "no effects in this add-on";
    EXPECT_EQ(plan.steps[0].kind, CopyKind::FilesInFolder);
    EXPECT_EQ(plan.steps[1].kind, CopyKind::WholeFolder);
    // For a whole-folder step, copy indexes the folder the add-on lands in, named after the add-on
    // folder under Aircraft.
    EXPECT_EQ(path::Display(plan.folders[plan.steps[1].copy].path), root + L"\\Aircraft\\Cessna");
}

TEST(InstallationPlan, StaleTemporariesInTheFoldersWrittenToAreFoundAndRemoved) {
    TempFolder temp;
    const std::wstring addon = temp / L"Cessna";
    const std::wstring root = temp / L"FSX";
    const std::wstring airplanes = root + L"\\SimObjects\\Airplanes";
    // This process's id, used to name a temporary that counts as this process's own work and must
    // survive.
    const std::wstring self = std::to_wstring(GetCurrentProcessId());
    MakeSimulatorRoot(root, FsxProfile);
    MakeAddon(addon, {{L"Gauges\\g.gau", "g"}, {L"aircraft.cfg", "c"}});
    // Of a process that does not exist: a copy beside a gauge and a half-made aircraft folder.
    WriteTextFile(root + L"\\Gauges\\~wingdock-4294967292-1.tmp", "half a gauge");
    WriteTextFile(airplanes + L"\\~wingdock-4294967292-2.tmp\\model\\plane.mdl", "half a model");
    // Kept: an original may be a user's only copy; this process's own work is not stale;
    // nor is anything in a folder the install does not write to.
    WriteTextFile(root + L"\\Gauges\\~wingdock-4294967292-3.orig", "someone's original gauge");
    WriteTextFile(root + L"\\Gauges\\~wingdock-" + self + L"-999999.tmp", "this process's");
    WriteTextFile(root + L"\\Scenery\\~wingdock-4294967292-4.tmp", "elsewhere");
    const InstallationPlan plan = fixtures::PlanFrom(addon, root, InstallSteps(FsxProfile));

    // Only the .tmp file in Gauges and the .tmp folder in Airplanes are found; the .orig file,
    // this process's temporary and the Scenery one are not.
    ASSERT_EQ(plan.staleTemporaries.size(), 2U);
    EXPECT_EQ(path::Display(plan.staleTemporaries[0].path), root + L"\\Gauges\\~wingdock-4294967292-1.tmp");
    // The folder flag tells a stale folder, to be removed with its contents, from a stale file.
    EXPECT_FALSE(plan.staleTemporaries[0].folder);
    EXPECT_EQ(path::Display(plan.staleTemporaries[1].path), airplanes + L"\\~wingdock-4294967292-2.tmp");
    EXPECT_TRUE(plan.staleTemporaries[1].folder);

    const auto error = fixtures::Install(FsxProfile, addon, root);

    ASSERT_FALSE(error.has_value()) << ToUtf8(error->Message());
    Names kept{L"g.gau", L"~wingdock-" + self + L"-999999.tmp", L"~wingdock-4294967292-3.orig"};
    // Sorted before being compared with the names NamesIn returns.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(root + L"\\Gauges"), kept);
    // The half-made temporary aircraft folder is gone and only the newly installed aircraft folder
    // remains.
    EXPECT_EQ(NamesIn(airplanes), Names{L"Cessna"});
    EXPECT_TRUE(PathExists(root + L"\\Scenery\\~wingdock-4294967292-4.tmp"));
    // The stale temporary's removal did not disturb the real copy; g.gau holds the add-on's
    // content.
    EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\g.gau"), "g");
}

}  // namespace
}  // namespace wingdock
