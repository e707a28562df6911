// Add-ons as they are really packaged: each download recognised, and installed from a
// folder and from a zip archive alike, must leave exactly the files it should.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "TestArchives.h"
#include "engine/addon/AddonTree.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallDecision.h"
#include "engine/package/AddonPackage.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::AsAddon;
using fixtures::MakeAddon;
using fixtures::MakeSimulatorRoot;
using fixtures::TempFolder;
using fixtures::TreeOf;
using Files = std::map<std::wstring, std::string>;  // relative path -> content
using Names = std::vector<std::wstring>;


// The files under the simulator's root `folder` (folders left out, and the records of its
// installs), relative to it.
Files FilesUnder(const std::wstring& folder) {
    // Files is a std::map, so the result is sorted by path, and comparing two snapshots with
    // TreeChanges does not depend on the order in which TreeOf walks the tree.
    Files files;
    for (const auto& [path, content] : TreeOf(folder)) {
        // Entries ending in a backslash are folders. Entries under "Wingdock\\" are left out so
        // that the install records do not count as added files. For example, "Aircraft\\" is
        // skipped, "Wingdock\\x" is skipped, and "Aircraft\\a.cfg" is kept.
        if (!path.ends_with(L'\\') && !path.starts_with(L"Wingdock\\")) {
            files.emplace(path, content);
        }
    }
    return files;
}

// Joins names with ", " for a failure message, for example {L"Cub", L"Comet 4"} gives "Cub, Comet
// 4"; an empty list gives "".
std::string Listed(const Names& names) {
    std::string listed;
    for (const std::wstring& name : names) {
        // The separator depends on whether anything has been appended yet, so the text never
        // starts with a comma.
        listed += (listed.empty() ? "" : ", ") + ToUtf8(name);
    }
    return listed;
}

// Where a test's download lies: unpacked in a folder, or still a zip archive.
enum class Form { Folder, Zip };

// The download `files` in `form` inside `temp`; returns the path the add-on list would show
// for its folder `open` ("" for its top).
std::wstring Download(const TempFolder& temp, const Files& files, Form form, const std::wstring& open) {
    // The download is always built first as an unpacked folder named comet4. That name reaches the
    // expected results: a bare aircraft folder is expected to install as Aircraft\\comet4.
    const std::wstring folder = temp / L"Downloads\\comet4";
    MakeAddon(folder, AsAddon(files));
    std::wstring top = folder;
    if (form == Form::Zip) {
        // For Zip, the archive is written from the folder just made, so both forms hold the same
        // files. The returned path then points into the archive, while the folder stays beside it.
        top = temp / L"Downloads\\comet4.zip";
        fixtures::WriteZipOf(folder, top, "");
    }
    // Example: with open L"Aircraft\\Comet 4" in zip form the result is
    // temp\\Downloads\\comet4.zip\\Aircraft\\Comet 4, a path that runs through the archive.
    return open.empty() ? top : top + L"\\" + open;
}

// A case run on a download in `form`, for its trace.
std::string InForm(const char* what, Form form) {
    // Example: InForm("bare", Form::Zip) gives "bare (zip)". Every case runs in both forms, and
    // this label tells a failure's two runs apart.
    return std::string(what) + (form == Form::Zip ? " (zip)" : " (folder)");
}

// A stock root of `profile` that holds `before`, and the download `files` in `form` beside it.
struct RootAndDownload {
    // The root gets the profile's stock folders first, then `before` is laid over them. Earlier
    // add-ons are therefore in place when the download is recognised, which the panel-pack case
    // relies on.
    RootAndDownload(const SimulatorProfile& profile, const Files& before, const Files& files, Form form,
                    const std::wstring& open) {
        MakeSimulatorRoot(root, profile);
        MakeAddon(root, AsAddon(before));
        // `path` is set in the body, not in its initialiser, and it needs `temp` to exist already.
        path = Download(temp, files, form, open);
    }

    // Must stay declared before `root`: members are initialised in declaration order, and `root`'s
    // initialiser uses `temp`.
    TempFolder temp;
    std::wstring root = temp / L"Sim";
    std::wstring path;  // of the download's folder `open`, as the add-on list shows it
};

