// The question box a window makes before it is needed: asked through AskYesNo and
// AskYesNoCancel over the real FSX window, it shows the words whole, keeps the owner
// disabled while it asks, answers to the keys as a question message box does, and leaves
// a new hidden box for the next question. Words too many for the screen scroll, with the
// buttons in sight.
#include "InstallWindowTestSupport.h"

#include "support/DialogBoxes.h"
#include "support/RealInput.h"
#include "support/UnixPrograms.h"
#include "ui/toolkit/QuestionBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

// The id of the box's scrolling area, which holds the words when they are too many for the screen.
constexpr int kScrollingWordsId = 21;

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
    bool wordsWhole = false;      // the words' control is as tall as the words wrapped at its width
    bool laidOut = false;         // icon, words and buttons inside the box, the buttons below the words
    bool onScreen = false;        // the box inside its monitor's work area
    bool scrollingShown = false;  // the scrolling area, for words too many for the screen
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
        seen_.scrollingShown = IsWindowVisible(GetDlgItem(box, kScrollingWordsId)) != FALSE;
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

TEST_F(QuestionBoxTest, AQuestionThatFitsTheScreenShowsItsWordsWithoutTheScrollingArea) {
    const HWND owner = Show(WindowKind::FSX).Handle();
    for (const std::wstring& words : {std::wstring(L"Remove it?"), LongQuestion()}) {
        BoxDriver driver({'N'}, owner);
        EXPECT_FALSE(AskYesNo(owner, words));
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(driver.Saw().words, words);
        EXPECT_TRUE(driver.Saw().wordsWhole);
        EXPECT_FALSE(driver.Saw().scrollingShown);
    }
    CloseProgramWindows();
}

// A question of 300 findings, many times as tall as the screen.
std::wstring TallQuestion() {
    std::wstring text = L"Install this download into FSX? The check found:\n";
    for (int i = 1; i <= 300; ++i) {
        text += L"\nFinding " + std::to_wstring(i) + L": the gauge Comet!Clock is in no Gauges folder.";
    }
    return text;
}

std::wstring WithCrLf(const std::wstring& text) {
    std::wstring lines;
    for (const wchar_t c : text) {
        lines += c == L'\n' ? L"\r\n" : std::wstring(1, c);
    }
    return lines;
}

// Where the scrolling area stands: its first line in view, the lines in view, all its lines.
struct ScrollPlace {
    int first = 0;
    int page = 0;
    int lines = 0;
    int rangeLines = 0;  // the lines the scroll bar's range covers
};

ScrollPlace PlaceOfWords(HWND words) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(words, SB_VERT, &info);
    return ScrollPlace{.first = static_cast<int>(SendMessageW(words, EM_GETFIRSTVISIBLELINE, 0, 0)),
                       .page = static_cast<int>(info.nPage),
                       .lines = static_cast<int>(SendMessageW(words, EM_GETLINECOUNT, 0, 0)),
                       .rangeLines = info.nMax - info.nMin + 1};
}

HWND FocusOf(HWND box) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    return info.hwndFocus;
}

// One step of a user's at the tall question: real input, and where it leaves the words.
enum class Input { Tab, Down, Up, PageDown, PageUp, Home, End, CtrlHome, CtrlEnd, WheelOverButton, WheelOverWords };
enum class Leaves {
    FocusOnWords,   // the keyboard in the words, which have not moved
    FocusOnButton,  // the keyboard on another button, the words unmoved
    OneLineOn,
    OneLineBack,
    APageOn,
    APageBack,
    Moved,  // further down, by whatever the system's wheel lines are
    AtTop,
    AtBottom,  // the last line in view
};

struct Step {
    Input input;
    Leaves leaves;
};

// What the box showed and did at the tall question.
struct TallSeen {
    bool laidOut = false;  // the box inside the work area; the buttons inside the box, below the words
    bool plainWordsHidden = false;
    std::wstring words;          // the scrolling area's words
    bool sameFont = false;       // the words in the buttons' font, the message font
    bool wholeRange = false;     // the scroll range covers every line, more than a screen holds
    bool preselected = false;    // the keyboard on the preselected button, which is the default
    std::vector<int> stepsDone;  // the steps that left the words as they should, by number
};

