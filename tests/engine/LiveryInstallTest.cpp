// Liveries: a download of texture folders and the entries its painter wrote, added to the
// aircraft it paints through INSTALL's one decision, and taken out again by Remove with
// the user's aircraft.cfg byte for byte as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/files/FileOps.h"
#include "engine/install/InstallDecision.h"
#include "engine/journal/InstallCause.h"
#include "engine/records/InstallRecord.h"
#include "engine/removal/RemoveAddon.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "ui/AircraftTexts.h"

namespace wingdock {
namespace {

using fixtures::AddonFile;
using fixtures::Mentions;
using fixtures::TempFolder;

// The user's Comet: two variations, a comment and an unknown section, CRLF line ends and a
// Windows-1252 character, all of which must survive an install and a removal.
const std::string kCometCfg =
    "[General]\r\n"
    "atc_type=DEHAVILLAND\r\n"
    "\r\n"
    "// the two liveries that came with it\r\n"
    "[fltsim.0]\r\n"
    "title=DH Comet 4 BOAC\r\n"
    "sim=comet4\r\n"
    "model=\r\n"
    "panel=\r\n"
    "sound=\r\n"
    "texture=BOAC\r\n"
    "ui_variation=BOAC \xE9t\xE9 1958\r\n"
    "\r\n"
    "[fltsim.1]\r\n"
    "title=DH Comet 4 Dan-Air\r\n"
    "sim=comet4\r\n"
    "model=\r\n"
    "texture=DanAir\r\n"
    "\r\n"
    "[Weight_and_Balance]\r\n"
    "max_gross_weight=162000\r\n";

const std::string kEntry =
    "East African Airways for the Comet 4.\r\n"
    "Paste this into the aircraft.cfg:\r\n"
    "\r\n"
    "[fltsim.X]\r\n"
    "title=DH Comet 4 East African\r\n"
    "sim=comet4\r\n"
    "model=\r\n"
    "texture=EAA\r\n"
    "\r\n"
    "Enjoy!\r\n";

// An FSX root with the Comet installed (and a Cub with a sim of its own).
struct Simulator {
    explicit Simulator(const TempFolder& temp) : root(temp / L"FSX") {
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        fixtures::MakeAddon(comet, {{L"aircraft.cfg", kCometCfg},
                                    {L"comet4.air", "air"},
                                    {L"model\\comet4.mdl", "mdl"},
                                    {L"model\\model.cfg", "[models]\r\nnormal=comet4\r\n"},
                                    {L"panel\\panel.cfg", "[Window Titles]\r\n"},
                                    {L"sound\\sound.cfg", "[fltsim]\r\n"},
                                    {L"texture.BOAC\\body.bmp", "boac"},
                                    {L"texture.DanAir\\body.bmp", "danair"}});
        fixtures::MakeAddon(cub, {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=cub\r\nmodel=\r\n"},
                                  {L"cub.air", "air"},
                                  {L"model\\cub.mdl", "mdl"}});
    }
    std::wstring root;
    std::wstring comet = root + L"\\SimObjects\\Airplanes\\Comet 4";
    std::wstring cub = root + L"\\SimObjects\\Airplanes\\Cub";
};

// The aircraft the user is asked to choose among, by folder name; none when there is no choice.
std::vector<std::wstring> Candidates(const InstallDecision& decision) {
    std::vector<std::wstring> names;
    if (const auto* choice = std::get_if<ChooseAircraftOffer>(&decision.offer)) {
        for (const InstalledAircraft* aircraft : choice->candidates) {
            names.push_back(aircraft->name);
        }
    }
    return names;
}

std::vector<std::wstring> Titles(const InstallDecision& decision) {
    std::vector<std::wstring> titles;
    if (const auto* livery = std::get_if<LiveryOffer>(&decision.offer)) {
        for (const AddedVariation& added : livery->added) {
            titles.push_back(added.title);
        }
    }
    return titles;
}

TEST(LiveryInstall, ALiveryFromAZipIsAddedAndRemovedLeavingTheAircraftCfgAsItWas) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::WriteZip(temp / L"eaa.zip", {{"texture.EAA/body.bmp", "eaa"}, {"readme.txt", kEntry}});

    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"eaa.zip"), sim.root, FsxProfile);
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    const LiveryOffer& livery = std::get<LiveryOffer>(decision.offer);
    EXPECT_EQ(livery.aircraft.name, L"Comet 4");
    ASSERT_EQ(livery.added.size(), 1U);
    EXPECT_EQ(livery.added[0].number, 2);
    EXPECT_EQ(livery.added[0].title, L"DH Comet 4 East African");
    EXPECT_EQ(livery.download.leftOut, std::vector<std::wstring>{L"readme.txt"});
    EXPECT_EQ(livery.findings, std::vector<Finding>{});
    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"), kCometCfg) << "deciding writes nothing";

    RunInstall(*FirstOffered(decision));
    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"),
              kCometCfg +
                  "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\ntexture=EAA\r\n");
    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\texture.EAA\\body.bmp"), "eaa");
    EXPECT_FALSE(fixtures::PathExists(sim.comet + L"\\readme.txt")) << "text files stay out of the aircraft";
    EXPECT_EQ(fixtures::NamesIn(sim.comet),
              (std::vector<std::wstring>{L"aircraft.cfg", L"comet4.air", L"model", L"panel", L"sound", L"texture.BOAC",
                                         L"texture.DanAir", L"texture.EAA"}))
        << "no original or temporary is left beside the aircraft.cfg";

    const std::vector<InstallRecord> records = ReadRecords(sim.root);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].addon, L"Comet 4");
    EXPECT_EQ(records[0].titles, std::vector<std::wstring>{L"DH Comet 4 East African"});
    EXPECT_EQ(records[0].sections, (std::vector<RecordedSection>{
                                       {L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg", L"DH Comet 4 East African"}}));

    const RemovalResult removed = RemoveAddon(sim.root, records[0].name);
    EXPECT_EQ(removed.sectionsRemoved, 1U);
    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"), kCometCfg) << "byte for byte as it was";
    EXPECT_FALSE(fixtures::PathExists(sim.comet + L"\\texture.EAA"));
}

// Between the install and the removal the user added a livery of their own after ours:
// ours goes by its title, theirs moves up to our number, and the rest stays.
TEST(LiveryInstall, RemovalTakesTheSectionOutByTitleAndRenumbersTheOnesAfter) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"entry.cfg", kEntry}});
    RunInstall(*FirstOffered(DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile)));
    const std::string installed = *fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg");
    const std::string theirs = "\r\n[fltsim.3]\r\ntitle=My own\r\nsim=comet4\r\ntexture=BOAC\r\n";
    fixtures::WriteTextFile(sim.comet + L"\\aircraft.cfg", installed + theirs);

    RemoveAddon(sim.root, ReadRecords(sim.root).at(0).name);

    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"),
              kCometCfg + "\r\n[fltsim.2]\r\ntitle=My own\r\nsim=comet4\r\ntexture=BOAC\r\n");
}