// This download is laid out like the simulator's own top level. Beside those folders it holds a
// readme and a Screenshots folder, which the cases expect never to be installed.
const Files kComet = {
    {L"Aircraft\\Comet 4\\aircraft.cfg", "[fltsim.0]"},
    {L"Aircraft\\Comet 4\\model\\comet.mdl", "model"},
    {L"Aircraft\\Comet 4\\panel\\panel.cfg", "panel"},
    {L"Effects\\fx_comet.fx", "effect"},
    {L"Effects\\texture\\fx_comet.bmp", "effect texture"},
    {L"Gauges\\comet.gau", "gauge"},
    {L"Gauges\\CometXml\\needle.xml", "an XML gauge's part"},
    {L"readme.txt", "read me"},
    {L"Screenshots\\one.jpg", "picture"},
};

// Each case runs once per Form. The expected tree is the root's files before the install plus
// `added`, so any other file written, changed or removed shows up in TreeChanges.
TEST(AddonPackage, EachDownloadLeavesTheFilesItShould) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        Files download;
        std::wstring open;  // the folder opened in the download
        Files before;       // in the stock root beforehand, beside its own folders
        PackageShape shape;
        // An empty `added` means the root must be left exactly as it was, as the refused and
        // unrecognised shapes expect.
        Files added;  // what the root holds afterwards beyond `before`
    };
    // In the first case the aircraft takes the download folder's name comet4, and its gauge is
    // expected twice: in the root's Gauges and inside the aircraft folder. In the panel-pack case
    // `before` already holds "old panel", so the expected content is replaced, not added.
    const Case cases[] = {
        {"a bare aircraft folder: the four steps as ever",
         &Fs2004Profile,
         {{L"aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}, {L"model\\m.mdl", "m"}},
         L"",
         {},
         PackageShape::AircraftFolder,
         {{L"Gauges\\g.gau", "g"},
          {L"Aircraft\\comet4\\aircraft.cfg", "c"},
          {L"Aircraft\\comet4\\Gauges\\g.gau", "g"},
          {L"Aircraft\\comet4\\model\\m.mdl", "m"}}},
        {"an aircraft folder wrapped in a folder with a readme beside it",
         &FsxProfile,
         {{L"Cub\\sim.cfg", "c"}, {L"Cub\\model\\m.mdl", "m"}, {L"readme.txt", "r"}, {L"shot.jpg", "p"}},
         L"",
         {},
         PackageShape::AircraftFolder,
         {{L"SimObjects\\Airplanes\\Cub\\sim.cfg", "c"}, {L"SimObjects\\Airplanes\\Cub\\model\\m.mdl", "m"}}},
        {"simulator-shaped: every folder laid over the simulator's, the rest left out",
         &Fs2004Profile,
         kComet,
         L"",
         {{L"Gauges\\other.gau", "another add-on's"}},
         PackageShape::Package,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "[fltsim.0]"},
          {L"Aircraft\\Comet 4\\model\\comet.mdl", "model"},
          {L"Aircraft\\Comet 4\\panel\\panel.cfg", "panel"},
          {L"Effects\\fx_comet.fx", "effect"},
          {L"Effects\\texture\\fx_comet.bmp", "effect texture"},
          {L"Gauges\\comet.gau", "gauge"},
          {L"Gauges\\CometXml\\needle.xml", "an XML gauge's part"}}},
        {"simulator-shaped, inside a wrapper folder, several aircraft and sound",
         &FsxProfile,
         {{L"Comet4_v2\\SimObjects\\Airplanes\\Comet 4\\sim.cfg", "4"},
          {L"Comet4_v2\\SimObjects\\Airplanes\\Comet 4C\\aircraft.cfg", "4C"},
          {L"Comet4_v2\\SimObjects\\Rotorcraft\\Whirl\\aircraft.cfg", "w"},
          {L"Comet4_v2\\Sound\\comet.wav", "sound"},
          {L"Comet4_v2\\Texture\\shared.bmp", "texture"},
          {L"install.pdf", "how to"}},
         L"",
         {},
         PackageShape::Package,
         {{L"SimObjects\\Airplanes\\Comet 4\\sim.cfg", "4"},
          {L"SimObjects\\Airplanes\\Comet 4C\\aircraft.cfg", "4C"},
          {L"SimObjects\\Rotorcraft\\Whirl\\aircraft.cfg", "w"},
          {L"Sound\\comet.wav", "sound"},
          {L"Texture\\shared.bmp", "texture"}}},
        {"an aircraft with its shared folders beside it",
         &FsxProfile,
         {{L"Comet 4\\aircraft.cfg", "c"},
          {L"Comet 4\\model\\m.mdl", "m"},
          {L"gauges\\comet.gau", "g"},
          {L"Docs\\manual.pdf", "manual"}},
         L"",
         {},
         PackageShape::Package,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"SimObjects\\Airplanes\\Comet 4\\model\\m.mdl", "m"},
          {L"Gauges\\comet.gau", "g"}}},
        {"FS2004's layout opened for FSX: its aircraft go into SimObjects\\Airplanes",
         &FsxProfile,
         kComet,
         L"",
         {},
         PackageShape::Package,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "[fltsim.0]"},
          {L"SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl", "model"},
          {L"SimObjects\\Airplanes\\Comet 4\\panel\\panel.cfg", "panel"},
          {L"Effects\\fx_comet.fx", "effect"},
          {L"Effects\\texture\\fx_comet.bmp", "effect texture"},
          {L"Gauges\\comet.gau", "gauge"},
          {L"Gauges\\CometXml\\needle.xml", "an XML gauge's part"}}},
        {"FSX's layout opened for FS2004: refused, nothing written",
         &Fs2004Profile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}},
         L"",
         {},
         PackageShape::MadeForFsx,
         {}},
        {"a panel pack for an aircraft that is installed: merged into its folder",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "new panel"}, {L"Gauges\\panel.gau", "g"}},
         L"",
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "installed"}, {L"Aircraft\\Comet 4\\panel\\panel.cfg", "old panel"}},
         PackageShape::Package,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "new panel"}, {L"Gauges\\panel.gau", "g"}}},
        {"a panel pack for an aircraft that is not installed: refused, nothing written",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\panel\\panel.cfg", "new panel"}, {L"Gauges\\panel.gau", "g"}},
         L"",
         {},
         PackageShape::PartOfMissingAircraft,
         {}},
        {"aircraft folders alone, no package: nothing recognised, nothing written",
         &FsxProfile,
         {{L"Cub\\aircraft.cfg", "c"}, {L"Docs\\manual.pdf", "m"}},
         L"",
         {},
         PackageShape::NotRecognised,
         {}},
    };
    for (const Case& c : cases) {
        for (const Form form : {Form::Folder, Form::Zip}) {
            SCOPED_TRACE(InForm(c.what, form));
            // A fresh temp folder and root for each case and form, so one run's install cannot
            // change what the next run sees.
            const RootAndDownload sim(*c.profile, c.before, c.download, form, c.open);
            const std::wstring& root = sim.root;
            const std::wstring& path = sim.path;
            // The snapshot is taken after the stock root and `before` are in place, so the
            // comparison covers the stock files as well as the add-on's.
            const Files before = FilesUnder(root);

            // The shape is compared only after a successful call. On a SystemError its message is
            // recorded as a failure and the loop moves on, so no tree comparison is made after an
            // install that threw.
            PackageShape shape{};
            try {
                shape = fixtures::RecogniseAndInstall(path, *c.profile, root);
            } catch (const SystemError& error) {
                ADD_FAILURE() << ToUtf8(error.Message());
                continue;
            }

            EXPECT_EQ(shape, c.shape);
            // The subscript overwrites existing entries, so a file that was present before and
            // replaced by the download is expected with its new content.
            Files expected = before;
            for (const auto& [file, content] : c.added) {
                expected[file] = content;
            }
            // An empty string from TreeChanges means the two trees match. Any other text describes
            // the differences, which gtest prints on failure.
            EXPECT_EQ(fixtures::TreeChanges(expected, FilesUnder(root)), "");
        }
    }
}

