// Whether an aircraft will fly: its variations, folders, model, panel gauges and aliases
// checked over real aircraft folders, unpacked and inside a zip archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/addon/AddonLocation.h"
#include "engine/addon/AddonTree.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/aircraft/FlyCheck.h"
#include "engine/base/PathText.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallDecision.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "ui/FindingTexts.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::AsAddon;
using fixtures::MakeAddon;
using fixtures::TempFolder;
using Files = std::map<std::wstring, std::string>;  // relative path -> content
using Names = std::vector<std::wstring>;

// The findings as the windows word them, one sentence each: the words the user reads.
Names Worded(const std::vector<Finding>& findings) {
    Names worded;
    for (const Finding& finding : findings) {
        // Comparing the user-facing sentences checks a finding's kind, its names and its wording
        // with a single assertion.
        worded.push_back(FindingText(finding));
    }
    return worded;
}


// One [fltsim.N] section of Comet 4's aircraft.cfg; no title line when `title` is empty.
std::string Fltsim(int number, const std::string& title, const std::string& texture) {
    // Lines end in CRLF and the section ends with a blank line. model=, panel= and sound= are left
    // empty, so the variation uses the plain model, panel and sound folders. texture=X is read as
    // the folder texture.X.
    return "[fltsim." + std::to_string(number) + "]\r\n" + (title.empty() ? "" : "title=" + title + "\r\n") +
           "sim=Comet4\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + texture + "\r\natc_airline=Speedbird\r\n\r\n";
}

// The texture values BOAC and danair match Comet()'s folders texture.boac and texture.danair only
// when letter case is ignored.
const std::string kTwoVariations =
    "[General]\r\natc_type=DH\r\n\r\n" + Fltsim(0, "Comet 4 BOAC", "BOAC") + Fltsim(1, "Comet 4 Dan-Air", "danair");

// Comet 4's folder as it will stand, sound in every way (names in other letter cases than
// aircraft.cfg and panel.cfg write them), with `changes` made and `removed` taken out.
Files Comet(const Files& changes = {}, const Names& removed = {}) {
    // Several names here differ in letter case from the lines that refer to them. COMET4.air is
    // named by sim=Comet4, Comet4.mdl by normal=comet4, comet.gau by Comet!Airspeed, and DH_Clock
    // by dh_clock!clock. dh_radio is the one gauge the folder lacks, so a passing row must supply
    // it through the simulator's Gauges or gaugesBrought.
    Files files = {
        {L"aircraft.cfg", kTwoVariations},
        {L"COMET4.air", "flight model"},
        {L"model\\model.cfg", "[models]\r\nnormal=comet4\r\ninterior=comet4_vc\r\n"},
        {L"model\\Comet4.mdl", "outside"},
        {L"model\\comet4_vc.mdl", "cockpit"},
        {L"panel\\panel.cfg",
         "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio\r\n\r\n"
         "[Window00]\r\nsize_mm=640,480\r\ngauge00=Comet!Airspeed, 10, 10, 50, 50\r\ngauge01=comet!altimeter\r\n"
         "gauge02=dh_radio!com1, 10, 60 // the radio\r\n\r\n"
         "[Window01]\r\nGauge00=dh_radio, 0, 0\r\n\r\n"
         "[Vcockpit01]\r\ntexture=$VC01\r\ngauge00=comet!airspeed, 0,0,100,100\r\ngauge01=dh_clock!clock,0,0,9,9\r\n"},
        {L"panel\\comet.gau", "gauge"},
        {L"panel\\DH_Clock\\clock.xml", "<Gauge/>"},
        {L"sound\\sound.cfg", "[fuel_pump]\r\nfilename=pump\r\n"},
        {L"sound\\pump.wav", "sound"},
        {L"texture.boac\\comet4.bmp", "livery"},
        {L"texture.danair\\comet4.bmp", "livery"},
    };
    // Removals run before changes, so a path that is both removed and changed ends up present with
    // the new content.
    for (const std::wstring& path : removed) {
        files.erase(path);
    }
    for (const auto& [path, content] : changes) {
        files[path] = content;
    }
    return files;
}

// This supplies dh_radio for Comet's panel, and the different letter case is part of what the
// lookup must accept.
const Files kGauges = {{L"Gauges\\DH_Radio.gau", "gauge"}};

// Comet 4's panel and sound borrowed from Comet 1's.
const Files kBorrowing = Comet({{L"panel\\panel.cfg", "[fltsim]\r\nalias=Comet 1\\panel\r\n"},
                                {L"sound\\sound.cfg", "[fltsim]\r\nalias=Comet 1\\sound\r\n"}},
                               {L"panel\\comet.gau", L"panel\\DH_Clock\\clock.xml"});