// A file the user broke since (two sections of one number) is never rewritten: the
// removal takes the livery's folder and says the section is left.
TEST(LiveryInstall, AnAircraftCfgThatCantBeEditedSafelyIsLeftAndSaid) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", kEntry}});
    RunInstall(*FirstOffered(DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile)));
    const std::string broken =
        *fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg") + "\r\n[fltsim.1]\r\ntitle=Twice\r\n";
    fixtures::WriteTextFile(sim.comet + L"\\aircraft.cfg", broken);

    const RemovalResult removed = RemoveAddon(sim.root, ReadRecords(sim.root).at(0).name);

    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"), broken);
    ASSERT_EQ(removed.sectionsLeft.size(), 1U);
    EXPECT_EQ(removed.sectionsLeft[0].title, L"DH Comet 4 East African");
    EXPECT_TRUE(Mentions(removed.sectionsLeft[0].why, L"[fltsim.1]")) << ToUtf8(removed.sectionsLeft[0].why);
    EXPECT_FALSE(fixtures::PathExists(sim.comet + L"\\texture.EAA"));
    EXPECT_TRUE(ReadRecords(sim.root).empty());
}

// The aircraft.cfg edit is part of the install's all or nothing: an install that fails
// after it (here its record can't be written: a file stands where the records folder goes)
// puts the user's aircraft.cfg back byte for byte, with nothing left beside it.
TEST(LiveryInstall, AFailureAfterTheEditPutsTheAircraftCfgBack) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", kEntry}});
    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile);
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    fixtures::WriteTextFile(sim.root + L"\\Wingdock", "not a folder");
    const auto before = fixtures::TreeOf(sim.root);

    EXPECT_THROW(RunInstall(*FirstOffered(decision)), SystemError);

    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"), kCometCfg);
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(sim.root)), "");
}

