/*
 * Tests FindInstalledSimulator against registry values that each case writes, using real folders
 * made in a temporary folder. SetUp builds the simulator-like folders and hides every tested value
 * in every place. It also points WINGDOCK_SIMULATORS and the current directory at the temporary
 * folder. Check runs each case through Lookup, which writes the case's values for the length of
 * one lookup. It then compares the result, or "(nothing)", with the expected path after its
 * placeholders are filled in.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "engine/simulator/InstalledSimulator.h"
#include "engine/simulator/SimulatorProfile.h"
#include "support/AddonFixture.h"
#include "support/ScopedRegistryValue.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::ScopedRegistryValue;

// Where the simulators' setups record their folders (public facts, written out here on their
// own so that a wrong key or value name in the engine shows).
constexpr const wchar_t* kFs2004Key = L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0";
constexpr const wchar_t* kFsxKey = L"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
constexpr const wchar_t* kSteamKey = L"Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";
constexpr const wchar_t* kDovetailKey = L"Software\\Dovetail Games\\FSX\\10.0";

// The three registry places a value can be recorded in; LocationOf turns each into a root key and
// a view flag.
enum class Place { Machine32, Machine64, User };

struct Location {
    HKEY root;
    REGSAM view;
};

// Machine32 and Machine64 open HKLM through the 32-bit and 64-bit registry views. User falls
// through to HKCU with no view flag.
Location LocationOf(Place place) {
    switch (place) {
    case Place::Machine32:
        return {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY};
    case Place::Machine64:
        return {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY};
    case Place::User:
        break;
    }
    return {HKEY_CURRENT_USER, 0};
}

struct Value {
    const wchar_t* key;
    const wchar_t* name;
};

// Every value name the lookup is tested against. SetUp hides each of these five in each of the
// three places, 15 values in all.
constexpr Value kAllValues[] = {
    {kFs2004Key, L"EXE Path"}, {kFsxKey, L"SetupPath"},         {kFsxKey, L"AppPath"},
    {kSteamKey, L"AppPath"},   {kDovetailKey, L"Install_Path"},
};

constexpr Place kAllPlaces[] = {Place::Machine32, Place::Machine64, Place::User};

// The environment variable REG_EXPAND_SZ cases use; it names the test's folder.
constexpr const wchar_t* kVariable = L"WINGDOCK_SIMULATORS";

// One value a case writes. In `data`, "{root}" stands for the test's folder and
// "{rootWithoutDrive}" for the same without its "C:".
struct Recorded {
    Place place;
    const wchar_t* key;
    const wchar_t* name;
    // For REG_DWORD, `data` is ignored and Lookup writes the number 1. Any other type is written
    // as text.
    DWORD type;
    std::wstring data;
    // How many NUL characters SetText adds after the text; the stray-NULs case uses 3.
    int extraNuls = 0;
};

struct Case {
    const char* what;
    Simulator simulator;
    std::vector<Recorded> recorded;
    // "{root}\..." for the folder that must be found; empty when nothing may be found.
    std::wstring expected;
};

std::wstring ReplaceAll(std::wstring text, std::wstring_view token, const std::wstring& replacement) {
    // The search resumes after the inserted replacement, so text the replacement brings in is not
    // searched again. For example, replacing "{root}" with "C:\T" at position 0 resumes the search
    // at position 4.
    for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + replacement.size())) {
        text.replace(at, token.size(), replacement);
    }
    return text;
}

// Turns a failed lookup into readable text, so EXPECT_EQ compares plain strings and prints the
// result on failure.
std::wstring ResultText(const std::optional<std::wstring>& found) { return found.value_or(L"(nothing)"); }

class InstalledSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two FS2004 roots, so ordering cases can tell which of two valid records was chosen. The
        // same holds for the two FSX roots.
        fixtures::MakeSimulatorRoot(folder_ / L"FS9", Fs2004Profile);
        fixtures::MakeSimulatorRoot(folder_ / L"FS9 Copy", Fs2004Profile);
        fixtures::MakeSimulatorRoot(folder_ / L"FSX", FsxProfile);
        fixtures::MakeSimulatorRoot(folder_ / L"FSX-SE", FsxProfile);
        // A folder with the other stock folders but no aircraft folder.
        folder_.Make(L"Bare\\Gauges");
        folder_.Make(L"Bare\\Effects\\texture");
        // A folder whose aircraft folder names are files.
        fixtures::WriteTextFile(folder_ / L"Flat\\Aircraft", "not a folder");
        fixtures::WriteTextFile(folder_ / L"Flat\\SimObjects\\Airplanes", "not a folder");

        // Whatever the prefix already records is hidden for the test and put back afterwards.
        for (const Place place : kAllPlaces) {
            for (const Value& value : kAllValues) {
                const Location location = LocationOf(place);
                // Each (place, value) pair is taken out before any case runs, so a simulator
                // installed on the test machine cannot change results.
                hidden_.Value(location.root, location.view, value.key, value.name).Remove();
            }
        }

        // REG_EXPAND_SZ cases write "%WINGDOCK_SIMULATORS%\..." and expect it to resolve to this
        // folder. An ASSERT here stops the test before any case runs.
        ASSERT_TRUE(SetEnvironmentVariableW(kVariable, folder_.Path().c_str()));
        // Relative values would resolve to the test's simulator folders from here.
        wchar_t current[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, current);
        previousFolder_ = current;
        // With the current directory here, a relative value like "FSX" names a real simulator
        // folder. The relative-path cases therefore show that such a value is rejected for being
        // relative, not because the folder is missing.
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.Path().c_str()));
    }

    void TearDown() override {
        // Runs before the members are destroyed, so hidden_ still holds its values while the
        // folder and variable are restored.
        SetCurrentDirectoryW(previousFolder_.c_str());
        SetEnvironmentVariableW(kVariable, nullptr);
    }

    std::wstring Expand(const std::wstring& text) const {
        // The first replacement uses the path minus its first two characters, taken to be the
        // drive. For example, "C:\T\x" turns "{rootWithoutDrive}\FSX" into "\T\x\FSX".
        return ReplaceAll(ReplaceAll(text, L"{rootWithoutDrive}", folder_.Path().substr(2)), L"{root}", folder_.Path());
    }

    // Writes the case's values, looks the simulator up and puts the registry back.
    std::optional<std::wstring> Lookup(const Case& c) const {
        // Lives until Lookup returns, so the case's values exist only while FindInstalledSimulator
        // runs.
        fixtures::RegistryChanges written;
        for (const Recorded& recorded : c.recorded) {
            const Location location = LocationOf(recorded.place);
            ScopedRegistryValue& value = written.Value(location.root, location.view, recorded.key, recorded.name);
            if (recorded.type == REG_DWORD) {
                // The four little-endian bytes of the DWORD 1; any value that is not text must be
                // rejected.
                value.Set(REG_DWORD, {1, 0, 0, 0});
            } else {
                value.SetText(recorded.type, Expand(recorded.data), recorded.extraNuls);
            }
        }
        // Evaluated before `written` goes out of scope, so the lookup sees every recorded value.
        return FindInstalledSimulator(c.simulator);
    }

    void Check(const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // An empty `expected` means no folder may be found, matching ResultText's "(nothing)".
            const std::wstring expected = c.expected.empty() ? L"(nothing)" : Expand(c.expected);
            EXPECT_EQ(ResultText(Lookup(c)), expected);
        }
    }

    // Declared before hidden_, so it is destroyed after the registry values are dealt with.
    fixtures::TempFolder folder_;

private:
    fixtures::RegistryChanges hidden_;
    std::wstring previousFolder_;
};

// Short names that keep the case tables to one line per case where possible.
constexpr Simulator FS2004 = Simulator::FS2004;
constexpr Simulator FSX = Simulator::FSX;
constexpr Place M32 = Place::Machine32;
constexpr Place M64 = Place::Machine64;
constexpr Place User = Place::User;

// Every record here either names no folder that fits or is a value the lookup must not read as a
// path.
TEST_F(InstalledSimulatorTest, NothingWhenNoRecordedFolderFits) {
    Check({
        {"nothing recorded, FSX", FSX, {}, L""},
        {"nothing recorded, FS2004", FS2004, {}, L""},
        {"a folder that is missing", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\Missing"}}, L""},
        {"a folder without Aircraft", FS2004, {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\Bare"}}, L""},
        {"a folder without SimObjects\\Airplanes", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\Bare\\"}}, L""},
        {"Aircraft is a file", FS2004, {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\Flat"}}, L""},
        {"SimObjects\\Airplanes is a file", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\Flat"}}, L""},
        {"an empty value", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L""}}, L""},
        {"a path relative to the current folder", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"FSX"}}, L""},
        {"a path without its drive", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{rootWithoutDrive}\\FSX"}}, L""},
        {"a REG_SZ value is not expanded",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"%WINGDOCK_SIMULATORS%\\FSX"}},
         L""},
        {"a value of another type", FSX, {{M32, kFsxKey, L"SetupPath", REG_DWORD, L""}}, L""},
    });
}

// A found folder comes back as a full path with trailing separators removed, doubled and forward
// separators reduced to one backslash, REG_EXPAND_SZ values expanded and trailing NULs dropped.
TEST_F(InstalledSimulatorTest, FindsTheRecordedFolderAsAFullPath) {
    Check({
        {"FSX, no trailing backslash", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}}, L"{root}\\FSX"},
        {"FSX, trailing backslash", FSX, {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX\\"}}, L"{root}\\FSX"},
        {"FS2004, no trailing backslash",
         FS2004,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"}},
         L"{root}\\FS9"},
        {"FS2004, trailing backslash",
         FS2004,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9\\"}},
         L"{root}\\FS9"},
        {"doubled and forward separators",
         FS2004,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\\\FS9 Copy/"}},
         L"{root}\\FS9 Copy"},
        {"FSX, REG_EXPAND_SZ",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_EXPAND_SZ, L"%WINGDOCK_SIMULATORS%\\FSX"}},
         L"{root}\\FSX"},
        {"FS2004, REG_EXPAND_SZ",
         FS2004,
         {{M64, kFs2004Key, L"EXE Path", REG_EXPAND_SZ, L"%WINGDOCK_SIMULATORS%\\FS9\\"}},
         L"{root}\\FS9"},
        // Some setups store NULs after the text.
        {"stray NULs after the text",
         FSX,
         {{User, kSteamKey, L"AppPath", REG_SZ, L"{root}\\FSX-SE\\", 3}},
         L"{root}\\FSX-SE"},
    });
}

// A single record in any one view, hive or edition key is enough to find the simulator.
TEST_F(InstalledSimulatorTest, ReadsEveryViewAndEdition) {
    Check({
        {"FSX, only the 64-bit view", FSX, {{M64, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}}, L"{root}\\FSX"},
        {"FS2004, only the 64-bit view",
         FS2004,
         {{M64, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"}},
         L"{root}\\FS9"},
        {"FSX, only HKCU", FSX, {{User, kFsxKey, L"AppPath", REG_SZ, L"{root}\\FSX\\"}}, L"{root}\\FSX"},
        {"FSX Steam edition, only HKCU",
         FSX,
         {{User, kSteamKey, L"AppPath", REG_SZ, L"{root}\\FSX-SE"}},
         L"{root}\\FSX-SE"},
        {"FS2004, only HKCU", FS2004, {{User, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"}}, L"{root}\\FS9"},
        {"FSX Steam edition, Dovetail Games key, 32-bit view",
         FSX,
         {{M32, kDovetailKey, L"Install_Path", REG_SZ, L"{root}\\FSX-SE\\"}},
         L"{root}\\FSX-SE"},
        {"FSX Steam edition, Dovetail Games key, 64-bit view",
         FSX,
         {{M64, kDovetailKey, L"Install_Path", REG_SZ, L"{root}\\FSX-SE"}},
         L"{root}\\FSX-SE"},
    });
}

// The cases expect HKLM's 32-bit view, then its 64-bit view, then HKCU. Within a place the boxed
// FSX key comes before the Steam and Dovetail keys. A record that does not fit is passed over for
// the next one.
TEST_F(InstalledSimulatorTest, PrefersInOrderAndPassesOverWhatDoesNotFit) {
    Check({
        {"32-bit view before 64-bit view",
         FSX,
         {{M64, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX-SE"},
          {M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
        {"32-bit view before 64-bit view, the other way round",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX-SE"},
          {M64, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX-SE"},
        {"FS2004, 32-bit view before 64-bit view",
         FS2004,
         {{M64, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"},
          {M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9 Copy"}},
         L"{root}\\FS9 Copy"},
        {"HKLM before HKCU",
         FSX,
         {{User, kFsxKey, L"AppPath", REG_SZ, L"{root}\\FSX"}, {M64, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX-SE"}},
         L"{root}\\FSX-SE"},
        {"boxed FSX before the Steam edition in HKLM",
         FSX,
         {{M32, kDovetailKey, L"Install_Path", REG_SZ, L"{root}\\FSX-SE"},
          {M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
        {"boxed FSX before the Steam edition in HKCU",
         FSX,
         {{User, kSteamKey, L"AppPath", REG_SZ, L"{root}\\FSX-SE"},
          {User, kFsxKey, L"AppPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
        {"a missing folder in the 32-bit view, then the 64-bit view",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\Missing"},
          {M64, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
        {"boxed FSX's folder without aircraft, then the Steam edition",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\Bare"},
          {M32, kDovetailKey, L"Install_Path", REG_SZ, L"{root}\\FSX-SE"}},
         L"{root}\\FSX-SE"},
        {"a value of another type, then HKCU",
         FSX,
         {{M32, kFsxKey, L"SetupPath", REG_DWORD, L""}, {User, kFsxKey, L"AppPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
        {"FS2004, a relative path, then HKCU",
         FS2004,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"FS9"}, {User, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9 Copy"}},
         L"{root}\\FS9 Copy"},
    });
}

// FS2004 is read only from its own key. A folder counts only if it has the looked-up simulator's
// own aircraft folder, so FSX's root under FS2004's key is rejected.
TEST_F(InstalledSimulatorTest, KeepsTheSimulatorsApart) {
    Check({
        {"FS2004's folder in FSX's key, looked up for FS2004",
         FS2004,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FS9"}, {User, kSteamKey, L"AppPath", REG_SZ, L"{root}\\FS9"}},
         L""},
        {"FSX's folder in FS2004's key, looked up for FSX",
         FSX,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FSX"}},
         L""},
        {"FSX's folder in FS2004's key, looked up for FS2004",
         FS2004,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FSX"}},
         L""},
        {"both recorded, FS2004",
         FS2004,
         {{M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}, {M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"}},
         L"{root}\\FS9"},
        {"both recorded, FSX",
         FSX,
         {{M32, kFs2004Key, L"EXE Path", REG_SZ, L"{root}\\FS9"}, {M32, kFsxKey, L"SetupPath", REG_SZ, L"{root}\\FSX"}},
         L"{root}\\FSX"},
    });
}

TEST_F(InstalledSimulatorTest, LooksUpWithoutWritingTheRegistry) {
    // The Dovetail Games parent key is checked too, so creating it on the way to its subkey would
    // also be caught.
    const std::wstring keys[] = {kFs2004Key, kFsxKey, kSteamKey, kDovetailKey, L"Software\\Dovetail Games"};
    std::vector<std::pair<Place, std::wstring>> absent;
    for (const Place place : kAllPlaces) {
        for (const std::wstring& key : keys) {
            const Location location = LocationOf(place);
            if (!fixtures::RegistryKeyExists(location.root, location.view, key)) {
                absent.emplace_back(place, key);
            }
        }
    }
    // With every key already present there would be nothing to watch, and the test would prove
    // nothing.
    ASSERT_FALSE(absent.empty()) << "the test prefix records every simulator key already";

    // With every tested value hidden, both lookups must fail; they still open or probe each key.
    EXPECT_FALSE(FindInstalledSimulator(Simulator::FSX).has_value());
    EXPECT_FALSE(FindInstalledSimulator(Simulator::FS2004).has_value());

    // A key that was absent before the lookups must still be absent, so reading never creates
    // keys.
    for (const auto& [place, key] : absent) {
        const Location location = LocationOf(place);
        EXPECT_FALSE(fixtures::RegistryKeyExists(location.root, location.view, key)) << key;
    }
}

}  // namespace
}  // namespace wingdock