// Recognition only, without installing: one download mixing several kinds of content, checked
// field by field.
TEST(AddonPackage, WhatIsLeftOutAndWhatIsInstalledAreNamed) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    MakeSimulatorRoot(root, FsxProfile);
    // An FSX-style Comet 4 is already installed, while the download's Comet Sounds has no
    // installed aircraft. The test expects that aircraft to be named as missing, holding only its
    // "sound" folder.
    MakeAddon(root + L"\\SimObjects\\Airplanes\\Comet 4", {{L"aircraft.cfg", "installed"}});
    // The download keeps kComet's Aircraft layout, which the test expects to be flagged as
    // fromOtherSimulator under FsxProfile.
    Files download = kComet;
    download[L"Aircraft\\Comet 4C\\aircraft.cfg"] = "4C";
    download[L"Aircraft\\Comet 4\\aircraft.cfg"] = "4";
    // A loose file in Aircraft is expected in leftOut under its full path. The unrecognised
    // top-level folders are expected under the folder's name alone.
    download[L"Aircraft\\notes.txt"] = "loose in Aircraft";
    download[L"Aircraft\\Comet Sounds\\sound\\engine.wav"] = "a sound pack for a Comet that is not there";
    download[L"Scenery\\airport.bgl"] = "scenery";
    download[L"Addon Scenery\\x.bgl"] = "scenery";
    download[L"Modules\\m.dll"] = "module";
    for (const Form form : {Form::Folder, Form::Zip}) {
        SCOPED_TRACE(form == Form::Zip ? "zip" : "folder");
        // A new download folder is made for each form, while the same FSX root serves both forms.
        TempFolder place;
        const std::wstring path = Download(place, download, form, L"");
        // The path becomes a location, OpenAddonTree opens it and the result is dereferenced, and
        // RecognisePackage classifies the tree against the profile and the root's existing
        // content.
        const AddonPackage package = RecognisePackage(*OpenAddonTree(LocateAddon(path)), FsxProfile, root);

        EXPECT_EQ(package.shape, PackageShape::PartOfMissingAircraft);
        ASSERT_TRUE(package.missing.has_value());
        EXPECT_EQ(package.missing->aircraft, L"Comet Sounds");
        EXPECT_EQ(package.missing->holds, Names{L"sound"});
        EXPECT_TRUE(package.fromOtherSimulator);
        // The aircraft list is compared in order (Comet 4 before Comet 4C), unlike leftOut, which
        // is sorted first.
        EXPECT_EQ(package.aircraft, (Names{L"Comet 4", L"Comet 4C"})) << Listed(package.aircraft);
        Names leftOut = package.leftOut;
        // leftOut is sorted because only its contents matter here, not the order recognition
        // produces.
        std::sort(leftOut.begin(), leftOut.end());
        // Sorting std::wstring orders capital letters before small ones, which is why
        // "Screenshots" comes before "readme.txt".
        EXPECT_EQ(leftOut, (Names{L"Addon Scenery", L"Aircraft\\notes.txt", L"Modules", L"Scenery", L"Screenshots",
                                  L"readme.txt"}))
            << Listed(leftOut);
    }
}

