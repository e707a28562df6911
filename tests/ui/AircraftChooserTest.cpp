// The dialog that asks which aircraft a livery paints: the filter box narrows the list as
// the user types, Enter takes the highlighted aircraft and Escape installs nothing.
#include "InstallWindowTestSupport.h"

#include "engine/aircraft/SimulatorAircraft.h"
#include "resources/ResourceIds.h"
#include "support/DialogBoxes.h"
#include "support/RealInput.h"
#include "support/UnixPrograms.h"
#include "ui/AircraftChooser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

// The title VisibleDialog looks for when the driver thread searches for the chooser.
constexpr const wchar_t* kCaption = L"Which aircraft does this livery paint?";

// Gives the aircraft one variation per title, in the order given, and a folder under
// SimObjects\Airplanes named after the aircraft.
InstalledAircraft Aircraft(const std::wstring& name, std::vector<std::wstring> titles) {
    InstalledAircraft aircraft;
    aircraft.name = name;
    aircraft.folder = L"SimObjects\\Airplanes\\" + name;
    for (std::wstring& title : titles) {
        Variation variation;
        variation.title = std::move(title);
        aircraft.variations.push_back(std::move(variation));
    }
    return aircraft;
}

// Dan-Air is in two aircraft and KLM only in the DC-3, so filters can keep all, two, one or none
// of them.
const std::vector<InstalledAircraft> kInstalled = {
    Aircraft(L"Comet 4", {L"DH Comet 4 BOAC", L"DH Comet 4 Dan-Air"}),
    Aircraft(L"Cub", {L"Piper Cub"}),
    Aircraft(L"DC-3", {L"Douglas DC-3 Dan-Air", L"Douglas DC-3 KLM"}),
};

// Pointers into kInstalled, which lives for the whole program, so they stay valid after this
// returns; their order is the order the expected lists use.
std::vector<const InstalledAircraft*> Candidates() {
    std::vector<const InstalledAircraft*> candidates;
    for (const InstalledAircraft& aircraft : kInstalled) {
        candidates.push_back(&aircraft);
    }
    return candidates;
}