class TallDriver {
public:
    TallDriver(std::vector<Step> steps, std::vector<WORD> answerKeys, int preselected, HWND owner)
        : thread_([this, steps = std::move(steps), answerKeys = std::move(answerKeys), preselected, owner] {
              HWND box = nullptr;
              found_ = fixtures::WaitFor([&] { return (box = VisibleDialog(L"Wingdock")) != nullptr; }) &&
                       fixtures::WaitFor([&] { return GetForegroundWindow() == box; });
              if (!found_) {
                  return;
              }
              const HWND words = GetDlgItem(box, kScrollingWordsId);
              fixtures::WaitFor([&] { return FocusOf(box) == GetDlgItem(box, preselected); });
              Look(box, words, preselected, owner);
              for (size_t i = 0; i < steps.size(); ++i) {
                  if (Take(box, words, steps[i])) {
                      seen_.stepsDone.push_back(static_cast<int>(i));
                  }
              }
              for (const WORD key : answerKeys) {
                  PressKey(key);
              }
              closed_ = fixtures::WaitFor([&] { return !IsWindow(box); });
              if (!closed_) {
                  PostMessageW(box, WM_COMMAND, IDNO, 0);  // so the test fails instead of hanging
              }
          }) {}
    TallDriver(const TallDriver&) = delete;
    TallDriver& operator=(const TallDriver&) = delete;

