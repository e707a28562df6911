// The command line: an argument written so that CommandLineToArgvW gives it back whole,
// the arguments read into what the program starts with (or why they can't be), the
// arguments a restart passes read back as they were, and the start folders opened.
#include "InstallWindowTestSupport.h"

#include "engine/base/Utf8.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "ui/CommandLine.h"
#include "ui/StartArguments.h"
#include "ui/StartPaths.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

// Joins the arguments as UTF-8 with each one in brackets, so a failure message shows where each
// argument begins and ends, an empty one too: {L"a b", L""} gives "[a b][]".
std::string Shown(const std::vector<std::wstring>& arguments) {
    std::string text;
    for (const std::wstring& argument : arguments) {
        text += '[';  // piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + a string
        text += ToUtf8(argument);
        text += ']';
    }
    return text;
}

// Each case is checked twice: the written form must match exactly, and that form must split back
// to the same argument. The cases show the rule: an argument that is not empty and has no space,
// tab or quote is written as it is, even with a trailing backslash ("C:\"); any other is put in
// quotes.
TEST(QuoteArgument, WritesEachArgumentSoThatItIsSplitOffWhole) {
    struct Case {
        std::wstring argument;
        std::wstring written;
    };
    const Case cases[] = {
        {L"C:\\FSX", L"C:\\FSX"},
        {L"C:\\", L"C:\\"},
        {L"fs2004", L"fs2004"},
        {L"C:\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X",
         L"\"C:\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X\""},
        // Backslashes before the closing quote are doubled, or they would escape it.
        {L"C:\\My Add-ons\\", L"\"C:\\My Add-ons\\\\\""},
        {L"C:\\My Add-ons\\\\", L"\"C:\\My Add-ons\\\\\\\\\""},
        {L"\\\\server\\share\\Add-ons", L"\\\\server\\share\\Add-ons"},
        {L"\\\\server\\my share\\", L"\"\\\\server\\my share\\\\\""},
        {L"", L"\"\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"\"", L"\"\\\"\""},
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they stay.
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"a\\\\b c", L"\"a\\\\b c\""},
        {L"tab\there", L"\"tab\there\""},
        {L"Y:\\Ålesund Cub.zip", L"\"Y:\\Ålesund Cub.zip\""},
    };
    // Collects every case's written form on one line after the program name. Splitting that line
    // catches a form that only splits right when it is last, or when "--next" follows it.
    std::wstring wholeLine = L"Wingdock.exe";
    std::vector<std::wstring> all{L"Wingdock.exe"};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.argument));
        EXPECT_EQ(QuoteArgument(c.argument), c.written);
        // Split back with an argument after it, so a quote that escapes its end shows.
        const std::vector<std::wstring> expected{L"Wingdock.exe", c.argument, L"--next"};
        // The program name leads the line because the split keeps it as the first element, as
        // `expected` shows.
        const std::vector<std::wstring> split = SplitCommandLine((L"Wingdock.exe " + c.written + L" --next").c_str());
        EXPECT_EQ(split, expected) << Shown(split);
        wholeLine += L" " + QuoteArgument(c.argument);
        all.push_back(c.argument);
    }
    const std::vector<std::wstring> split = SplitCommandLine(wholeLine.c_str());
    EXPECT_EQ(split, all) << Shown(split);
}