// What a Mac's archiver leaves beside the content (a __MACOSX folder of "._" files) is no
// part of the download: it is neither installed nor named as left out.
TEST(AddonPackage, WhatAMacLeavesBesideTheContentIsNotNamedAsLeftOut) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        Files download;
        Names leftOut;
    };
    // The second case spells the folder "__macosx" and expects the same treatment. In the third
    // case the left-out "Docs" is named relative to the Comet4_v2 wrapper, not the download's top.
    const Case cases[] = {
        {"beside the simulator's folders",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"},
          {L"Gauges\\comet.gau", "g"},
          {L"readme.txt", "r"},
          {L"__MACOSX\\Aircraft\\Comet 4\\._aircraft.cfg", "resource fork"},
          {L"__MACOSX\\._readme.txt", "resource fork"}},
         {L"readme.txt"}},
        {"beside an aircraft and its shared folders, spelled in small letters",
         &FsxProfile,
         {{L"Comet 4\\aircraft.cfg", "c"},
          {L"Effects\\fx_comet.fx", "fx"},
          {L"__macosx\\Comet 4\\._aircraft.cfg", "rf"}},
         {}},
        {"beside the folder the package is wrapped in",
         &FsxProfile,
         {{L"Comet4_v2\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"},
          {L"Comet4_v2\\Docs\\manual.pdf", "m"},
          {L"__MACOSX\\Comet4_v2\\._Docs", "rf"}},
         {L"Docs"}},
    };
    for (const Case& c : cases) {
        for (const Form form : {Form::Folder, Form::Zip}) {
            SCOPED_TRACE(InForm(c.what, form));
            // An empty `before`: only the stock root and the download exist.
            const RootAndDownload sim(*c.profile, {}, c.download, form, L"");
            const std::wstring& root = sim.root;
            const std::wstring& path = sim.path;

            const AddonPackage package = RecognisePackage(*OpenAddonTree(LocateAddon(path)), *c.profile, root);

            EXPECT_EQ(package.shape, PackageShape::Package);
            // Compared unsorted here, so the order of leftOut is part of the expectation.
            EXPECT_EQ(package.leftOut, c.leftOut) << Listed(package.leftOut);
            // The location is narrowed to package.dataRoot, so a wrapped package installs from
            // inside its wrapper, using the steps recognition worked out.
            InstallAddon(LocateAddon(path).Inside(package.dataRoot), root, package.steps);
            // Any installed path containing "._" fails the test, which catches files copied over
            // from the __MACOSX folder.
            for (const auto& [file, content] : FilesUnder(root)) {
                EXPECT_EQ(ToUtf8(file).find("._"), std::string::npos) << ToUtf8(file) << " was installed";
            }
        }
    }
}