// A livery for a simulator with no aircraft at all has nothing to be added to.
TEST(LiveryInstall, WithNoAircraftInstalledALiveryIsRefused) {
    TempFolder temp;
    const std::wstring root = temp / L"FSX";
    fixtures::MakeSimulatorRoot(root, FsxProfile);
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", kEntry}});
    try {
        DecideInstall(LocateAddon(temp / L"eaa"), root, FsxProfile);
        ADD_FAILURE() << "not refused";
    } catch (const InstallRefusal& refusal) {
        EXPECT_TRUE(Mentions(refusal.Message(), L"install the aircraft first")) << ToUtf8(refusal.Message());
    }
}

// The shapes a livery arrives in, and how the aircraft it paints is found.
TEST(LiveryInstall, EachShapeFindsTheAircraftItPaints) {
    struct Case {
        const char* what;
        std::vector<AddonFile> download;
        OfferKind offer;
        std::vector<std::wstring> titles;          // Livery: the variations added
        std::vector<std::wstring> candidates;      // ChooseAircraft: the aircraft offered, by folder name
    };
    const std::string cubEntry = "[fltsim.0]\r\ntitle=Piper Cub Yellow\r\nsim=cub\r\nmodel=\r\ntexture=Yellow\r\n";
    const Case cases[] = {
        {"bare, matched by sim= and model=", {{L"texture.EAA\\a.bmp", "a"}, {L"readme.txt", kEntry}},
         OfferKind::Livery, {L"DH Comet 4 East African"}, {}},
        {"wrapped in a folder, the entry in a .cfg",
         {{L"EAA Comet\\texture.EAA\\a.bmp", "a"}, {L"EAA Comet\\aircraft.cfg entry.cfg", kEntry}},
         OfferKind::Livery, {L"DH Comet 4 East African"}, {}},
        {"laid out like FSX's folders, named by its folder",
         {{L"SimObjects\\Airplanes\\Comet 4\\texture.EAA\\a.bmp", "a"},
          {L"SimObjects\\Airplanes\\Comet 4\\aircraft.cfg entry.txt", kEntry}},
         OfferKind::Livery, {L"DH Comet 4 East African"}, {}},
        {"a painter's whole aircraft.cfg: only the title the aircraft lacks",
         {{L"texture.EAA\\a.bmp", "a"},
          {L"aircraft.cfg", kCometCfg + "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\n"
                                        "model=\r\ntexture=EAA\r\n"}},
         OfferKind::Livery, {L"DH Comet 4 East African"}, {}},
        {"its folder wins over the entry's texture=",
         {{L"texture.EastAfrican\\a.bmp", "a"}, {L"readme.txt", kEntry}}, OfferKind::Livery,
         {L"DH Comet 4 East African"}, {}},
        {"no entry: one made from the aircraft's first variation", {{L"texture.Yellow\\a.bmp", "a"}},
         OfferKind::ChooseAircraft, {}, {L"Comet 4", L"Cub"}},
        {"a sim= no aircraft has: the user chooses among all",
         {{L"texture.X\\a.bmp", "a"}, {L"readme.txt", "[fltsim.0]\r\ntitle=Other\r\nsim=dc3\r\n"}},
         OfferKind::ChooseAircraft, {}, {L"Comet 4", L"Cub"}},
        {"for the Cub", {{L"texture.Yellow\\a.bmp", "a"}, {L"readme.txt", cubEntry}}, OfferKind::Livery,
         {L"Piper Cub Yellow"}, {}},
        // Folders named like a livery's beside an aircraft.cfg and a model of its own are an
        // aircraft: it is installed as one, not pasted into an aircraft the user has.
        {"an aircraft of its own: aircraft.cfg with model.X and texture.X folders",
         {{L"aircraft.cfg",
           "[fltsim.0]\r\ntitle=DH Comet 4C Mexicana\r\nsim=comet4\r\nmodel=C\r\ntexture=MX\r\n"},
          {L"model.C\\comet4c.mdl", "mdl"},
          {L"texture.MX\\a.bmp", "a"}},
         OfferKind::AtOnce, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const Simulator sim(temp);
        fixtures::MakeAddon(temp / L"download", c.download);

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"download"), sim.root, FsxProfile);

        EXPECT_EQ(KindOf(decision.offer), c.offer);
        EXPECT_EQ(Titles(decision), c.titles);
        EXPECT_EQ(Candidates(decision), c.candidates);
        if (const auto* livery = std::get_if<LiveryOffer>(&decision.offer)) {
            RunInstall(*FirstOffered(decision));
            const std::wstring folder = livery->aircraft.name == L"Cub" ? sim.cub : sim.comet;
            EXPECT_TRUE(Mentions(FromUtf8(*fixtures::ReadTextFile(folder + L"\\aircraft.cfg")),
                                 L"title=" + c.titles.front()));
        }
    }
}