// Each filter word, whatever its case and however it is spaced, must appear in the aircraft's
// choice line: "  DAN  klm " drops the Comet 4, whose titles hold Dan-Air but no KLM, while
// "airplanes\\cub" is found in the folder part of the Cub's line.
TEST(AircraftChooser, TheFilterKeepsTheAircraftWhoseLineHoldsEveryWord) {
    struct Case {
        std::wstring filter;
        std::vector<std::wstring> kept;  // by name
    };
    const Case cases[] = {
        {L"", {L"Comet 4", L"Cub", L"DC-3"}},
        {L"dan-air", {L"Comet 4", L"DC-3"}},
        {L"  DAN  klm ", {L"DC-3"}},
        {L"airplanes\\cub", {L"Cub"}},
        {L"concorde", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> kept;
        for (const InstalledAircraft* aircraft : FilterAircraft(Candidates(), c.filter)) {
            kept.push_back(aircraft->name);
        }
        // The filter is narrowed character by character only for the failure message; these
        // filters are plain ASCII.
        EXPECT_EQ(kept, c.kept) << "filter \"" << std::string(c.filter.begin(), c.filter.end()) << "\"";
    }
    // The choice line is the variation titles joined by ", " with the folder in brackets after
    // them, the text the filter words are matched against.
    EXPECT_EQ(AircraftChoiceLine(kInstalled[0]),
              L"DH Comet 4 BOAC, DH Comet 4 Dan-Air (SimObjects\\Airplanes\\Comet 4)");
}

// On a thread of its own: waits for the dialog, types `keys` with the real keyboard, and
// notes what the list showed before the last key.
class ChooserDriver {
public:
    // The thread starts here, so the test builds the driver before the call that shows the dialog
    // and waits for it to close.
    explicit ChooserDriver(std::vector<WORD> keys)
        : thread_([this, keys = std::move(keys)] {
              HWND dialog = nullptr;
              // The assignment inside the condition keeps the dialog's handle once WaitFor sees
              // it.
              found_ = fixtures::WaitFor([&] { return (dialog = VisibleDialog(kCaption)) != nullptr; });
              if (!found_) {
                  return;
              }
              // Real key presses go to the foreground window, so typing before the dialog is in
              // front would send them elsewhere.
              foreground_ = fixtures::WaitFor([&] { return GetForegroundWindow() == dialog; });
              const HWND list = GetDlgItem(dialog, IDC_AIRCRAFT_LIST);
              const HWND filter = GetDlgItem(dialog, IDC_AIRCRAFT_FILTER);
              int typed = 0;
              for (std::size_t i = 0; i < keys.size(); ++i) {
                  // The count is taken just before the last key because that key usually closes
                  // the dialog; for K, L, M, Enter the list holds only the DC-3, so 1.
                  if (i + 1 == keys.size()) {
                      listed_ = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
                  }
                  PressKey(keys[i]);
                  // A letter has reached the filter (and the list was filled again) before the next key.
                  if (keys[i] >= 'A' && keys[i] <= 'Z') {
                      ++typed;
                      typedSeen_ = fixtures::WaitFor([&] { return GetWindowTextLengthW(filter) == typed; });
                  }
              }
              // The keys are all sent by now; the dialog must go away without further input.
              closed_ = fixtures::WaitFor([&] { return !IsWindow(dialog); });
              if (!closed_) {
                  // Posting Cancel ends the dialog so the main thread's call returns and Check's
                  // join can finish.
                  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // so the test fails instead of hanging
              }
          }) {}
    ChooserDriver(const ChooserDriver&) = delete;
    ChooserDriver& operator=(const ChooserDriver&) = delete;

    // Joining first makes the flags hold the thread's final values; listed_ stays -1 if the dialog
    // was never found.
    void Check(int listedBeforeLastKey) {
        thread_.join();
        EXPECT_TRUE(found_) << "the dialog was shown";
        EXPECT_TRUE(foreground_) << "the dialog came to the front for the keys";
        EXPECT_TRUE(typedSeen_) << "the letters reached the filter";
        EXPECT_TRUE(closed_) << "the keys closed it";
        EXPECT_EQ(listed_, listedBeforeLastKey);
    }

private:
    std::atomic<bool> found_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> foreground_{false};
    // Starts true so that a key list without letters passes this check.
    std::atomic<bool> typedSeen_{true};
    std::atomic<int> listed_{-1};
    // Declared last, so the flags above are initialised before the thread that writes them starts.
    std::jthread thread_;
};

using AircraftChooserTest = InstallWindowFixture;

// Shown over the FSX window, as INSTALL shows it.
TEST_F(AircraftChooserTest, TypingNarrowsTheListAndEnterTakesTheHighlightedAircraft) {
    struct Case {
        const char* what;
        std::vector<WORD> keys;
        int listed;  // before the last key
        std::optional<std::wstring> chosen;
    };
    // With DAN, Tab moves to the list and Down to its second line, the DC-3; C matches all three
    // aircraft, so 3 lines before Escape; with QQ the list is empty, Enter leaves the dialog open
    // and Escape closes it.
    const Case cases[] = {
        {"typed KLM, then Enter", {'K', 'L', 'M', VK_RETURN}, 1, L"SimObjects\\Airplanes\\DC-3"},
        {"typed DAN, the second line, then Enter",
         {'D', 'A', 'N', VK_TAB, VK_DOWN, VK_RETURN},
         2,
         L"SimObjects\\Airplanes\\DC-3"},
        {"Escape", {'C', VK_ESCAPE}, 3, std::nullopt},
        {"nothing matches: Enter takes nothing, Escape closes", {'Q', 'Q', VK_RETURN, VK_ESCAPE}, 0, std::nullopt},
    };
    const HWND owner = Show(WindowKind::FSX).Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The driver's thread types into the dialog while ChooseLiveryAircraft waits on it.
        ChooserDriver driver(c.keys);
        const std::optional<std::wstring> chosen = ChooseLiveryAircraft(owner, L"eaa.zip", Candidates());
        driver.Check(c.listed);
        EXPECT_EQ(chosen, c.chosen);
    }
    // Closes the FSX window shown above as the chooser's owner.
    CloseProgramWindows();
}

}  // namespace
}  // namespace wingdock