// The hint searches the whole download, however deep, and names the folder INSTALL would
// take likeliest first: a package for the open simulator, then (FSX) one laid out for
// FS2004, then an aircraft folder, shallowest first; what is made for the other simulator
// comes last. Nothing inside an aircraft folder or a package is named.
TEST(AddonPackage, AnythingElseNamesTheFoldersToOpenLikeliestFirst) {
    // One download holding four candidate folders at different depths and of different kinds. Two
    // profiles then check the order in which they are named.
    const Files mixed = {
        {L"Cub\\aircraft.cfg", "an aircraft folder, one level down"},
        {L"Comet\\Versions\\FS9\\Aircraft\\Comet 4\\aircraft.cfg", "FS2004's package, three levels down"},
        {L"Comet\\Versions\\FSX\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FSX's package, three levels down"},
        {L"Comet\\Versions\\Docs\\manual.pdf", "beside the versions, so they are not recognised"},
        {L"Extras\\Gauged\\Comet 5\\aircraft.cfg", "an aircraft..."},
        {L"Extras\\Gauged\\Gauges\\g.gau", "...with its shared folder beside it: a package, two levels down"},
    };
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        Files download;
        Names named;
    };
    // Expected order follows depth: Cub at one level, then Comet 4 at three, then Deeper at four.
    // Comet 4's own panel\\aircraft.cfg is not named. "Eight" sits eight levels down (a to g plus
    // itself) and "Nine" nine.
    const Case cases[] = {
        {"aircraft folders at every depth, shallowest first",
         &Fs2004Profile,
         {{L"Pack\\Planes\\Comet 4\\aircraft.cfg", "three levels down"},
          {L"Pack\\Planes\\Comet 4\\panel\\aircraft.cfg", "inside an aircraft: not looked into"},
          {L"Pack\\Planes\\Old\\Deeper\\aircraft.cfg", "four levels down"},
          {L"Cub\\aircraft.cfg", "one level down"},
          {L"Notes\\read.txt", "r"}},
         {L"Cub", L"Pack\\Planes\\Comet 4", L"Pack\\Planes\\Old\\Deeper"}},
        {"an aircraft six levels down",
         &FsxProfile,
         {{L"Hangar\\2009\\Props\\Vintage\\de Havilland\\Comet 4\\aircraft.cfg", "c"}, {L"Docs\\manual.pdf", "m"}},
         {L"Hangar\\2009\\Props\\Vintage\\de Havilland\\Comet 4"}},
        {"eight levels down is named, nine is too deep",
         &FsxProfile,
         {{L"a\\b\\c\\d\\e\\f\\g\\Eight\\sim.cfg", "8"},
          {L"a\\b\\c\\d\\e\\f\\g\\h\\Nine\\sim.cfg", "9"},
          {L"Docs\\manual.pdf", "m"}},
         {L"a\\b\\c\\d\\e\\f\\g\\Eight"}},
        {"in FSX: its packages, then FS2004's, then aircraft folders",
         &FsxProfile,
         mixed,
         {L"Extras\\Gauged", L"Comet\\Versions\\FSX", L"Comet\\Versions\\FS9", L"Cub"}},
        {"in FS2004: its packages, then aircraft folders, then what is made for FSX",
         &Fs2004Profile,
         mixed,
         {L"Extras\\Gauged", L"Comet\\Versions\\FS9", L"Cub", L"Comet\\Versions\\FSX\\SimObjects\\Airplanes\\Comet 4"}},
    };
    for (const Case& c : cases) {
        for (const Form form : {Form::Folder, Form::Zip}) {
            SCOPED_TRACE(InForm(c.what, form));
            const RootAndDownload sim(*c.profile, {}, c.download, form, L"");

            const AddonPackage package = RecognisePackage(*OpenAddonTree(LocateAddon(sim.path)), *c.profile, sim.root);

            // Every case expects NotRecognised, with the hints carried in aircraftFolders rather
            // than in an install.
            EXPECT_EQ(package.shape, PackageShape::NotRecognised);
            // The order is compared exactly, since it is the likeliest-first ranking.
            EXPECT_EQ(package.aircraftFolders, c.named) << Listed(package.aircraftFolders);
        }
    }
}

