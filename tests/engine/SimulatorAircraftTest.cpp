// The aircraft a simulator finds, read from a real simulator root written by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/aircraft/SimulatorAircraft.h"
#include "engine/base/Utf8.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::TempFolder;
using fixtures::WriteTextFile;

// Builds aircraft.cfg text: a [General] section, then one [fltsim.N] section per title numbered
// from 0, all with CRLF line ends. For example, Config({"Vulcan"}) yields [General], atc_type=DH,
// an empty line, [fltsim.0], title=Vulcan, sim=Comet4 and an empty texture=.
std::string Config(const std::vector<std::string>& titles) {
    std::string text = "[General]\r\natc_type=DH\r\n";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        text += "\r\n[fltsim." + std::to_string(i) + "]\r\ntitle=" + titles[i] + "\r\nsim=Comet4\r\ntexture=\r\n";
    }
    return text;
}

// One root that holds both simulators' aircraft folders, so each simulator must read only its own.
void WriteRoot(const TempFolder& root) {
    WriteTextFile(root / L"Aircraft\\Comet 4\\aircraft.cfg", Config({"Comet 4 BOAC", "Comet 4 Dan-Air"}));
    // The explicit length of 21 keeps the embedded NUL after title=; built from the literal alone,
    // the string would stop at that NUL.
    WriteTextFile(root / L"Aircraft\\Broken\\aircraft.cfg", std::string("[fltsim.0]\r\ntitle=\0\r\n", 21));
    // This folder has no config file, so it is expected not to be listed as an aircraft.
    WriteTextFile(root / L"Aircraft\\Only Parts\\model\\comet.mdl", "MDL");
    WriteTextFile(root / L"Aircraft\\Sim Only\\sim.cfg", Config({"Vulcan"}));
    WriteTextFile(root / L"Aircraft\\readme.txt", "not an aircraft");
    // This creates a folder named aircraft.cfg, so reading it fails and the aircraft is expected
    // to carry a "can't be read" problem.
    fixtures::MakeFolders(root / L"Aircraft\\Odd\\aircraft.cfg");

    // The upper-case file name is still expected to be found.
    WriteTextFile(root / L"SimObjects\\Airplanes\\Trident\\AIRCRAFT.CFG", Config({"Trident 1C BEA"}));
    WriteTextFile(root / L"SimObjects\\Airplanes\\Sim Only\\sim.cfg", Config({"Vulcan"}));
    WriteTextFile(root / L"SimObjects\\Airplanes\\Both\\aircraft.cfg", Config({"Both from aircraft.cfg"}));
    // Both config files are present here; the expected title comes only from aircraft.cfg.
    WriteTextFile(root / L"SimObjects\\Airplanes\\Both\\sim.cfg", Config({"Both from sim.cfg"}));
    WriteTextFile(root / L"SimObjects\\Airplanes\\Empty\\texture\\t.bmp", "BM");
    WriteTextFile(root / L"SimObjects\\Rotorcraft\\Bell 206\\aircraft.cfg", Config({"Bell 206 JetRanger"}));
}

// Maps a null result to "(none)" so a failed lookup compares and prints as text instead of as a
// pointer.
std::wstring FolderOf(const InstalledAircraft* aircraft) { return aircraft ? aircraft->folder : L"(none)"; }

struct Expected {
    const wchar_t* folder;
    std::vector<std::wstring> titles;
    bool problem = false;
};

