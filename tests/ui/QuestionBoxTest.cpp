// The question box a window makes before it is needed: asked through AskYesNo and
// AskYesNoCancel over the real FSX window, it shows the words whole, keeps the owner
// disabled while it asks, answers to the keys as a question message box does, and leaves
// a new hidden box for the next question.
#include "InstallWindowTestSupport.h"

#include "support/DialogBoxes.h"
#include "support/RealInput.h"
#include "support/UnixPrograms.h"
#include "ui/toolkit/QuestionBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

using namespace test;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// `child`'s rectangle in its parent's client area.
RECT PlaceOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The hidden question boxes `owner` has (one is made for the next question once one is answered).
int HiddenBoxesOf(HWND owner) {
    int found = 0;
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Wingdock"); box != nullptr;
         box = FindWindowExW(nullptr, box, L"#32770", L"Wingdock")) {
        found += GetWindow(box, GW_OWNER) == owner && !IsWindowVisible(box) ? 1 : 0;
    }
    return found;
}

// What the box showed while it asked.
struct Seen {
    std::wstring words;
    bool cancelShown = false;
    bool ownerDisabled = false;
    bool inFront = false;
    bool wordsWhole = false;  // the words' control is as tall as the words wrapped at its width
    bool laidOut = false;     // icon, words and buttons inside the box, the buttons below the words
    bool onScreen = false;    // the box inside its monitor's work area
};

// On a thread of its own: waits for the box, notes what it shows, presses `keys` with the
// real keyboard and waits for the box to go.
class BoxDriver {
public:
    explicit BoxDriver(std::vector<WORD> keys, HWND owner)
        : thread_([this, keys = std::move(keys), owner] {
              HWND box = nullptr;
              found_ = fixtures::WaitFor([&] { return (box = VisibleDialog(L"Wingdock")) != nullptr; });
              if (!found_) {
                  return;
              }
              Look(box, owner);
              for (const WORD key : keys) {
                  if (key == VK_F4) {
                      PressAltKey(VK_F4);
                  } else {
                      PressKey(key);
                  }
              }
              closed_ = fixtures::WaitFor([&] { return !IsWindow(box); });
              if (!closed_) {
                  PostMessageW(box, WM_COMMAND, IDNO, 0);  // so the test fails instead of hanging
              }
          }) {}
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;

    // Waits for the driver; false when the box never showed or never went.
    bool Finished() {
        thread_.join();
        return found_ && closed_;
    }
    const Seen& Saw() const { return seen_; }

private:
    void Look(HWND box, HWND owner) {
        fixtures::WaitFor([&] { return GetForegroundWindow() == box; });
        seen_.inFront = GetForegroundWindow() == box;
        const HWND words = GetDlgItem(box, 0xFFFF);
        seen_.words = TextOf(words);
        seen_.cancelShown = IsWindowVisible(GetDlgItem(box, IDCANCEL)) != FALSE;
        seen_.ownerDisabled = IsWindowEnabled(owner) == FALSE;

        const RECT wordsPlace = PlaceOf(words);
        RECT wrapped{0, 0, wordsPlace.right - wordsPlace.left, 0};
        const HDC dc = GetDC(words);
        const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(words, WM_GETFONT, 0, 0)));
        DrawTextW(dc, seen_.words.c_str(), -1, &wrapped,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
        SelectObject(dc, before);
        ReleaseDC(words, dc);
        seen_.wordsWhole = wrapped.bottom <= wordsPlace.bottom - wordsPlace.top && wrapped.right > 0;

        RECT client{};
        GetClientRect(box, &client);
        bool laidOut = Inside(wordsPlace, client) && Inside(PlaceOf(GetDlgItem(box, 20)), client);
        for (const int id : {IDYES, IDNO, IDCANCEL}) {
            const HWND button = GetDlgItem(box, id);
            if (IsWindowVisible(button)) {
                const RECT place = PlaceOf(button);
                laidOut = laidOut && Inside(place, client) && place.top >= wordsPlace.bottom;
            }
        }
        seen_.laidOut = laidOut;

        RECT frame{};
        GetWindowRect(box, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
        seen_.onScreen = Inside(frame, monitor.rcWork);
    }

    Seen seen_;
    std::atomic<bool> found_{false};
    std::atomic<bool> closed_{false};
    std::jthread thread_;  // last: it starts at once and uses everything above
};