// The chooser's answer is decided like the first decision; a livery with no entry gets a
// variation made from the aircraft's first, with its own title and texture=.
TEST(LiveryInstall, AChosenAircraftGetsAVariationMadeFromItsFirst) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::MakeAddon(temp / L"download", {{L"texture.Yellow\\a.bmp", "a"}});
    const InstallDecision asked = DecideInstall(LocateAddon(temp / L"download"), sim.root, FsxProfile);
    ASSERT_EQ(KindOf(asked.offer), OfferKind::ChooseAircraft);

    const InstallDecision decision =
        DecideLiveryFor(asked.shown, std::get<ChooseAircraftOffer>(asked.offer), L"SimObjects\\Airplanes\\Comet 4",
                        sim.root, FsxProfile);

    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    EXPECT_TRUE(std::get<LiveryOffer>(decision.offer).madeFromFirst);
    EXPECT_EQ(Titles(decision), std::vector<std::wstring>{L"DH Comet 4 BOAC Yellow"});
    RunInstall(*FirstOffered(decision));
    const std::string cfg = *fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg");
    EXPECT_EQ(cfg.substr(kCometCfg.size()),
              "\r\n[fltsim.2]\r\ntitle=DH Comet 4 BOAC Yellow\r\nsim=comet4\r\nmodel=\r\npanel=\r\nsound=\r\n"
              "texture=Yellow\r\nui_variation=BOAC \xE9t\xE9 1958\r\n");
}

// An install ended part-way leaves the aircraft's partial copy under Wingdock's own
// temporary name beside the aircraft folders, aircraft.cfg and all (and a kept original
// may stand there too). Neither is an aircraft of the simulator: installing the same
// aircraft again finds no clash of titles with it, and a livery is matched to the real
// aircraft alone, with no choice to make.
TEST(LiveryInstall, WingdocksOwnTemporaryFoldersAreNoAircraft) {
    const std::wstring leftovers[] = {L"~wingdock-4000001-3.tmp", L"~WINGDOCK-77-1.orig"};
    for (const std::wstring& leftover : leftovers) {
        SCOPED_TRACE(ToUtf8(leftover));
        TempFolder temp;
        const Simulator sim(temp);
        const std::wstring partial = sim.root + L"\\SimObjects\\Airplanes\\" + leftover;
        fixtures::MakeAddon(partial, {{L"aircraft.cfg", kCometCfg}, {L"comet4.air", "air"}});
        fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\a.bmp", "a"}, {L"readme.txt", kEntry}});

        const InstallDecision livery = DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile);
        ASSERT_EQ(KindOf(livery.offer), OfferKind::Livery) << "the partial copy was offered as a second Comet";
        EXPECT_EQ(std::get<LiveryOffer>(livery.offer).aircraft.name, L"Comet 4");
        EXPECT_EQ(ReadSimulatorAircraft(sim.root, FsxProfile.simulator).aircraft.size(), 2U)
            << "the Comet and the Cub, nothing else";

        // The Comet taken out by hand; installing it again meets only its own partial copy.
        RemoveTree(fixtures::LongForm(sim.comet));
        fixtures::MakeAddon(temp / L"Comet 4", {{L"aircraft.cfg", kCometCfg},
                                                {L"comet4.air", "air"},
                                                {L"model\\comet4.mdl", "mdl"},
                                                {L"model\\model.cfg", "[models]\r\nnormal=comet4\r\n"},
                                                {L"texture.BOAC\\body.bmp", "boac"},
                                                {L"panel\\panel.cfg", "[Window Titles]\r\n"},
                                                {L"sound\\sound.cfg", "[fltsim]\r\n"},
                                                {L"texture.DanAir\\body.bmp", "danair"}});
        const InstallDecision aircraft = DecideInstall(LocateAddon(temp / L"Comet 4"), sim.root, FsxProfile);
        ASSERT_EQ(KindOf(aircraft.offer), OfferKind::AtOnce);
        EXPECT_EQ(std::get<AircraftOffer>(aircraft.offer).check.findings.size(), 0U)
            << "its titles were taken for another aircraft's";
    }
}