// Results are compared by index, so order matters. The expected lists are alphabetical within each
// folder, and for FSX, Rotorcraft comes before Airplanes.
TEST(SimulatorAircraft, ReadsEachAircraftFolderOfItsSimulator) {
    const TempFolder root;
    WriteRoot(root);
    const struct {
        Simulator simulator;
        std::vector<Expected> aircraft;
    } cases[] = {
        {Simulator::FS2004,
         {{L"Aircraft\\Broken", {}, true},
          {L"Aircraft\\Comet 4", {L"Comet 4 BOAC", L"Comet 4 Dan-Air"}},
          {L"Aircraft\\Odd", {}, true}}},
        {Simulator::FSX,
         {{L"SimObjects\\Rotorcraft\\Bell 206", {L"Bell 206 JetRanger"}},
          {L"SimObjects\\Airplanes\\Both", {L"Both from aircraft.cfg"}},
          {L"SimObjects\\Airplanes\\Sim Only", {L"Vulcan"}},
          {L"SimObjects\\Airplanes\\Trident", {L"Trident 1C BEA"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(SimulatorName(c.simulator)));
        const SimulatorAircraft read = ReadSimulatorAircraft(root.Path(), c.simulator);
        ASSERT_EQ(read.aircraft.size(), c.aircraft.size());
        for (std::size_t i = 0; i < c.aircraft.size(); ++i) {
            const InstalledAircraft& aircraft = read.aircraft[i];
            const Expected& expected = c.aircraft[i];
            SCOPED_TRACE(ToUtf8(expected.folder));
            EXPECT_EQ(aircraft.folder, expected.folder);
            // The name is the last path part, e.g. "Trident" from SimObjects\Airplanes\Trident.
            EXPECT_EQ(aircraft.name, aircraft.folder.substr(aircraft.folder.rfind(L'\\') + 1));
            std::vector<std::wstring> titles;
            for (const Variation& variation : aircraft.variations) {
                titles.push_back(variation.title);
            }
            EXPECT_EQ(titles, expected.titles);
            EXPECT_EQ(!aircraft.problem.empty(), expected.problem) << ToUtf8(aircraft.problem);
        }
    }
    const SimulatorAircraft fs2004 = ReadSimulatorAircraft(root.Path(), Simulator::FS2004);
    // Looking up "broken" finds the folder Broken, so Named is expected to ignore case.
    EXPECT_EQ(fs2004.Named(L"broken")->problem, L"holds a NUL byte, so it is not a text file");
    EXPECT_TRUE(fs2004.Named(L"Odd")->problem.starts_with(L"can't be read: "));
}

TEST(SimulatorAircraft, FindsAnAircraftByFolderNameOrTitle) {
    const TempFolder root;
    WriteRoot(root);
    // A trailing separator on the root must still yield the same relative folders.
    const SimulatorAircraft read = ReadSimulatorAircraft(root.Path() + L"\\", Simulator::FSX);

    // Named matches folder names regardless of case, and Titled matches variation titles. "Both
    // from sim.cfg" is not found because sim.cfg was ignored in that folder. Comet 4 exists only
    // for FS2004, and Empty has no config file.
    const struct {
        const wchar_t* asked;
        const wchar_t* named;   // the folder Named finds, or nullptr
        const wchar_t* titled;  // the folder Titled finds, or nullptr
    } cases[] = {
        {L"bell 206", L"SimObjects\\Rotorcraft\\Bell 206", nullptr},
        {L"TRIDENT", L"SimObjects\\Airplanes\\Trident", nullptr},
        {L"bell 206 jetranger", nullptr, L"SimObjects\\Rotorcraft\\Bell 206"},
        {L"Both from aircraft.cfg", nullptr, L"SimObjects\\Airplanes\\Both"},
        {L"Both from sim.cfg", nullptr, nullptr},
        {L"Comet 4", nullptr, nullptr},
        {L"Empty", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.asked));
        EXPECT_EQ(FolderOf(read.Named(c.asked)), c.named ? c.named : L"(none)");
        EXPECT_EQ(FolderOf(read.Titled(c.asked)), c.titled ? c.titled : L"(none)");
    }
}

// A root without any aircraft folders gives an empty list rather than an error.
TEST(SimulatorAircraft, MissingAircraftFoldersAreEmpty) {
    const TempFolder root;
    for (const Simulator simulator : {Simulator::FS2004, Simulator::FSX}) {
        EXPECT_TRUE(ReadSimulatorAircraft(root.Path(), simulator).aircraft.empty());
    }
    // Only the Rotorcraft folder exists here, without Airplanes, and it is still read.
    WriteTextFile(root / L"SimObjects\\Rotorcraft\\Bell 206\\aircraft.cfg", Config({"Bell 206"}));
    ASSERT_EQ(ReadSimulatorAircraft(root.Path(), Simulator::FSX).aircraft.size(), 1u);
}

}  // namespace
}  // namespace wingdock