// A download that holds a version for each simulator, side by side: each window installs its
// own, and says which it installs and which it leaves out. FSX takes FS2004's when there is
// none for FSX; FS2004 never takes FSX's.
TEST(AddonPackage, EachSimulatorInstallsItsOwnVersion) {
    // Each version sits in its own folder, with a readme beside them that no case expects to be
    // installed.
    const Files both = {
        {L"FS2004 version\\Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"},
        {L"FS2004 version\\Gauges\\comet9.gau", "FS2004 gauge"},
        {L"FSX version\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FSX's"},
        {L"FSX version\\Gauges\\cometx.gau", "FSX gauge"},
        {L"readme.txt", "r"},
    };
    // The same files pushed one level down under "Comet 4 v2\\", with a screenshot at the top, so
    // the versions must be found below a wrapper.
    Files wrapped = {{L"screenshot.jpg", "beside the folder it is wrapped in"}};
    for (const auto& [file, content] : both) {
        wrapped[L"Comet 4 v2\\" + file] = content;
    }
    // Both versions are bare aircraft folders. They differ only in the folder that holds them (FS9
    // or FSX) and in which config file each aircraft has.
    const Files bareAircraft = {
        {L"FS9\\Comet 4\\aircraft.cfg", "FS2004's"},
        {L"FS9\\Comet 4\\model\\comet.mdl", "FS2004's model"},
        {L"FSX\\Comet 4\\sim.cfg", "FSX's"},
        {L"FSX\\Comet 4\\model\\comet.mdl", "FSX's model"},
    };
    // The only files the FSX version should add. The FS2004 gauge and the readme must not appear.
    const Files fsxInstalled = {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FSX's"},
                                {L"Gauges\\cometx.gau", "FSX gauge"}};
    const Files fs2004Installed = {{L"Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"},
                                   {L"Gauges\\comet9.gau", "FS2004 gauge"}};
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        Files download;
        PackageShape shape;
        std::wstring version;
        Names otherVersions;
        bool fromOtherSimulator;
        Files added;
    };
    // "Comet 4 for FSX-SE" is expected to be refused from its folder name alone. "Classic" and
    // "Modern" carry no simulator in their names, so their layouts must decide.
    const Case cases[] = {
        {"both, in FSX: FSX's",
         &FsxProfile,
         both,
         PackageShape::Package,
         L"FSX version",
         {L"FS2004 version"},
         false,
         fsxInstalled},
        {"both, in FS2004: FS2004's",
         &Fs2004Profile,
         both,
         PackageShape::Package,
         L"FS2004 version",
         {L"FSX version"},
         false,
         fs2004Installed},
        {"both, wrapped once more in a folder, in FSX",
         &FsxProfile,
         wrapped,
         PackageShape::Package,
         L"FSX version",
         {L"FS2004 version"},
         false,
         fsxInstalled},
        {"both, wrapped once more in a folder, in FS2004",
         &Fs2004Profile,
         wrapped,
         PackageShape::Package,
         L"FS2004 version",
         {L"FSX version"},
         false,
         fs2004Installed},
        {"only FS2004's, in FSX: taken into SimObjects\\Airplanes",
         &FsxProfile,
         {{L"FS2004 version\\Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"},
          {L"FS2004 version\\Gauges\\comet9.gau", "FS2004 gauge"},
          {L"readme.txt", "r"}},
         PackageShape::Package,
         L"FS2004 version",
         {},
         true,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FS2004's"}, {L"Gauges\\comet9.gau", "FS2004 gauge"}}},
        {"only FSX's, in FS2004: refused",
         &Fs2004Profile,
         {{L"FSX version\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FSX's"},
          {L"FSX version\\Gauges\\cometx.gau", "FSX gauge"},
          {L"readme.txt", "r"}},
         PackageShape::MadeForFsx,
         L"",
         {L"FSX version"},
         false,
         {}},
        {"only FSX's, a bare aircraft folder in a folder for FSX, in FS2004: refused",
         &Fs2004Profile,
         {{L"Comet 4 for FSX-SE\\Comet 4\\aircraft.cfg", "FSX's"}},
         PackageShape::MadeForFsx,
         L"",
         {L"Comet 4 for FSX-SE"},
         false,
         {}},
        {"bare aircraft folders in folders named FS9 and FSX, in FSX",
         &FsxProfile,
         bareAircraft,
         PackageShape::AircraftFolder,
         L"FSX",
         {L"FS9"},
         false,
         {{L"SimObjects\\Airplanes\\Comet 4\\sim.cfg", "FSX's"},
          {L"SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl", "FSX's model"}}},
        {"bare aircraft folders in folders named FS9 and FSX, in FS2004",
         &Fs2004Profile,
         bareAircraft,
         PackageShape::AircraftFolder,
         L"FS9",
         {L"FSX"},
         false,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"},
          {L"Aircraft\\Comet 4\\model\\comet.mdl", "FS2004's model"}}},
        {"versions told apart by their layout alone, one wrapped, in FS2004",
         &Fs2004Profile,
         {{L"Classic\\Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"},
          {L"Modern\\Comet 4 X\\SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "FSX's"}},
         PackageShape::Package,
         L"Classic",
         {L"Modern"},
         false,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "FS2004's"}}},
        {"two folders for FS2004: no version chosen, nothing written",
         &Fs2004Profile,
         {{L"FS9 Comet\\Aircraft\\Comet 4\\aircraft.cfg", "c"}, {L"FS2004 Cub\\Aircraft\\Cub\\aircraft.cfg", "c"}},
         PackageShape::NotRecognised,
         L"",
         {},
         false,
         {}},
    };
    for (const Case& c : cases) {
        for (const Form form : {Form::Folder, Form::Zip}) {
            SCOPED_TRACE(InForm(c.what, form));
            const RootAndDownload sim(*c.profile, {}, c.download, form, L"");
            const Files before = FilesUnder(sim.root);

            // Argument order differs from RecognisePackage: location, root, profile here, against
            // tree, profile, root there.
            const InstallDecision decision = DecideInstall(LocateAddon(sim.path), sim.root, *c.profile);

            // Every case here expects the offer to carry a package, refused or unrecognised ones
            // too, so that its fields can be checked.
            const AddonPackage& package = *PackageOf(decision.offer);
            EXPECT_EQ(package.shape, c.shape);
            EXPECT_EQ(package.version, c.version);
            EXPECT_EQ(package.otherVersions, c.otherVersions) << Listed(package.otherVersions);
            EXPECT_EQ(package.fromOtherSimulator, c.fromOtherSimulator);
            // RunInstall is reached only when FirstOffered returns a non-null install; the refused
            // and unrecognised cases expect nothing written.
            if (const PreparedInstall* offered = FirstOffered(decision)) {
                RunInstall(*offered);
            }
            Files expected = before;
            // insert keeps an existing entry's content, unlike the subscript used in the first
            // test. Here every added file is new to a stock root.
            expected.insert(c.added.begin(), c.added.end());
            EXPECT_EQ(fixtures::TreeChanges(expected, FilesUnder(sim.root)), "");
        }
    }
}