// A painter's whole aircraft.cfg lists the house liveries, the painter's new one, and one the
// painter had installed from someone else. Only a section whose texture folder the download
// brings is the download's; the other is left out, and the question says so.
TEST(LiveryInstall, APaintersCopyAddsOnlyTheLiveriesItBringsAndNamesTheRest) {
    TempFolder temp;
    const Simulator sim(temp);
    const std::string paintersCopy = kCometCfg +
                                     "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\n"
                                     "texture=EAA\r\n"
                                     "\r\n[fltsim.3]\r\ntitle=DH Comet 4 Olympic\r\nsim=comet4\r\nmodel=\r\n"
                                     "texture=OA\r\n";
    fixtures::MakeAddon(temp / L"download", {{L"texture.EAA\\a.bmp", "a"}, {L"aircraft.cfg", paintersCopy}});

    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"download"), sim.root, FsxProfile);

    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    const LiveryOffer& livery = std::get<LiveryOffer>(decision.offer);
    EXPECT_EQ(Titles(decision), std::vector<std::wstring>{L"DH Comet 4 East African"});
    EXPECT_EQ(livery.notBrought, std::vector<std::wstring>{L"DH Comet 4 Olympic"});
    const std::wstring question = LiveryQuestionText(livery, FsxProfile.simulator);
    EXPECT_TRUE(Mentions(question, L"Not added, since the download doesn't bring their texture folders: "
                                   L"DH Comet 4 Olympic"))
        << ToUtf8(question);

    RunInstall(*FirstOffered(decision));
    const std::string cfg = *fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg");
    EXPECT_EQ(cfg, kCometCfg + "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\n"
                               "texture=EAA\r\n")
        << "a variation with no textures was added";
}