// Comet 1's folder: a panel with a gauge of its own, one in Gauges and one nowhere.
Files Comet1(const std::wstring& in) {
    return {{in + L"Comet 1\\aircraft.cfg", Fltsim(0, "Comet 1", "")},
            {in + L"Comet 1\\panel\\panel.cfg",
             "[Window00]\r\ngauge00=comet1!asi\r\ngauge01=dh_radio!com\r\n"
             "gauge02=dh_compass!compass\r\n"},
            {in + L"Comet 1\\panel\\comet1.gau", "gauge"},
            {in + L"Comet 1\\sound\\sound.cfg", "[engine]\r\n"}};
}

// `files` with `more` added, and written over where both have a path.
Files Plus(Files files, const Files& more) {
    // A path in `more` replaces the same path in `files`, so the second argument wins.
    for (const auto& [path, content] : more) {
        files[path] = content;
    }
    return files;
}

// FSX's aircraft folder relative to the simulator root is used as Comet1's prefix and in the rows
// that install Comet 1.
const std::wstring kAirplanes = L"SimObjects\\Airplanes\\";
// This is the expected sentence whenever Comet 4 borrows the installed Comet 1's panel. The gauge
// is looked for from Comet 1's panel folder, and dh_compass is the only gauge missing there.
const std::wstring kMissingCompass =
    L"Comet 4's panel (borrowed from Comet 1\\panel) needs the gauge dh_compass (dh_compass.gau), which neither the "
    L"download nor the simulator's Gauges has";

// Each field is one input to CheckAircraftWillFly or to the folders Findings builds; `findings` is
// the exact list expected, in order.
struct Case {
    const char* what;
    Files aircraft;        // the folder Comet 4
    Files simulatorFiles;  // under the simulator's root
    Files brought;         // the download's other aircraft folder, Comet 1
    // These are gauge file names the download puts into Gauges, matched ignoring case (one row
    // gives DH_RADIO.gau).
    Names gaugesBrought;
    // These are titles other installed aircraft already hold. They are compared ignoring case, so
    // COMET 4 DAN-AIR clashes with Comet 4 Dan-Air.
    Names titlesElsewhere;
    // These are the variation numbers to check; the rows that leave this empty have all their
    // variations checked. In the last row only [fltsim.1] is judged, so the missing texture.boac,
    // the duplicate title in [fltsim.3] and the gap at [fltsim.2] are not reported.
    std::vector<int> only;
    Simulator simulator;
    Names findings;
};