// The cases show the rules. No arguments, or one empty argument, gives nothing and no problem.
// Arguments without options are paths, and only the first is taken, as the add-on. Options may
// come in any order, and both their names and the simulator's name ignore case. --simulator and
// --addon may each stand alone, but --root needs --simulator.
TEST(ParseStartArguments, APathAloneOrTheOptionsOrWhatIsWrongWithThem) {
    const std::wstring fsx = L"C:\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X";
    struct Case {
        std::vector<std::wstring> arguments;
        ParsedStart expected;
    };
    // A failing case expects empty arguments, so each problem case also checks that nothing
    // half-read is returned with the message.
    const auto problem = [](std::wstring text) { return ParsedStart{.arguments = {}, .problem = std::move(text)}; };
    const Case cases[] = {
        {{}, {}},
        {{L""}, {}},
        {{L"Y:\\Add-ons\\Cub"}, {.arguments = {.addon = L"Y:\\Add-ons\\Cub"}}},
        // Several items dropped on the icon: the first opens.
        {{L"Y:\\First", L"Y:\\Second"}, {.arguments = {.addon = L"Y:\\First"}}},
        {{L"--simulator", L"fsx", L"--root", fsx, L"--addon", L"Y:\\Cub.zip"},
         {.arguments = {.simulator = Simulator::FSX, .root = fsx, .addon = L"Y:\\Cub.zip"}}},
        {{L"--addon", L"Y:\\Cub", L"--root", L"C:\\FS9", L"--simulator", L"fs2004"},
         {.arguments = {.simulator = Simulator::FS2004, .root = L"C:\\FS9", .addon = L"Y:\\Cub"}}},
        {{L"--Simulator", L"FS2004", L"--ROOT", L"C:\\FS9"},
         {.arguments = {.simulator = Simulator::FS2004, .root = L"C:\\FS9"}}},
        {{L"--simulator", L"fsx"}, {.arguments = {.simulator = Simulator::FSX}}},
        {{L"--addon", L"Y:\\Cub"}, {.arguments = {.addon = L"Y:\\Cub"}}},

        {{L"--help"}, problem(L"Wingdock knows no option \"--help\".")},
        {{L"Y:\\Cub", L"--simulator", L"fsx"},
         problem(L"\"Y:\\Cub\" stands where an option (such as --simulator) belongs.")},
        {{L"--simulator", L"fsx", L"Y:\\Cub"},
         problem(L"\"Y:\\Cub\" stands where an option (such as --simulator) belongs.")},
        {{L"--simulator"}, problem(L"--simulator needs fsx or fs2004 after it.")},
        {{L"--simulator", L"--root", fsx}, problem(L"--simulator needs fsx or fs2004 after it.")},
        {{L"--simulator", L"fs2020"}, problem(L"\"fs2020\" is no simulator Wingdock knows: give fsx or fs2004.")},
        {{L"--simulator", L"fsx", L"--root", L""}, problem(L"--root needs the simulator's folder after it.")},
        {{L"--simulator", L"fsx", L"--addon"}, problem(L"--addon needs a folder or .zip after it.")},
        {{L"--simulator", L"fsx", L"--simulator", L"fs2004"}, problem(L"--simulator is given twice.")},
        {{L"--root", fsx}, problem(L"--root needs --simulator, to say which simulator's folder it is.")},
    };
    // The bracketed arguments label any failure with the case it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.arguments));
        const ParsedStart parsed = ParseStartArguments(c.arguments);
        // The problem is compared on its own line so that a wrong message shows as text; streaming
        // the root and add-on shows which path differs.
        EXPECT_EQ(parsed.problem, c.expected.problem);
        EXPECT_EQ(parsed.arguments, c.expected.arguments)
            << ToUtf8(parsed.arguments.root) << " | " << ToUtf8(parsed.arguments.addon);
    }
}

// The whole command line, as the program reads it: split, read, and each path made absolute.
TEST(ReadStartArguments, SplitsTheCommandLineAndMakesThePathsAbsolute) {
    // The temporary folder is made current so relative paths resolve against a known place:
    // "Downloads" becomes folder / L"Downloads". The previous folder comes back when `current`
    // goes out of scope.
    fixtures::TempFolder folder;
    const CurrentFolderScope current(folder.Path());
    struct Case {
        const wchar_t* commandLine;
        ParsedStart expected;
    };
    // The program name, quoted or not, is dropped. A trailing backslash on a path is removed
    // ("Y:\Add-ons\Cub\" reads as "Y:\Add-ons\Cub"). In the last case both a stray path and a
    // --root without --simulator occur, and the stray path is the one reported.
    const Case cases[] = {
        {L"Wingdock.exe", {}},
        {L"\"C:\\Program Files\\Wingdock\\Wingdock.exe\"", {}},
        {L"\"C:\\Program Files\\Wingdock\\Wingdock.exe\" \"Y:\\My Add-ons\\Trainer.zip\"",
         {.arguments = {.addon = L"Y:\\My Add-ons\\Trainer.zip"}}},
        {L"Wingdock.exe Y:\\Add-ons\\Cub\\", {.arguments = {.addon = L"Y:\\Add-ons\\Cub"}}},
        {L"Wingdock.exe Downloads", {.arguments = {.addon = folder / L"Downloads"}}},
        {L"Wingdock.exe --simulator fsx --root FSX --addon \"My Add-ons\\Cub\"",
         {.arguments = {.simulator = Simulator::FSX, .root = folder / L"FSX", .addon = folder / L"My Add-ons\\Cub"}}},
        {L"Wingdock.exe --root FSX Downloads",
         {.arguments = {}, .problem = L"\"Downloads\" stands where an option (such as --simulator) belongs."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.commandLine));
        // Unlike ParseStartArguments, this takes the whole line, program name included, and makes
        // each path absolute against the current folder.
        const ParsedStart read = ReadStartArguments(c.commandLine);
        EXPECT_EQ(read.problem, c.expected.problem);
        EXPECT_EQ(read.arguments, c.expected.arguments)
            << ToUtf8(read.arguments.root) << " | " << ToUtf8(read.arguments.addon);
    }
}