// What is refused before anything is written, and why.
TEST(LiveryInstall, AClashOrAnUnsafeEntryIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::vector<AddonFile> download;
        std::string cometCfg;  // the installed Comet's aircraft.cfg
        InstallCause cause;
        std::wstring mentioned;
    };
    const Case cases[] = {
        {"a title the simulator has in another aircraft",
         {{L"texture.EAA\\a.bmp", "a"},
          {L"readme.txt", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=comet4\r\nmodel=\r\ntexture=EAA\r\n"}},
         kCometCfg, InstallCause::TitleTaken, L"Piper Cub"},
        {"a texture folder the aircraft has with other files",
         {{L"texture.DanAir\\other.bmp", "x"},
          {L"readme.txt", "[fltsim.0]\r\ntitle=New Dan-Air\r\nsim=comet4\r\nmodel=\r\ntexture=DanAir\r\n"}},
         kCometCfg, InstallCause::LiveryFolderTaken, L"texture.DanAir"},
        // Another painter's Dan-Air: the same folder and file names, other pictures. Taking it
        // for the one there would write over the user's livery.
        {"a texture folder the aircraft has with files of the same names but other sizes",
         {{L"texture.DanAir\\body.bmp", "another painter's Dan-Air"},
          {L"readme.txt", "[fltsim.0]\r\ntitle=New Dan-Air\r\nsim=comet4\r\nmodel=\r\ntexture=DanAir\r\n"}},
         kCometCfg, InstallCause::LiveryFolderTaken, L"texture.DanAir"},
        {"a texture= that climbs out of the aircraft",
         {{L"texture.EAA\\a.bmp", "a"},
          {L"readme.txt", "[fltsim.0]\r\ntitle=Sly\r\nsim=comet4\r\nmodel=\r\ntexture=..\\..\\Cub\r\n"}},
         kCometCfg, InstallCause::LiveryEntry, L"texture=..\\..\\Cub"},
        {"an aircraft.cfg that is not text",
         {{L"SimObjects\\Airplanes\\Comet 4\\texture.EAA\\a.bmp", "a"},
          {L"SimObjects\\Airplanes\\Comet 4\\readme.txt", kEntry}},
         std::string("[fltsim.0]\r\ntitle=DH Comet 4 BOAC\r\nsim=comet4\r\n\0\r\n", 50), InstallCause::AircraftConfig,
         L"aircraft.cfg"},
        {"an aircraft.cfg with two sections of one number", {{L"texture.EAA\\a.bmp", "a"}, {L"readme.txt", kEntry}},
         kCometCfg + "\r\n[fltsim.1]\r\ntitle=Again\r\n", InstallCause::AircraftConfig, L"[fltsim.1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const Simulator sim(temp);
        fixtures::WriteTextFile(sim.comet + L"\\aircraft.cfg", c.cometCfg);
        fixtures::MakeAddon(temp / L"download", c.download);
        const auto before = fixtures::TreeOf(sim.root);
        try {
            DecideInstall(LocateAddon(temp / L"download"), sim.root, FsxProfile);
            ADD_FAILURE() << "not refused";
        } catch (const InstallRefusal& refusal) {
            EXPECT_EQ(refusal.Cause(), c.cause);
            EXPECT_TRUE(Mentions(refusal.Message(), c.mentioned)) << ToUtf8(refusal.Message());
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(sim.root)), "");
    }
}

// Aircraft that share a flight model (sim=): the livery's entry still names one of them by
// its model=, and a painter's copy of aircraft.cfg by its titles. Only when neither tells
// them apart does the user choose, among those two alone.
TEST(LiveryInstall, AmongAircraftOfOneFlightModelTheEntryOrItsTitlesChoose) {
    struct Case {
        const char* what;
        std::string otherModel;  // model= of Comet 4C, installed beside the Comet (sim=comet4 too)
        std::vector<AddonFile> download;
        OfferKind offer;
        std::vector<std::wstring> titles;      // Livery: the variations added to the Comet
        std::vector<std::wstring> candidates;  // ChooseAircraft: the aircraft offered, by folder name
    };
    const std::string paintersCopy =
        kCometCfg + "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\ntexture=EAA\r\n";
    const Case cases[] = {
        {"the entry's model= is the Comet's alone", "C", {{L"texture.EAA\\a.bmp", "a"}, {L"readme.txt", kEntry}},
         OfferKind::Livery, {L"DH Comet 4 East African"}, {}},
        {"a painter's copy of the Comet's aircraft.cfg: its titles are the Comet's", "",
         {{L"texture.EAA\\a.bmp", "a"}, {L"aircraft.cfg", paintersCopy}}, OfferKind::Livery,
         {L"DH Comet 4 East African"}, {}},
        {"an entry both aircraft fit: the user chooses between them", "",
         {{L"texture.EAA\\a.bmp", "a"}, {L"readme.txt", kEntry}}, OfferKind::ChooseAircraft, {},
         {L"Comet 4", L"Comet 4C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const Simulator sim(temp);
        const std::wstring comet4c = sim.root + L"\\SimObjects\\Airplanes\\Comet 4C";
        fixtures::MakeAddon(comet4c, {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=DH Comet 4C Mexicana\r\nsim=comet4\r\n"
                                                        "model=" + c.otherModel + "\r\ntexture=MX\r\n"},
                                      {L"comet4.air", "air"},
                                      {L"model" + FromUtf8(c.otherModel.empty() ? "" : "." + c.otherModel) +
                                           L"\\comet4c.mdl",
                                       "mdl"},
                                      {L"texture.MX\\body.bmp", "mx"}});
        const std::string comet4cCfg = *fixtures::ReadTextFile(comet4c + L"\\aircraft.cfg");
        fixtures::MakeAddon(temp / L"download", c.download);

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"download"), sim.root, FsxProfile);

        EXPECT_EQ(KindOf(decision.offer), c.offer);
        EXPECT_EQ(Titles(decision), c.titles);
        EXPECT_EQ(Candidates(decision), c.candidates);
        if (const auto* livery = std::get_if<LiveryOffer>(&decision.offer)) {
            EXPECT_EQ(livery->aircraft.name, L"Comet 4");
            RunInstall(*FirstOffered(decision));
            EXPECT_TRUE(fixtures::PathExists(sim.comet + L"\\texture.EAA\\a.bmp"));
            EXPECT_EQ(fixtures::ReadTextFile(comet4c + L"\\aircraft.cfg"), comet4cCfg)
                << "the other aircraft untouched";
            EXPECT_FALSE(fixtures::PathExists(comet4c + L"\\texture.EAA"));
        }
    }
}