// Most rows start from Comet() or kBorrowing, which pass, and change one thing, so each expected
// list names only what that change breaks.
const Case kCases[] = {
    {"a sound aircraft", Comet(), kGauges, {}, {}, {}, {}, Simulator::FSX, {}},
    {"a variation without a title",
     Comet({{L"aircraft.cfg", Fltsim(0, "Comet 4 BOAC", "boac") + Fltsim(1, "", "danair")}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's [fltsim.1] has no title, so the simulator can't list it"}},
    {"a gap in the numbers",
     Comet({{L"aircraft.cfg", kTwoVariations + Fltsim(3, "Comet 4 Olympic", "danair")}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's variations stop at the missing [fltsim.2]: the simulator won't see [fltsim.3] and after"}},
    {"no variation at all: the simulator lists nothing of it",
     Comet({{L"aircraft.cfg", "[General]\r\natc_type=DH\r\n\r\n[Weight_and_Balance]\r\nmax_gross_weight=162000\r\n"}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's aircraft.cfg has no [fltsim.0] section, so the simulator lists none of it"}},
    {"a texture folder that is missing",
     Comet({}, {L"texture.danair\\comet4.bmp"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4 has no folder texture.danair, which its aircraft.cfg names (texture=danair)"}},
    {"the flight model missing: named once though both variations use it",
     Comet({}, {L"COMET4.air"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4 has no flight model Comet4.air, which its aircraft.cfg names (sim=Comet4)"}},
    {"model.cfg naming a model that is missing",
     Comet({}, {L"model\\comet4_vc.mdl"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's model\\model.cfg names the model comet4_vc.mdl (interior=comet4_vc), which model doesn't hold"}},
    {"model.cfg whose normal= is empty: the outside model is named by nothing",
     Comet({{L"model\\model.cfg", "[models]\r\nnormal=\r\ninterior=comet4_vc\r\n"}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's model\\model.cfg names no model (normal=), so the simulator shows nothing"}},
    {"a model folder with one model and no model.cfg",
     Comet({}, {L"model\\model.cfg", L"model\\comet4_vc.mdl"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {}},
    {"a model folder with no model at all",
     Comet({{L"model\\readme.txt", "no model"}}, {L"model\\model.cfg", L"model\\Comet4.mdl", L"model\\comet4_vc.mdl"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's model holds neither a model.cfg nor a .mdl model, so the simulator shows nothing"}},
    {"a gauge as an XML gauge's folder in Gauges",
     Comet(),
     {{L"Gauges\\dh_radio\\radio.xml", "<Gauge/>"}},
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {}},
    {"a gauge as a .cab in Gauges", Comet(), {{L"Gauges\\dh_radio.CAB", "cab"}}, {}, {}, {}, {}, Simulator::FSX, {}},
    {"a gauge the download brings into Gauges", Comet(), {}, {}, {L"DH_RADIO.gau"}, {}, {}, Simulator::FSX, {}},
    {"a gauge missing, named once though the panel uses it three times (a file dh_radio is no XML folder)",
     Comet(),
     {{L"Gauges\\dh_radio", "not a folder"}, {L"Gauges\\other.gau", "gauge"}},
     {},
     {L"dh_radio.txt"},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's panel needs the gauge dh_radio (dh_radio.gau), which neither the download nor the simulator's "
      L"Gauges has"}},
    {"a gauge named only in the virtual cockpit missing",
     Comet({}, {L"panel\\DH_Clock\\clock.xml"}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's panel needs the gauge dh_clock (dh_clock.gau), which neither the download nor the simulator's "
      L"Gauges has"}},
    {"a .dll gauge in FSX", Comet(), {{L"Gauges\\dh_radio.dll", "dll"}}, {}, {}, {}, {}, Simulator::FSX, {}},
    {"a .dll gauge in FS2004",
     Comet(),
     {{L"Gauges\\dh_radio.dll", "dll"}},
     {},
     {},
     {},
     {},
     Simulator::FS2004,
     {L"Comet 4's panel needs the gauge dh_radio (dh_radio.gau), which is there only as dh_radio.dll, and FS2004 "
      L"does not load .dll gauges"}},
    {"panel and sound borrowed from an installed aircraft: its gauges looked for in its panel folder",
     kBorrowing,
     Plus(kGauges, Comet1(kAirplanes)),
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {kMissingCompass}},
    {"the same in FS2004's aircraft folder",
     kBorrowing,
     Plus(kGauges, Comet1(L"Aircraft\\")),
     {},
     {},
     {},
     {},
     Simulator::FS2004,
     {kMissingCompass}},
    {"borrowed from a helicopter in FSX",
     kBorrowing,
     Plus(kGauges, Comet1(L"SimObjects\\Rotorcraft\\")),
     {},
     {L"dh_compass.gau"},
     {},
     {},
     Simulator::FSX,
     {}},
    {"borrowed from an aircraft the download brings",
     kBorrowing,
     Plus(kGauges, {{L"Gauges\\dh_compass.gau", "gauge"}}),
     Comet1(L""),
     {},
     {},
     {},
     Simulator::FSX,
     {}},
    {"borrowed from an aircraft the simulator lacks, and from a folder an installed one lacks",
     Comet({{L"panel\\panel.cfg", "[fltsim]\r\nalias=Comet 9\\panel\r\n"},
            {L"sound\\sound.cfg", "[fltsim]\r\nalias=Comet 1\\sound\r\n"}}),
     Plus(kGauges, {{kAirplanes + L"Comet 1\\aircraft.cfg", "[fltsim.0]\r\ntitle=Comet 1\r\n"}}),
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's panel borrows Comet 9\\panel (alias=), which neither the download nor the simulator has",
      L"Comet 4's sound borrows Comet 1\\sound (alias=), which neither the download nor the simulator has"}},
    {"aliases in a circle",
     kBorrowing,
     Plus(Plus(kGauges, Comet1(kAirplanes)),
          {{kAirplanes + L"Comet 1\\panel\\panel.cfg", "[fltsim]\r\nalias=comet 4\\Panel\r\n"}}),
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's panel borrows in a circle (Comet 1\\panel, then comet 4\\Panel), so the simulator finds none"}},
    {"aliases that would leave the aircraft folders or go deeper are not followed",
     Comet({{L"panel\\panel.cfg", "[fltsim]\r\nalias=..\\..\\Gauges\r\n"},
            {L"sound\\sound.cfg", "[fltsim]\r\nalias=Comet 1\\sound\\deeper\r\n"}}),
     Plus(kGauges, Comet1(kAirplanes)),
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's panel borrows \"..\\..\\Gauges\" (alias= in panel\\panel.cfg), which was not followed: the path "
      L"\"..\\..\\Gauges\" climbs out of the folder it belongs in with \"..\"",
      L"Comet 4's sound borrows \"Comet 1\\sound\\deeper\" (alias= in sound\\sound.cfg), which was not followed: the "
      L"path \"Comet 1\\sound\\deeper\" goes deeper than an aircraft's folder and one folder in it"}},
    {"a texture value that would leave the aircraft's folder is not followed",
     Comet({{L"aircraft.cfg", Fltsim(0, "Comet 4 BOAC", "boac") + Fltsim(1, "Comet 4 Dan-Air", "..\\..\\x")}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's aircraft.cfg has texture=..\\..\\x, which was not followed: the path \"..\\..\\x\" climbs out of "
      L"the folder it belongs in with \"..\""}},
    {"a title twice in the file",
     Comet({{L"aircraft.cfg", Fltsim(0, "Comet 4 BOAC", "boac") + Fltsim(1, "comet 4 boac", "danair")}}),
     kGauges,
     {},
     {},
     {},
     {},
     Simulator::FSX,
     {L"Comet 4's [fltsim.1] has the same title as [fltsim.0], \"comet 4 boac\"; the simulator needs each title "
      L"once"}},
    {"a title another aircraft has",
     Comet(),
     kGauges,
     {},
     {},
     {L"Comet 1", L"COMET 4 DAN-AIR"},
     {},
     Simulator::FSX,
     {L"Comet 4's [fltsim.1] has the title \"Comet 4 Dan-Air\", which another aircraft in the simulator has "
      L"already; the simulator needs each title once"}},
    {"only the variations asked for, and not their numbering",
     Comet({{L"aircraft.cfg", Fltsim(0, "Comet 4 BOAC", "boac") + Fltsim(1, "Comet 4 Dan-Air", "danair") +
                                  Fltsim(3, "Comet 4 BOAC", "klm")}},
           {L"texture.boac\\comet4.bmp", L"texture.danair\\comet4.bmp"}),
     {},
     {},
     {L"dh_radio.gau"},
     {},
     {1},
     Simulator::FSX,
     {L"Comet 4 has no folder texture.danair, which its aircraft.cfg names (texture=danair)"}},
};

// Where the aircraft lies while it is checked: unpacked, or inside the downloaded archive.
enum class Form { Folder, Zip };

// Findings builds Downloads\\Comet 4, puts Comet 1 beside it when the row brings one, and fills a
// simulator root Sim. It then opens both aircraft either from disk or from a zip of the whole
// Downloads folder. aircraft.cfg is read and parsed, and the check runs with the row's inputs. A
// read or parse failure fails the test and returns no findings.
Names Findings(const Case& c, Form form) {
    TempFolder temp;
    const std::wstring downloads = temp / L"Downloads";
    MakeAddon(downloads + L"\\Comet 4", AsAddon(c.aircraft));
    if (!c.brought.empty()) {
        MakeAddon(downloads, AsAddon(c.brought));
    }
    const std::wstring root = temp.Make(L"Sim");
    MakeAddon(root, AsAddon(c.simulatorFiles));

    std::unique_ptr<AircraftFiles> files, brought;
    if (form == Form::Zip) {
        // The zip holds Comet 4 and, when brought, Comet 1 at its top, so both are found in the
        // same archive tree by folder name.
        fixtures::WriteZipOf(downloads, temp / L"Comet.zip", "");
        const std::shared_ptr<const AddonTree> tree = OpenAddonTree(LocateAddon(temp / L"Comet.zip"));
        files = AircraftFilesInTree(tree, L"Comet 4");
        brought = AircraftFilesInTree(tree, L"Comet 1");
    } else {
        // brought is opened even when Comet 1 was never written. It is reached only through the
        // resolver, which is set only when the row brings Comet 1.
        files = AircraftFilesOnDisk(path::ExtendedFrom(downloads + L"\\Comet 4"));
        brought = AircraftFilesOnDisk(path::ExtendedFrom(downloads + L"\\Comet 1"));
    }
    const std::optional<std::string> text = files->ReadText(L"aircraft.cfg");
    EXPECT_TRUE(text.has_value());
    // value_or passes empty text when the file could not be read, and the EXPECT above has already
    // failed the test in that case.
    const CfgRead config = CfgDocument::Parse(text.value_or(""));
    EXPECT_TRUE(config.document.has_value()) << ToUtf8(config.problem);
    if (!config.document) {
        return {};
    }
    FlyCheckInput input{.aircraftName = L"Comet 4",
                        .files = files.get(),
                        .config = &*config.document,
                        .only = c.only,
                        .simulatorRoot = root,
                        .simulator = c.simulator,
                        .gaugesBrought = c.gaugesBrought,
                        .titlesElsewhere = c.titlesElsewhere,
                        .broughtAircraft = {}};
    // Without a resolver the check treats no aircraft as brought. With one, Comet 1 is given for
    // its name in any letter case, and null is given for every other name.
    if (!c.brought.empty()) {
        // The lambda captures brought by reference. brought outlives the CheckAircraftWillFly call
        // because both end with this function.
        input.broughtAircraft = [&](std::wstring_view name) {
            return path::SameIgnoringCase(name, L"Comet 1") ? brought.get() : nullptr;
        };
    }
    return Worded(CheckAircraftWillFly(input));
}

// Each name goes on its own indented line in UTF-8, so a wrong list prints readably in the failure
// message.
std::string Listed(const Names& names) {
    std::string listed;
    for (const std::wstring& name : names) {
        listed += "\n  " + ToUtf8(name);
    }
    return listed;
}

// Each row of kCases is a test of its own, once with the aircraft unpacked and once inside
// the archive, so that one finding gone wrong hides none of the others.
using CaseAndForm = std::tuple<Case, Form>;

// Each test takes one (row, form) pair, so every row is checked both unpacked and zipped.
class FlyCheckCase : public ::testing::TestWithParam<CaseAndForm> {};

TEST_P(FlyCheckCase, FindsWhatKeepsItFromFlying) {
    const auto& [c, form] = GetParam();
    const Names findings = Findings(c, form);
    EXPECT_EQ(findings, c.findings) << "found:" << Listed(findings);
}

// What GoogleTest prints for a row: its description.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }
// GoogleTest uses these overloads when it prints a parameter, so a failing test shows the row's
// description and form instead of raw bytes.
void PrintTo(Form form, std::ostream* out) { *out << (form == Form::Zip ? "zip" : "folder"); }

// A row's test name: its description in capitalised words, then where the aircraft lies
// ("a gap in the numbers" unpacked: AGapInTheNumbers_Folder).
std::string CaseName(const ::testing::TestParamInfo<CaseAndForm>& info) {
    // For example, "a .dll gauge in FS2004" becomes ADllGaugeInFS2004_Zip. The space and the dot
    // each start a new word, the first letter of each word is raised, the other letters are kept
    // as written, and the digits pass through.
    const auto& [c, form] = info.param;
    std::string name;
    bool wordStarts = true;
    for (const char* letter = c.what; *letter != '\0'; ++letter) {
        const unsigned char code = static_cast<unsigned char>(*letter);
        // An apostrophe is dropped without starting a word, so "simulator's" gives Simulators
        // rather than SimulatorS.
        if (code == '\'') {
            continue;  // "gauge's" reads Gauges
        }
        // Every other non-alphanumeric character, such as a space, colon, comma, dot or
        // parenthesis, only marks a word boundary and is not copied.
        if (std::isalnum(code) == 0) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(code)) : *letter;
        wordStarts = false;
    }
    return name + (form == Form::Zip ? "_Zip" : "_Folder");
}

// Combine crosses every row with both forms, so the suite holds twice as many tests as kCases has
// rows.
INSTANTIATE_TEST_SUITE_P(Aircraft, FlyCheckCase,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(Form::Folder, Form::Zip)),
                         CaseName);

// An installed aircraft with a livery pack laid over it: the check sees both as one folder.
TEST(FlyCheck, OverlaidFoldersCountAsOne) {
    // The installed Comet 4 lacks texture.danair. The livery zip brings that folder in another
    // letter case, a new texture.olympic, and an aircraft.cfg with a third variation.
    TempFolder temp;
    const std::wstring installed = temp / L"Sim\\SimObjects\\Airplanes\\Comet 4";
    MakeAddon(installed, AsAddon(Comet({}, {L"texture.danair\\comet4.bmp"})));
    const std::string threeVariations = kTwoVariations + Fltsim(2, "Comet 4 Olympic", "olympic");
    MakeAddon(temp / L"Livery\\Comet 4", {{L"aircraft.cfg", threeVariations},
                                          {L"Texture.DanAir\\comet4.bmp", "livery"},
                                          {L"texture.olympic\\comet4.bmp", "livery"}});
    fixtures::WriteZipOf(temp / L"Livery", temp / L"Livery.zip", "");
    // The overlay takes the installed folder first and the livery's tree second. The reads below
    // show the livery's aircraft.cfg is the one seen.
    const std::unique_ptr<AircraftFiles> files =
        AircraftFilesOverlaid(AircraftFilesOnDisk(path::ExtendedFrom(installed)),
                              AircraftFilesInTree(OpenAddonTree(LocateAddon(temp / L"Livery.zip")), L"Comet 4"));

    // The request is in capitals and still finds aircraft.cfg, and its text is the livery's
    // three-variation version.
    EXPECT_EQ(files->ReadText(L"AIRCRAFT.CFG"), threeVariations);
    // The top-level names from both layers are merged and each appears once. The livery's folder
    // keeps its own spelling, Texture.DanAir. After sorting with NameBefore, COMET4.air falls
    // between aircraft.cfg and model.
    Names names = files->Names(L"");
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return path::NameBefore(a, b); });
    EXPECT_EQ(names, (Names{L"aircraft.cfg", L"COMET4.air", L"model", L"panel", L"sound", L"texture.boac",
                            L"Texture.DanAir", L"texture.olympic"}));
    // The lowercase request finds the livery's Texture.DanAir. HasFile then shows that a folder
    // does not count as a file.
    EXPECT_EQ(files->Names(L"texture.danair"), Names{L"comet4.bmp"});
    EXPECT_TRUE(files->HasFolder(L"texture.danair"));
    EXPECT_FALSE(files->HasFile(L"texture.danair"));
    EXPECT_FALSE(files->HasFolder(L"texture.klm"));

    const CfgRead config = CfgDocument::Parse(*files->ReadText(L"aircraft.cfg"));
    ASSERT_TRUE(config.document.has_value());
    // No findings are expected. dh_radio comes in through gaugesBrought, and both new liveries'
    // texture folders exist in the overlay.
    const Names findings = Worded(CheckAircraftWillFly({.aircraftName = L"Comet 4",
                                                 .files = files.get(),
                                                 .config = &*config.document,
                                                 .only = {},
                                                 .simulatorRoot = temp / L"Sim",
                                                 .simulator = Simulator::FSX,
                                                 .gaugesBrought = {L"dh_radio.gau"},
                                                 .titlesElsewhere = {},
                                                 .broughtAircraft = {}}));
    EXPECT_EQ(findings, Names{}) << Listed(findings);
}

// A model's RIFF header says which simulator it was made for. FS2004 can't show FSX's
// (MDLX), and neither can show those of the simulators after FSX (PV20, PV44); an FS2004
// model (MDL8) flies in both. Read through the decision, unpacked and from a zip, with and
// without a model.cfg naming the model.
TEST(FlyCheck, AModelMadeForALaterSimulatorIsFound) {
    // `found` is true only when the model's form is made for a simulator the profile's cannot
    // show. That is FSX's MDLX in FS2004, or PV20 or PV44 in either simulator.
    struct ModelCase {
        const char* what;
        const SimulatorProfile* profile;
        std::string header;  // the model file's first bytes
        bool found;
    };
    // The explicit length 8 is needed because the literal holds zero bytes, which would otherwise
    // end the string early. The result is RIFF, a four-byte field, the given form, then MDLH and
    // filler.
    const auto riff = [](const char* form) { return std::string("RIFF\x10\0\0\0", 8) + form + "MDLHxxxxxxxx"; };
    const ModelCase cases[] = {
        {"FSX's model in FS2004", &Fs2004Profile, riff("MDLX"), true},
        {"FSX's model in FSX", &FsxProfile, riff("MDLX"), false},
        {"FS2004's model in FS2004", &Fs2004Profile, riff("MDL8"), false},
        {"FS2004's model in FSX", &FsxProfile, riff("MDL8"), false},
        {"a later simulator's in FSX", &FsxProfile, riff("PV20"), true},
        {"a later simulator's in FS2004", &Fs2004Profile, riff("PV44"), true},
        {"not a RIFF file", &Fs2004Profile, "MDLXMDLXMDLXMDLX", false},
        {"shorter than a header", &Fs2004Profile, "RIFF\x10\0\0\0MD", false},
    };
    for (const ModelCase& c : cases) {
        // Each of the eight rows runs four times: with and without a model.cfg, and unpacked and
        // zipped.
        for (const bool modelCfg : {false, true}) {
            for (const bool zipped : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (modelCfg ? ", named by model.cfg" : ", alone in its folder") +
                             (zipped ? ", zipped" : ""));
                fixtures::TempFolder temp;
                const std::wstring root = temp / L"Sim";
                fixtures::MakeSimulatorRoot(root, *c.profile);
                std::vector<fixtures::AddonFile> files = {
                    {L"Comet\\aircraft.cfg", "[fltsim.0]\r\ntitle=Comet\r\nsim=comet\r\nmodel=\r\n"},
                    {L"Comet\\comet.air", "air"},
                    {L"Comet\\model\\comet.mdl", c.header}};
                if (modelCfg) {
                    files.push_back({L"Comet\\model\\model.cfg", "[models]\r\nnormal=comet\r\n"});
                }
                fixtures::MakeAddon(temp / L"download", files);
                std::wstring open = temp / L"download\\Comet";
                if (zipped) {
                    fixtures::WriteZipOf(temp / L"download", temp / L"download.zip", "");
                    // The path runs through the archive's name into its Comet folder, and
                    // LocateAddon opens the aircraft from inside the zip.
                    open = temp / L"download.zip\\Comet";
                }

                const InstallDecision decision = DecideInstall(LocateAddon(open), root, *c.profile);

                // An aircraft offered at once carries its check, and the model finding is read
                // from there.
                ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
                const std::vector<Finding>& findings = std::get<AircraftOffer>(decision.offer).check.findings;
                // Rows without a finding must produce no finding at all, including for a file that
                // is not RIFF or is too short.
                if (!c.found) {
                    EXPECT_EQ(Worded(findings), Names{}) << Listed(Worded(findings));
                    continue;
                }
                ASSERT_EQ(findings.size(), 1U) << Listed(Worded(findings));
                EXPECT_EQ(findings[0].kind, FindingKind::ModelForOtherSimulator);
                // The finding names the model file alone. Its text, checked below, adds the
                // aircraft's name and the folder.
                EXPECT_EQ(findings[0].name, L"comet.mdl");
                EXPECT_TRUE(FindingText(findings[0]).starts_with(L"Comet's model\\comet.mdl is a model made for"))
                    << ToUtf8(FindingText(findings[0]));
            }
        }
    }
}

// An XML gauge named "folder!name" is the file name.xml in the gauge's folder: a folder that
// holds only its bitmaps leaves the instrument blank. Looked for in the panel's own folder
// and in the simulator's Gauges; letter case aside.
TEST(FlyCheck, AnXmlGaugeIsFoundByItsFileInItsFolder) {
    struct XmlCase {
        const char* what;
        std::vector<fixtures::AddonFile> aircraft;  // besides aircraft.cfg, the .air and the model
        std::vector<std::wstring> inGauges;       // files in the simulator's Gauges
        Names missing;                            // the gauges found missing, as "folder!name"
    };
    // Both gauges live in the XML folder DLA. bendix_KY97A is in a 2D window and clock is in the
    // virtual cockpit, so both panel sections are searched.
    const std::string panel = "[Window00]\r\ngauge00=DLA!bendix_KY97A, 0, 0, 50, 50\r\n"
                              "[Vcockpit01]\r\ngauge00=DLA!clock, 0, 0, 10, 10\r\n";
    // The XML file names vary in letter case from the panel's (CLOCK.XML, bendix_kY97a.xml), and
    // these rows still count as found.
    const XmlCase cases[] = {
        {"both in the panel's folder",
         {{L"panel\\DLA\\bendix_KY97A.xml", "<x/>"}, {L"panel\\DLA\\CLOCK.XML", "<x/>"}},
         {},
         {}},
        {"the folder holds only bitmaps",
         {{L"panel\\DLA\\face.bmp", "bmp"}},
         {},
         {L"DLA!bendix_KY97A", L"DLA!clock"}},
        {"one of the two there", {{L"panel\\DLA\\clock.xml", "<x/>"}}, {}, {L"DLA!bendix_KY97A"}},
        {"in the simulator's Gauges", {}, {L"DLA\\bendix_kY97a.xml", L"DLA\\clock.xml"}, {}},
        {"the simulator's Gauges folder without them", {}, {L"DLA\\face.bmp"}, {L"DLA!bendix_KY97A", L"DLA!clock"}},
    };
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempFolder temp;
        const std::wstring root = temp / L"Sim";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        for (const std::wstring& file : c.inGauges) {
            fixtures::WriteTextFile(root + L"\\Gauges\\" + file, "gauge");
        }
        std::vector<fixtures::AddonFile> files = {
            {L"aircraft.cfg", "[fltsim.0]\r\ntitle=Comet\r\nsim=comet\r\nmodel=\r\npanel=\r\n"},
            {L"comet.air", "air"},
            {L"model\\comet.mdl", "mdl"},
            {L"panel\\panel.cfg", panel}};
        // The case's own files are added after the fixed ones, making up the whole aircraft
        // folder.
        files.insert(files.end(), c.aircraft.begin(), c.aircraft.end());
        fixtures::MakeAddon(temp / L"Comet", files);

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"Comet"), root, FsxProfile);

        ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
        Names missing;
        // Every finding must be an XML gauge missing. The names are collected as "folder!name" in
        // the order the check reports them.
        for (const Finding& finding : std::get<AircraftOffer>(decision.offer).check.findings) {
            EXPECT_EQ(finding.kind, FindingKind::XmlGaugeMissing) << ToUtf8(FindingText(finding));
            missing.push_back(finding.name);
        }
        EXPECT_EQ(missing, c.missing) << Listed(missing);
    }
    // This finding is built directly, with no aircraft on disk, so that only its wording is
    // checked.
    const Finding blank{FindingKind::XmlGaugeMissing, L"Comet", L"panel", L"DLA!clock"};
    EXPECT_EQ(FindingText(blank),
              L"Comet's panel needs the gauge DLA!clock, whose folder DLA holds no clock.xml, so the instrument stays "
              L"blank");
}

// An FSX livery's texture.cfg falls back to other texture folders for what it lacks: one in
// the aircraft or in another aircraft beside it that isn't there leaves parts of the livery
// blank. The simulator's own folders further up, and drives, are not looked for; FS2004
// reads no texture.cfg.
TEST(FlyCheck, ATextureFallbackThatLeadsNowhereIsFound) {
    struct FallbackCase {
        const char* what;
        const SimulatorProfile* profile;
        std::string fallback;
        bool otherHasIt;     // the installed Other Aircraft has texture.common
        std::wstring leadsTo;  // the folder found missing; empty for none
    };
    // Each fallback is a path relative to texture.EAA. "..\\texture" reaches Comet's own texture
    // folder, and "..\\..\\" reaches the aircraft folder beside Comet. A forward-slash path is
    // reported with backslashes (Gone\\texture). Four ".." steps, a drive path, and any row in
    // FS2004 give no finding.
    const FallbackCase cases[] = {
        {"the aircraft's own texture folder", &FsxProfile, "..\\texture", false, L""},
        {"a base folder the aircraft lacks", &FsxProfile, "..\\texture.base", false, L"texture.base"},
        {"another aircraft's, there", &FsxProfile, "..\\..\\Other Aircraft\\texture.common", true, L""},
        {"another aircraft's, missing", &FsxProfile, "..\\..\\Other Aircraft\\texture.common", false,
         L"Other Aircraft\\texture.common"},
        {"an aircraft that isn't there", &FsxProfile, "../../Gone/texture", false, L"Gone\\texture"},
        {"the simulator's own", &FsxProfile, "..\\..\\..\\..\\texture", false, L""},
        {"a drive", &FsxProfile, "C:\\textures", false, L""},
        {"in FS2004, which reads no texture.cfg", &Fs2004Profile, "..\\texture.base", false, L""},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempFolder temp;
        const std::wstring root = temp / L"Sim";
        fixtures::MakeSimulatorRoot(root, *c.profile);
        // Other Aircraft is installed in the profile's aircraft folder under the root, which is
        // where the rows expect "..\\..\\Other Aircraft" to lead.
        const std::wstring other = root + L"\\" + std::wstring(c.profile->AircraftTo.substr(1)) + L"Other Aircraft";
        fixtures::MakeAddon(other, {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\nsim=other\r\n"}});
        if (c.otherHasIt) {
            fixtures::WriteTextFile(other + L"\\texture.common\\t.bmp", "t");
        }
        fixtures::MakeAddon(temp / L"Comet",
                            {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=Comet\r\nsim=comet\r\nmodel=\r\ntexture=EAA\r\n"},
                             {L"comet.air", "air"},
                             {L"model\\comet.mdl", "mdl"},
                             {L"texture\\body.bmp", "body"},
                             {L"texture.EAA\\texture.cfg", "[fltsim]\r\nfallback.1=" + c.fallback + "\r\n"}});

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"Comet"), root, *c.profile);

        ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
        const std::vector<Finding>& findings = std::get<AircraftOffer>(decision.offer).check.findings;
        // Rows with no expected folder must produce no finding of any kind.
        if (c.leadsTo.empty()) {
            EXPECT_EQ(Worded(findings), Names{}) << Listed(Worded(findings));
            continue;
        }
        ASSERT_EQ(findings.size(), 1U) << Listed(Worded(findings));
        EXPECT_EQ(findings[0].kind, FindingKind::TextureFallbackMissing);
        // The detail is the missing folder as a path under the aircraft folders, written with
        // backslashes.
        EXPECT_EQ(findings[0].detail, c.leadsTo);
        EXPECT_TRUE(FindingText(findings[0]).starts_with(L"Comet's texture.EAA\\texture.cfg falls back to "))
            << ToUtf8(FindingText(findings[0]));
    }
}

}  // namespace
}  // namespace wingdock