    bool Finished() {
        thread_.join();
        return found_ && closed_;
    }
    const TallSeen& Saw() const { return seen_; }

private:
    void Look(HWND box, HWND words, int preselected, HWND owner) {
        RECT frame{};
        GetWindowRect(box, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT client{};
        GetClientRect(box, &client);
        const RECT wordsPlace = PlaceOf(words);
        bool laidOut = Inside(frame, monitor.rcWork) && IsWindowVisible(words) && Inside(wordsPlace, client);
        for (const int id : {IDYES, IDNO}) {
            const HWND button = GetDlgItem(box, id);
            const RECT place = PlaceOf(button);
            laidOut = laidOut && IsWindowVisible(button) && Inside(place, client) && place.top >= wordsPlace.bottom;
        }
        seen_.laidOut = laidOut;
        seen_.plainWordsHidden = !IsWindowVisible(GetDlgItem(box, 0xFFFF));
        seen_.words = TextOf(words);
        seen_.sameFont =
            SendMessageW(words, WM_GETFONT, 0, 0) != 0 &&
            SendMessageW(words, WM_GETFONT, 0, 0) == SendMessageW(GetDlgItem(box, IDYES), WM_GETFONT, 0, 0);
        const ScrollPlace place = PlaceOfWords(words);
        seen_.wholeRange = place.first == 0 && place.lines > 300 && place.rangeLines >= place.lines && place.page > 0 &&
                           place.page < place.lines;
        const HWND button = GetDlgItem(box, preselected);
        seen_.preselected =
            FocusOf(box) == button && (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    }

    // Gives the step's input and waits for the words to be where it should leave them.
    static bool Take(HWND box, HWND words, const Step& step) {
        const ScrollPlace before = PlaceOfWords(words);
        const HWND focusBefore = FocusOf(box);
        auto screenMiddle = [](HWND window) {
            RECT rect{};
            GetWindowRect(window, &rect);
            return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        };
        switch (step.input) {
        case Input::Tab:
            PressKey(VK_TAB);
            break;
        case Input::Down:
            PressKey(VK_DOWN);
            break;
        case Input::Up:
            PressKey(VK_UP);
            break;
        case Input::PageDown:
            PressKey(VK_NEXT);
            break;
        case Input::PageUp:
            PressKey(VK_PRIOR);
            break;
        case Input::Home:
            PressKey(VK_HOME);
            break;
        case Input::End:
            PressKey(VK_END);
            break;
        case Input::CtrlHome:
            PressKeyHolding(VK_CONTROL, VK_HOME);
            break;
        case Input::CtrlEnd:
            PressKeyHolding(VK_CONTROL, VK_END);
            break;
        case Input::WheelOverButton:
            TurnWheelAt(screenMiddle(GetDlgItem(box, IDYES)), -1);
            break;
        case Input::WheelOverWords:
            TurnWheelAt(screenMiddle(words), -1);
            break;
        }
        const std::function<bool(const ScrollPlace&)> reached = [&](const ScrollPlace& now) {
            switch (step.leaves) {
            case Leaves::FocusOnWords:
                return FocusOf(box) == words && now.first == before.first;
            case Leaves::FocusOnButton: {
                const HWND focus = FocusOf(box);
                return focus != focusBefore && GetParent(focus) == box && focus != words && now.first == before.first;
            }
            case Leaves::OneLineOn:
                return now.first == before.first + 1;
            case Leaves::OneLineBack:
                return now.first == before.first - 1;
            case Leaves::APageOn:
                return now.first >= before.first + before.page - 1 && now.first <= before.first + before.page;
            case Leaves::APageBack:
                return now.first <= before.first - before.page + 1 && now.first >= before.first - before.page;
            case Leaves::Moved:
                return now.first > before.first;
            case Leaves::AtTop:
                return now.first == 0;
            case Leaves::AtBottom:
                return now.first > 0 && now.first + now.page >= now.lines;
            }
            return false;
        };
        return fixtures::WaitFor([&] { return reached(PlaceOfWords(words)); }, 5000);
    }

    TallSeen seen_;
    std::atomic<bool> found_{false};
    std::atomic<bool> closed_{false};
    std::jthread thread_;  // last: it starts at once and uses everything above
};

TEST_F(QuestionBoxTest, AQuestionTallerThanTheScreenScrollsWithTheButtonsInSightAndAnswersAsBefore) {
    struct Case {
        const char* what;
        QuestionButtons buttons;
        std::vector<Step> steps;
        std::vector<WORD> answerKeys;
        Answer answer;
    };
    const Case cases[] = {
        {"Tab reaches the words, Ctrl+End and Ctrl+Home go to the end and back; Enter takes No",
         QuestionButtons::YesNo,
         {{Input::Tab, Leaves::FocusOnWords}, {Input::CtrlEnd, Leaves::AtBottom}, {Input::CtrlHome, Leaves::AtTop}},
         {VK_RETURN},
         Answer::No},
        {"Page Down, Down, Up and Page Up scroll the words; Y says Yes from them",
         QuestionButtons::YesNo,
         {{Input::Tab, Leaves::FocusOnWords},
          {Input::PageDown, Leaves::APageOn},
          {Input::Down, Leaves::OneLineOn},
          {Input::Up, Leaves::OneLineBack},
          {Input::PageUp, Leaves::APageBack}},
         {'Y'},
         Answer::Yes},
        {"the wheel scrolls the words with the keyboard on a button; with Cancel, Escape cancels",
         QuestionButtons::YesNoCancel,
         {{Input::WheelOverButton, Leaves::Moved}},
         {VK_ESCAPE},
         Answer::Cancel},
        {"with Cancel, Tab reaches the words after the buttons; End, the wheel and Home; N says No",
         QuestionButtons::YesNoCancel,
         {{Input::Tab, Leaves::FocusOnButton},
          {Input::Tab, Leaves::FocusOnButton},
          {Input::Tab, Leaves::FocusOnWords},
          {Input::End, Leaves::AtBottom},
          {Input::Home, Leaves::AtTop},
          {Input::WheelOverWords, Leaves::Moved}},
         {'N'},
         Answer::No},
    };
    const HWND owner = Show(WindowKind::FSX).Handle();
    const std::wstring question = TallQuestion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int preselected = c.buttons == QuestionButtons::YesNo ? IDNO : IDYES;
        TallDriver driver(c.steps, c.answerKeys, preselected, owner);
        const Answer answer = c.buttons == QuestionButtons::YesNo
                                  ? (AskYesNo(owner, question) ? Answer::Yes : Answer::No)
                                  : AskYesNoCancel(owner, question);
        ASSERT_TRUE(driver.Finished()) << "the box showed and the keys closed it";
        const TallSeen& seen = driver.Saw();
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(seen.laidOut) << "the box inside the work area, the buttons in it below the words";
        EXPECT_TRUE(seen.plainWordsHidden);
        EXPECT_EQ(seen.words, WithCrLf(question));
        EXPECT_TRUE(seen.sameFont);
        EXPECT_TRUE(seen.wholeRange) << "the scroll range covers every line";
        EXPECT_TRUE(seen.preselected) << "the preselected button as with fewer words";
        std::vector<int> expected;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            expected.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(seen.stepsDone, expected) << "the steps that left the words where they should";
        EXPECT_TRUE(IsWindowEnabled(owner));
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