// A painter's readme around the entry: lines of prose that hold "=" are no keys, and
// nothing but the entry's keys lands in the user's aircraft.cfg.
TEST(LiveryInstall, OnlyTheEntrysKeysArePastedNotTheReadmesProse) {
    TempFolder temp;
    const Simulator sim(temp);
    const std::string readme =
        "East African Airways for the Comet 4.\r\n"
        "[fltsim.X]\r\n"
        "title=DH Comet 4 East African\r\n"
        "sim=comet4\r\n"
        "model=\r\n"
        "texture=EAA\r\n"
        "Note: for the night textures set Texture quality = Max\r\n"
        "Colours as flown in 1960 (see photo = cover of Air Pictorial)\r\n"
        "Repaint by J. Smith, free to share => enjoy!\r\n";
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", readme}});

    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile);
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    RunInstall(*FirstOffered(decision));

    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"),
              kCometCfg +
                  "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\ntexture=EAA\r\n");
}

// Between the question and Yes the user pastes the livery's entry by hand, editing the
// aircraft.cfg in place (which leaves its folder's time as it was). The install reads the
// file again and refuses rather than give the simulator one title twice.
TEST(LiveryInstall, ATitleAddedByHandAfterTheQuestionIsRefusedAtYes) {
    TempFolder temp;
    const Simulator sim(temp);
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", kEntry}});
    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile);
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Livery);
    const std::string byHand =
        kCometCfg + "\r\n[fltsim.2]\r\ntitle=DH Comet 4 East African\r\nsim=comet4\r\nmodel=\r\ntexture=BOAC\r\n";
    fixtures::WriteTextFile(sim.comet + L"\\aircraft.cfg", byHand);
    const auto before = fixtures::TreeOf(sim.root);

    try {
        RunInstall(*FirstOffered(decision));
        ADD_FAILURE() << "installed a title the aircraft.cfg has already";
    } catch (const SystemError& error) {
        EXPECT_EQ(CauseOf(error), InstallCause::TitleTaken) << ToUtf8(error.Message());
        EXPECT_TRUE(Mentions(error.Message(), L"DH Comet 4 East African")) << ToUtf8(error.Message());
    }
    EXPECT_EQ(fixtures::ReadTextFile(sim.comet + L"\\aircraft.cfg"), byHand);
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(sim.root)), "") << "nothing written";
}

// The user deleted the painted aircraft by hand, livery and all: Remove still takes the
// livery's record away (there is no aircraft.cfg left to edit), and leaves nothing behind.
TEST(LiveryInstall, ALiveryWhoseAircraftWasDeletedByHandIsStillRemoved) {
    TempFolder temp;
    const Simulator sim(temp);
    auto expected = fixtures::TreeOf(sim.root);
    std::erase_if(expected,
                  [](const auto& entry) { return entry.first.starts_with(L"SimObjects\\Airplanes\\Comet 4\\"); });
    fixtures::MakeAddon(temp / L"eaa", {{L"texture.EAA\\body.bmp", "eaa"}, {L"readme.txt", kEntry}});
    RunInstall(*FirstOffered(DecideInstall(LocateAddon(temp / L"eaa"), sim.root, FsxProfile)));
    const std::vector<InstallRecord> records = ReadRecords(sim.root);
    ASSERT_EQ(records.size(), 1U);
    RemoveTree(fixtures::LongForm(sim.comet));

    const RemovalResult removed = RemoveAddon(sim.root, records[0].name);

    EXPECT_EQ(removed.sectionsRemoved, 0U);
    EXPECT_TRUE(removed.sectionsLeft.empty());
    EXPECT_TRUE(removed.leftInPlace.empty());
    EXPECT_TRUE(ReadRecords(sim.root).empty()) << "the record is gone";
    EXPECT_EQ(fixtures::TreeChanges(expected, fixtures::TreeOf(sim.root)), "");
}