// What a restart puts on the command line is read back as it was.
TEST(StartParameters, AreReadBackAsTheyWere) {
    const std::wstring fsx = L"C:\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X";
    // The options come in the order simulator, root, add-on, and a path holding spaces is quoted;
    // empty arguments give no options at all.
    EXPECT_EQ(StartParameters({.simulator = Simulator::FSX, .root = fsx, .addon = L"Y:\\My Add-ons\\Trainer.zip"}),
              L"--simulator fsx --root \"" + fsx + L"\" --addon \"Y:\\My Add-ons\\Trainer.zip\"");
    EXPECT_EQ(StartParameters({}), L"");
    // Each of these must survive a round trip. A root of "C:\" must come back whole, so the
    // trailing-backslash trimming above leaves a drive root alone. The other cases cover a UNC
    // path with a space, a non-ASCII name, an add-on without a simulator, and nothing at all,
    // which leaves only the program name and a space.
    const StartArguments cases[] = {
        {.simulator = Simulator::FSX, .root = fsx, .addon = L"Y:\\My Add-ons\\Trainer.zip\\Trainer"},
        {.simulator = Simulator::FS2004, .root = L"C:\\", .addon = L"\\\\server\\add ons"},
        {.simulator = Simulator::FS2004, .root = L"D:\\Flight Simulator 9"},
        {.addon = L"Y:\\Ålesund Cub"},
        {},
    };
    for (const StartArguments& arguments : cases) {
        const std::wstring parameters = StartParameters(arguments);
        SCOPED_TRACE(ToUtf8(parameters));
        // The program path is quoted and holds a space, as a restart's command line would.
        const ParsedStart read = ReadStartArguments((L"\"C:\\Program Files\\Wingdock.exe\" " + parameters).c_str());
        EXPECT_EQ(read.problem, L"");
        EXPECT_EQ(read.arguments, arguments) << ToUtf8(read.arguments.root) << " | " << ToUtf8(read.arguments.addon);
    }
}

using StartPathsTest = InstallWindowFixture;

// The root and add-on the program was started with open in the first window's lists; one
// that is gone gets the folder list's own warning over the window, and its list stays.
TEST_F(StartPathsTest, TheStartFoldersOpenInTheFirstWindowAndOnesThatAreGoneAreReported) {
    fixtures::TempFolder start;
    // The start folder is made current, so it is the folder a list falls back to when its start
    // path is gone.
    const CurrentFolderScope current(start.Path());
    const std::wstring root = start / L"Flight Simulator 9";
    const std::wstring addon = start / L"My Add-ons\\Wingdock Trainer";
    // The root and the add-on exist on disk before the window opens, so this first part expects no
    // warning.
    MakeBothSimulatorRoots(root);
    fixtures::MakeSampleAddon(addon);

    // The paths are set before Show, so the first window shown opens with them.
    SetStartPaths({.root = root, .addon = addon});
    SimulatorWindow& window = Show(WindowKind::FS9);
    // Each list reads its folder on a thread of its own.
    EXPECT_TRUE(PumpUntil([&] {
        return SamePath(window.AddonFolder().Path(), addon) && SamePath(window.RootList().Path(), root);
    })) << ToUtf8(window.AddonFolder().Path()) << " | " << ToUtf8(window.RootList().Path());
    // The FS9 window's start root also becomes the root chosen for FS2004.
    EXPECT_TRUE(SamePath(TheChosenRoots().For(Simulator::FS2004), root)) << "the root INSTALL uses";
    EXPECT_TRUE(warnings_.Warnings().empty());
    CloseProgramWindows();

    // The chosen roots are reset so the second window does not start from the root recorded above.
    TheChosenRoots() = ChosenRoots{};
    const std::wstring goneRoot = start / L"Gone Simulator";
    const std::wstring goneAddon = start / L"Gone Add-on";
    SetStartPaths({.root = goneRoot, .addon = goneAddon});
    SimulatorWindow& next = Show(WindowKind::FSX);
    // ASSERT rather than EXPECT, because the loop below indexes both warnings; the root's warning
    // comes first and the add-on's second.
    ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == 2; }));
    for (const auto& [warning, gone] :
         {std::pair{warnings_.Warnings()[0], goneRoot}, {warnings_.Warnings()[1], goneAddon}}) {
        EXPECT_EQ(warning.owner, next.Handle());
        EXPECT_NE(warning.text.find(gone), std::wstring::npos) << ToUtf8(warning.text);
        // Each warning names the folder its list fell back to, which is the current folder
        // `start`.
        EXPECT_NE(warning.text.find(L"The list still shows \"" + start.Path() + L"\""), std::wstring::npos)
            << ToUtf8(warning.text);
    }
    // Both lists stay on the current folder instead of the missing paths.
    EXPECT_TRUE(SamePath(next.RootList().Path(), start.Path()));
    EXPECT_TRUE(SamePath(next.AddonFolder().Path(), start.Path()));
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

}  // namespace
}  // namespace wingdock
