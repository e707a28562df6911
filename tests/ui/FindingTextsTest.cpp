// What a question says of the check's findings: a few of one kind one by one, many summed
// up in a line, so a bare aircraft.cfg of a hundred liveries asks a question that fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/install/InstallDecision.h"
#include "support/AddonFixture.h"
#include "support/Mentions.h"
#include "support/TempFolder.h"
#include "ui/AircraftTexts.h"
#include "ui/FindingTexts.h"

namespace wingdock {
namespace {

using fixtures::Mentions;
using fixtures::TempFolder;

// An aircraft with `liveries` variations whose texture folders it doesn't bring.
std::string CfgWithLiveries(int liveries) {
    std::string text;
    for (int i = 0; i < liveries; ++i) {
        const std::string number = std::to_string(i);
        text += "[fltsim." + number + "]\r\ntitle=Comet " + number + "\r\nsim=comet\r\nmodel=\r\ntexture=L" + number +
                "\r\n\r\n";
    }
    return text;
}

std::size_t LinesIn(const std::wstring& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n')) + 1; }

TEST(FindingTexts, ManyFindingsOfOneKindAreSummedUpInOneLine) {
    struct Case {
        const char* what;
        int liveries;
        std::vector<std::wstring> lines;  // what the findings say, line by line
    };
    const Case cases[] = {
        {"a few: each told", 3,
         {L"Comet has no folder texture.L0, which its aircraft.cfg names (texture=L0)",
          L"Comet has no folder texture.L1, which its aircraft.cfg names (texture=L1)",
          L"Comet has no folder texture.L2, which its aircraft.cfg names (texture=L2)"}},
        {"many: one line naming the first three", 115,
         {L"Comet lacks 115 folders its aircraft.cfg names: texture.L0, texture.L1, texture.L2 and 112 more"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring root = temp / L"FSX";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        fixtures::MakeAddon(temp / L"Comet", {{L"aircraft.cfg", CfgWithLiveries(c.liveries)},
                                               {L"comet.air", "air"},
                                               {L"model\\comet.mdl", "mdl"}});

        const InstallDecision decision = DecideInstall(LocateAddon(temp / L"Comet"), root, FsxProfile);

        ASSERT_EQ(KindOf(decision.offer), OfferKind::AtOnce);
        const AircraftCheck& check = std::get<AircraftOffer>(decision.offer).check;
        ASSERT_EQ(check.findings.size(), static_cast<std::size_t>(c.liveries)) << "one missing folder per livery";
        EXPECT_EQ(FindingLines(check.findings), c.lines);
        const std::wstring question = AircraftWithFindingsText(check, Simulator::FSX);
        EXPECT_LE(LinesIn(question), 8U) << ToUtf8(question);
    }
}

// Kinds that are told one by one, and findings of one kind in different aircraft, are never
// summed up together; the lines keep the findings' order.
TEST(FindingTexts, OnlyOneKindInOneAircraftIsSummedUp) {
    std::vector<Finding> findings;
    for (const wchar_t* aircraft : {L"Comet", L"Cub"}) {
        for (int i = 0; i < 2; ++i) {
            findings.push_back({FindingKind::MissingFolder, aircraft, L"aircraft.cfg", L"texture.T" + std::to_wstring(i),
                                L"texture=T" + std::to_wstring(i)});
        }
    }
    for (int i = 0; i < 5; ++i) {
        findings.push_back({FindingKind::NumberingGap, L"Comet", L"[fltsim." + std::to_wstring(i) + L"]",
                            L"[fltsim.9]"});
    }
    const std::vector<std::wstring> lines = FindingLines(findings);
    ASSERT_EQ(lines.size(), findings.size()) << "summed up across aircraft or kinds";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], FindingText(findings[i]));
    }
    EXPECT_TRUE(Mentions(lines[2], L"Cub has no folder texture.T0"));
}

}  // namespace
}  // namespace wingdock