std::wstring LongQuestion() {
    std::wstring text = L"Install this package into FSX?\n";
    for (int i = 1; i <= 12; ++i) {
        text += L"\nAdded to the aircraft Comet " + std::to_wstring(i) +
                L": its panel, sound and texture folders, with the gauges its panel names and the effects it uses.";
    }
    return text;
}

using QuestionBoxTest = InstallWindowFixture;

TEST_F(QuestionBoxTest, ItAsksWithTheWholeWordsAndAnswersToTheKeysAsAQuestionMessageBoxDoes) {
    struct Case {
        const char* what;
        QuestionButtons buttons;
        std::wstring words;
        std::vector<WORD> keys;
        Answer answer;
    };
    const Case cases[] = {
        {"Enter takes the preselected No",
         QuestionButtons::YesNo,
         L"Install this package into FSX?",
         {VK_RETURN},
         Answer::No},
        {"Y says Yes", QuestionButtons::YesNo, L"Install this package into FSX?", {'Y'}, Answer::Yes},
        {"N says No, after many lines", QuestionButtons::YesNo, LongQuestion(), {'N'}, Answer::No},
        {"Escape does nothing without Cancel; Y then says Yes",
         QuestionButtons::YesNo,
         L"Remove it?",
         {VK_ESCAPE, 'Y'},
         Answer::Yes},
        {"Tab moves to Yes and Enter takes it",
         QuestionButtons::YesNo,
         L"Stop the install?",
         {VK_TAB, VK_RETURN},
         Answer::Yes},
        {"with Cancel, Enter takes the preselected Yes",
         QuestionButtons::YesNoCancel,
         L"The package or the aircraft?",
         {VK_RETURN},
         Answer::Yes},
        {"with Cancel, N says No", QuestionButtons::YesNoCancel, L"The package or the aircraft?", {'N'}, Answer::No},
        {"with Cancel, Escape cancels", QuestionButtons::YesNoCancel, LongQuestion(), {VK_ESCAPE}, Answer::Cancel},
        {"with Cancel, Alt+F4 cancels",
         QuestionButtons::YesNoCancel,
         L"The package or the aircraft?",
         {VK_F4},
         Answer::Cancel},
    };
    const HWND owner = Show(WindowKind::FSX).Handle();
    ASSERT_EQ(HiddenBoxesOf(owner), 1) << "the window makes its question box when it opens";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxDriver driver(c.keys, owner);
        const Answer answer = c.buttons == QuestionButtons::YesNo
                                  ? (AskYesNo(owner, c.words) ? Answer::Yes : Answer::No)
                                  : AskYesNoCancel(owner, c.words);
        ASSERT_TRUE(driver.Finished()) << "the box showed and the keys closed it";
        const Seen& seen = driver.Saw();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.words, c.words);
        EXPECT_EQ(seen.cancelShown, c.buttons == QuestionButtons::YesNoCancel);
        EXPECT_TRUE(seen.ownerDisabled) << "the owner takes no input while the box asks";
        EXPECT_TRUE(seen.inFront);
        EXPECT_TRUE(seen.wordsWhole) << "the words fit their control";
        EXPECT_TRUE(seen.laidOut);
        EXPECT_TRUE(seen.onScreen);
        EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner takes input again once answered";
        EXPECT_EQ(HiddenBoxesOf(owner), 1) << "a box stands ready for the next question";
    }
    CloseProgramWindows();
}

TEST_F(QuestionBoxTest, AnOwnerAlreadyDisabledByAnotherBoxStaysDisabledAfterTheAnswer) {
    const HWND owner = Show(WindowKind::FSX).Handle();
    EnableWindow(owner, FALSE);  // as a dialog of its own holds it while that dialog is open
    BoxDriver driver({'Y'}, owner);
    EXPECT_TRUE(AskYesNo(owner, L"Remove it?"));
    ASSERT_TRUE(driver.Finished());
    EXPECT_FALSE(IsWindowEnabled(owner));
    EnableWindow(owner, TRUE);
    CloseProgramWindows();
}

TEST_F(QuestionBoxTest, AWindowWithoutOneAsksInAMessageBox) {
    // No window of the program's: AskInQuestionBox has nothing to ask in, and says so at once.
    const HWND plain =
        CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(AskInQuestionBox(plain, L"Install it?", QuestionButtons::YesNo).has_value());
    EXPECT_FALSE(AskInQuestionBox(nullptr, L"Install it?", QuestionButtons::YesNo).has_value());
    DestroyWindow(plain);
}

}  // namespace
}  // namespace wingdock