// The same from an archive written by another tool (Python's zipfile), whose folders are
// only implied by its files' names, as many downloads' are.
TEST(AddonPackage, EachSimulatorInstallsItsOwnVersionFromARealArchive) {
    struct Case {
        const SimulatorProfile* profile;
        std::wstring version;
        std::wstring otherVersion;
        Names added;
        std::wstring aircraftConfig;  // its path under the root, and what it holds
        std::string title;
    };
    const Case cases[] = {
        {&FsxProfile,
         L"FSX version",
         L"FS2004 version",
         {L"Gauges\\cometx.gau", L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg",
          L"SimObjects\\Airplanes\\Comet 4\\model\\comet.mdl"},
         L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg",
         "[fltsim.0]\r\ntitle=Comet 4 FSX\r\n"},
        {&Fs2004Profile,
         L"FS2004 version",
         L"FSX version",
         {L"Aircraft\\Comet 4\\aircraft.cfg", L"Aircraft\\Comet 4\\model\\comet.mdl", L"Gauges\\comet9.gau"},
         L"Aircraft\\Comet 4\\aircraft.cfg",
         "[fltsim.0]\r\ntitle=Comet 4 FS2004\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fixtures::NameOf(*c.profile));
        TempFolder temp;
        const std::wstring root = temp / L"Sim";
        MakeSimulatorRoot(root, *c.profile);
        const Files before = FilesUnder(root);

        // The archive comes from the test data, not from Download, so its folder entries are
        // whatever that archive holds.
        const InstallDecision decision =
            DecideInstall(LocateAddon(fixtures::TestArchive(L"versions.zip")), root, *c.profile);

        // Asserted, not expected, so PackageOf is never dereferenced when the offer is of another
        // kind.
        ASSERT_EQ(KindOf(decision.offer), OfferKind::Package);
        const AddonPackage& package = *PackageOf(decision.offer);
        // Both versions sit under "Comet 4 v2\\" in the archive, and the chosen one becomes the
        // data root the install reads from.
        EXPECT_EQ(package.dataRoot, L"Comet 4 v2\\" + c.version);
        EXPECT_EQ(package.version, c.version);
        EXPECT_EQ(package.otherVersions, Names{c.otherVersion});
        EXPECT_EQ(package.leftOut, Names{}) << Listed(package.leftOut);
        // A package offer is expected to carry an install, so FirstOffered's result is used
        // without a check.
        RunInstall(*FirstOffered(decision));
        Names added;
        const Files after = FilesUnder(root);
        // `after` is a sorted map, so `added` comes out in path order. For FSX that puts
        // "Gauges\\cometx.gau" before the SimObjects files, matching c.added.
        for (const auto& [file, content] : after) {
            if (before.count(file) == 0) {
                added.push_back(file);
            }
        }
        EXPECT_EQ(added, c.added) << Listed(added);
        const auto config = after.find(c.aircraftConfig);
        // A missing config compares as "", which never equals a title, so the failure reads as
        // wrong content. The title tells which version's aircraft was installed.
        EXPECT_EQ(config == after.end() ? "" : config->second, c.title) << "the version's own aircraft";
    }
}

// INSTALL on an aircraft folder inside a package offers the package: Yes installs all of
// it, No the aircraft folder alone, as before.
TEST(AddonPackage, AnAircraftFolderInsideAPackageOffersThePackage) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        Files download;
        std::wstring open;
        bool offered;
        std::wstring aircraftConfig;  // under the root, once the aircraft is installed
    };
    // In "in no package" the Docs folder beside the aircraft does not make a package, so only the
    // aircraft folder is expected.
    const Case cases[] = {
        {"in FS2004's Aircraft folder",
         &Fs2004Profile,
         {{L"Aircraft\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}, {L"readme.txt", "r"}},
         L"Aircraft\\Comet 4",
         true,
         L"Aircraft\\Comet 4\\aircraft.cfg"},
        {"in FSX's SimObjects\\Airplanes",
         &FsxProfile,
         {{L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}},
         L"SimObjects\\Airplanes\\Comet 4",
         true,
         L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg"},
        {"beside its Gauges",
         &FsxProfile,
         {{L"Comet 4\\aircraft.cfg", "c"}, {L"Gauges\\g.gau", "g"}},
         L"Comet 4",
         true,
         L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg"},
        {"in no package",
         &FsxProfile,
         {{L"Comet 4\\aircraft.cfg", "c"}, {L"Docs\\d.txt", "d"}},
         L"Comet 4",
         false,
         L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg"},
    };
    for (const Case& c : cases) {
        for (const Form form : {Form::Folder, Form::Zip}) {
            SCOPED_TRACE(InForm(c.what, form));
            const RootAndDownload sim(*c.profile, {}, c.download, form, c.open);
            const std::wstring& root = sim.root;
            const std::wstring& path = sim.path;
            // The same location serves PackageAround and the final install of the aircraft alone.
            const AddonLocation aircraft = LocateAddon(path);
            // Precondition for the rest: the opened folder, taken on its own, is an aircraft
            // folder.
            ASSERT_EQ(RecognisePackage(*OpenAddonTree(aircraft), *c.profile, root).shape, PackageShape::AircraftFolder);

            const std::optional<SurroundingPackage> around = PackageAround(aircraft, *c.profile, root);

            ASSERT_EQ(around.has_value(), c.offered);
            if (around) {
                // Strips "\\" plus `open` from the end. For example, a zip path ending
                // "comet4.zip\\Comet 4" with open "Comet 4" (7 characters) loses 8 characters and
                // ends at "comet4.zip".
                const std::wstring top = path.substr(0, path.size() - c.open.size() - 1);
                // Compared ignoring case, as the shown top of the package may differ in case from
                // the path built here.
                EXPECT_TRUE(path::SameIgnoringCase(around->top.Shown(), top)) << ToUtf8(around->top.Shown());
                // Yes: the whole package, its gauge too.
                InstallAddon(around->top, root, around->package.steps);
                const Files yes = FilesUnder(root);
                EXPECT_EQ(yes.count(c.aircraftConfig), 1U);
                EXPECT_EQ(yes.count(L"Gauges\\g.gau"), 1U);
                // The root is rebuilt as stock so that the No install starts clean. Otherwise the
                // package's gauge from the Yes install would remain, and the zero count below
                // would fail.
                fixtures::RemoveTree(root);
                MakeSimulatorRoot(root, *c.profile);
            }
            // No (or no package): the aircraft folder alone, by the four steps; the package's gauge stays behind.
            InstallAddon(aircraft, root, *c.profile);
            const Files no = FilesUnder(root);
            EXPECT_EQ(no.count(c.aircraftConfig), 1U);
            // The gauge beside the aircraft must not be installed when the aircraft folder is
            // installed alone.
            EXPECT_EQ(no.count(L"Gauges\\g.gau"), 0U);
        }
    }
}

}  // namespace
}  // namespace wingdock