// A root of `profile`'s simulator with the Comet and the Cub in its aircraft folder.
std::wstring RootWithTheComet(const TempFolder& temp, const SimulatorProfile& profile) {
    const std::wstring root = temp / L"Sim";
    fixtures::MakeSimulatorRoot(root, profile);
    const std::wstring aircraft =
        root + L"\\" + (&profile == &FsxProfile ? L"SimObjects\\Airplanes" : L"Aircraft") + L"\\";
    fixtures::MakeAddon(aircraft + L"Comet 4", {{L"aircraft.cfg", kCometCfg},
                                                {L"comet4.air", "air"},
                                                {L"model\\comet4.mdl", "mdl"},
                                                {L"texture.BOAC\\body.bmp", "boac"}});
    fixtures::MakeAddon(aircraft + L"Cub",
                        {{L"aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=cub\r\nmodel=\r\n"}});
    return root;
}

// A livery laid out like a simulator's folders names its aircraft by its layout in the
// simulator it is laid out for, and in FSX also by FS2004's layout. FSX's layout names no
// aircraft of FS2004's: the FS2004 window never puts an FSX repaint into its aircraft of
// that folder's name.
TEST(LiveryInstall, ALayoutNamesTheAircraftOnlyInASimulatorItFits) {
    struct Case {
        const char* what;
        const SimulatorProfile* profile;
        std::wstring layout;  // the folder above the aircraft's in the download
        bool intoTheComet;    // offered as a livery of the Comet; else no livery offer at all
    };
    const Case cases[] = {
        {"FSX's layout in FSX", &FsxProfile, L"SimObjects\\Airplanes\\", true},
        {"FS2004's layout in FSX", &FsxProfile, L"Aircraft\\", true},
        {"FS2004's layout in FS2004", &Fs2004Profile, L"Aircraft\\", true},
        {"FSX's layout in FS2004", &Fs2004Profile, L"SimObjects\\Airplanes\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = RootWithTheComet(temp, *c.profile);
        // No entry of its own: only the layout can name the aircraft.
        fixtures::MakeAddon(temp / L"download", {{c.layout + L"Comet 4\\texture.EAA\\a.bmp", "a"}});
        const auto before = fixtures::TreeOf(root);

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"download"), root, *c.profile);

        EXPECT_EQ(KindOf(decision.offer) == OfferKind::Livery, c.intoTheComet)
            << "offer " << static_cast<int>(KindOf(decision.offer));
        if (const auto* livery = std::get_if<LiveryOffer>(&decision.offer)) {
            EXPECT_EQ(livery->aircraft.name, L"Comet 4");
            EXPECT_EQ(Titles(decision), std::vector<std::wstring>{L"DH Comet 4 BOAC EAA"});
        }
        EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "") << "deciding writes nothing";
    }
}

// The same FSX repaint with the entry its painter wrote: in the FS2004 window it is no
// livery of the FS2004 Comet either, though the entry's sim= and model= are the Comet's.
TEST(LiveryInstall, AnFsxLayoutLiveryWithItsEntryIsNotPutIntoAnFs2004Aircraft) {
    TempFolder temp;
    const std::wstring root = RootWithTheComet(temp, Fs2004Profile);
    fixtures::MakeAddon(temp / L"download", {{L"SimObjects\\Airplanes\\Comet 4\\texture.EAA\\a.bmp", "a"},
                                             {L"SimObjects\\Airplanes\\Comet 4\\readme.txt", kEntry}});
    const auto before = fixtures::TreeOf(root);

    const InstallDecision decision = DecideInstall(LocateAddon(temp / L"download"), root, Fs2004Profile);

    EXPECT_NE(KindOf(decision.offer), OfferKind::Livery) << "offered as a livery of the FS2004 Comet";
    EXPECT_EQ(FirstOffered(decision), nullptr) << "a Yes would install it";
    ASSERT_EQ(KindOf(decision.offer), OfferKind::Refused);
    EXPECT_EQ(PackageOf(decision.offer)->shape, PackageShape::MadeForFsx) << "refused as FSX's, as an FSX package is";
    EXPECT_EQ(fixtures::TreeChanges(before, fixtures::TreeOf(root)), "");
}

}  // namespace
}  // namespace wingdock
