#include "UiTestSupport.h"

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "support/TempFolder.h"
#include "support/ZipWriter.h"
#include "ui/AddonFolders.h"
#include "ui/toolkit/FolderIcons.h"
#include "ui/toolkit/FolderLines.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace wingdock {
namespace {

using namespace test;

constexpr ControlLayout kLayout[] = {
    {L"DirTest", ControlKind::FolderList, {56, 176, 201, 186}, 0},
};

std::vector<std::wstring> Labels(const std::vector<FolderLine>& entries) {
    std::vector<std::wstring> labels;
    for (const FolderLine& entry : entries) {
        labels.push_back(entry.label);
    }
    return labels;
}

// The lines the list box itself holds.
std::vector<std::wstring> ListedLines(HWND list) {
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        lines.push_back(text);
    }
    return lines;
}

// A tree on drive Y: with the process's current folder at <tree>\FS\SimObjects, and the
// window with one folder list shown.
class FolderListTest : public ::testing::Test {
protected:
    FolderListTest() : simObjects_(tree_.Make(L"FS\\SimObjects")), current_(simObjects_) {
        tree_.Make(L"FS\\SimObjects\\boats");
        tree_.Make(L"FS\\SimObjects\\Airplanes\\Cub");
        tree_.Make(L"FS\\SimObjects\\rotorcraft");
        tree_.Make(L"FS\\Effects");
        const std::wstring hidden = tree_.Make(L"FS\\SimObjects\\.hidden");
        SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    }

    void SetUp() override {
        window_.Show();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List().Handle(); }));
    }

    FolderList& List() const { return window_.ControlNamed<FolderList>(L"DirTest"); }

    // The middle of a line, scrolled into view first as a user would.
    POINT ScreenMiddleOfLine(int index) const {
        RECT client{};
        GetClientRect(List().Handle(), &client);
        RECT item{};
        SendMessageW(List().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        if (item.top < 0 || item.bottom > client.bottom) {
            SendMessageW(List().Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        }
        SendMessageW(List().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return ClientToScreenPoint(List().Handle(), POINT{item.left + 40, (item.top + item.bottom) / 2});
    }

    int IndexOf(const std::wstring& label) const {
        const auto& entries = List().Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].label == label) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    fixtures::TempFolder tree_{L"Y:\\"};
    std::wstring simObjects_;
    CurrentFolderScope current_;
    std::vector<std::wstring> changes_;
    TestWindow window_{kLayout, [this](TestWindow& self) {
                           auto& list = self.ControlNamed<FolderList>(L"DirTest");
                           list.OnChange([this, &list] { changes_.push_back(list.Path()); });
                       }};
};

TEST_F(FolderListTest, StartsAtTheCurrentFolderShowingTheChainAndTheSubfoldersIndented) {
    EXPECT_EQ(List().Path(), simObjects_);
    const std::vector<std::wstring> chain = path::FolderChain(simObjects_);
    const auto& entries = List().Entries();
    ASSERT_EQ(entries.size(), chain.size() + 3) << "three visible subfolders; the hidden one is left out";
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(entries[i].path, chain[i]);
        EXPECT_EQ(entries[i].depth, static_cast<int>(i));
        EXPECT_TRUE(entries[i].open);
    }
    EXPECT_EQ(entries.front().label, L"Y:\\");
    const std::vector<std::wstring> labels = Labels(entries);
    const std::vector<std::wstring> subfolders(labels.end() - 3, labels.end());
    EXPECT_EQ(subfolders, (std::vector<std::wstring>{L"Airplanes", L"boats", L"rotorcraft"}));
    for (size_t i = chain.size(); i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].depth, static_cast<int>(chain.size()));
        EXPECT_FALSE(entries[i].open);
    }
    EXPECT_EQ(ListedLines(List().Handle()), Labels(entries));
    EXPECT_EQ(List().Highlighted(), static_cast<int>(chain.size()) - 1) << "the open folder is highlighted";
    EXPECT_TRUE(changes_.empty());
}

TEST_F(FolderListTest, PaintsEachLinesFolderPictureAtItsDepth) {
    HWND list = List().Handle();
    const Pixels painted = PrintClient(list);
    const auto& entries = List().Entries();
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int visible = std::min<int>(static_cast<int>(entries.size()), painted.Height() / height);
    ASSERT_GE(visible, 5);
    auto isFolderYellow = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 150 && GetBValue(c) < 170; };
    for (int i = 0; i < visible; ++i) {
        const int middle = i * height + height / 2 + 2;
        const int iconLeft = FolderList::IndentFor(entries[static_cast<size_t>(i)].depth);
        // Inside the folder picture: yellow. Just left of it: the list's background.
        EXPECT_TRUE(isFolderYellow(painted.At(iconLeft + 6, middle)))
            << "line " << i << " at x " << iconLeft + 6 << ": " << ColourText(painted.At(iconLeft + 6, middle));
        if (iconLeft > 2) {
            EXPECT_EQ(painted.At(iconLeft - 2, middle), GetSysColor(COLOR_WINDOW)) << "line " << i;
        }
    }
    EXPECT_LT(FolderList::IndentFor(0), FolderList::IndentFor(1));
}

TEST_F(FolderListTest, ASingleClickOnlyHighlights) {
    const int boats = IndexOf(L"boats");
    ClickAt(ScreenMiddleOfLine(boats));
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == boats; }));
    EXPECT_EQ(List().Path(), simObjects_);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(FolderListTest, ADoubleClickOpensTheLineAndHighlightsTheNewOpenFolder) {
    DoubleClickAt(ScreenMiddleOfLine(IndexOf(L"Airplanes")));
    const std::wstring airplanes = path::Join(simObjects_, L"Airplanes");
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == airplanes; }));
    EXPECT_EQ(changes_, std::vector<std::wstring>{airplanes});
    EXPECT_EQ(List().Entries().back().label, L"Cub");
    const int open = IndexOf(L"Airplanes");
    EXPECT_TRUE(List().Entries()[static_cast<size_t>(open)].open);
    EXPECT_EQ(List().Highlighted(), open);

    // A double-click on the empty space below the last line opens nothing.
    RECT last{};
    SendMessageW(List().Handle(), LB_GETITEMRECT, List().Entries().size() - 1, reinterpret_cast<LPARAM>(&last));
    RECT client{};
    GetClientRect(List().Handle(), &client);
    ASSERT_LT(last.bottom + 10, client.bottom);
    DoubleClickAt(ClientToScreenPoint(List().Handle(), POINT{40, last.bottom + 8}));
    ClickAt(ScreenMiddleOfLine(IndexOf(L"Cub")));  // once this is highlighted, the double-click was handled
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == IndexOf(L"Cub"); }));
    EXPECT_EQ(List().Path(), airplanes);
    EXPECT_EQ(changes_.size(), 1u);

    // Up the chain: a double-click on the drive root opens the root.
    DoubleClickAt(ScreenMiddleOfLine(0));
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == L"Y:\\"; }));
    EXPECT_EQ(changes_.size(), 2u);
    EXPECT_EQ(List().Highlighted(), 0);
    EXPECT_NE(IndexOf(path::FolderChain(tree_.Path())[1].substr(3)), -1) << "the root's subfolders are listed";
}

TEST_F(FolderListTest, KeyboardUpAndDownMoveTheHighlightAndEnterOpens) {
    const int open = List().Highlighted();
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == open + 1; }));
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == open + 2; }));
    PressKey(VK_UP);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == open + 1; }));
    EXPECT_EQ(List().Path(), simObjects_) << "moving the highlight opens nothing";
    EXPECT_TRUE(changes_.empty());

    PressKey(VK_RETURN);
    const std::wstring airplanes = path::Join(simObjects_, L"Airplanes");
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == airplanes; }));
    EXPECT_EQ(changes_, std::vector<std::wstring>{airplanes});
    EXPECT_EQ(List().Highlighted(), IndexOf(L"Airplanes"));
    EXPECT_TRUE(IsWindow(window_.Handle())) << "Enter opened the folder and did nothing else";

    // Up to the parent and open it with Enter.
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == simObjects_; }));
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(FolderListTest, AssignedPathsAreOpenedAndReportedInTheirPlainForm) {
    struct Case {
        std::wstring assigned;
        std::wstring expected;
    };
    const std::wstring fs = path::Join(tree_.Path(), L"FS");
    const Case cases[] = {
        {L"Y:\\", L"Y:\\"},         {fs + L"\\", fs}, {fs + L"\\SimObjects\\..\\Effects", fs + L"\\Effects"},
        {L"y:" + fs.substr(2), fs},  // the drive letter comes back in capitals
        {L"..\\..", tree_.Path()},   // relative to the process's current folder
    };
    size_t expectedChanges = 0;
    for (const Case& c : cases) {
        List().SetPath(c.assigned);
        EXPECT_EQ(List().Path(), c.expected) << c.assigned;
        EXPECT_EQ(changes_.size(), ++expectedChanges) << c.assigned;
        EXPECT_EQ(changes_.back(), c.expected);
        EXPECT_EQ(List().Highlighted(), static_cast<int>(path::FolderChain(c.expected).size()) - 1);
        EXPECT_EQ(ListedLines(List().Handle()), Labels(List().Entries()));
    }
    // Assigning the folder that is open already re-reads it but reports no change.
    tree_.Make(L"FS\\New");
    List().SetPath(fs);
    List().SetPath(fs);
    EXPECT_EQ(changes_.size(), expectedChanges + 1);
    EXPECT_NE(IndexOf(L"New"), -1);
}

TEST_F(FolderListTest, AssigningADriveTextOpensThatDrivesCurrentFolder) {
    std::vector<std::wstring> failures;
    // Read on the list's thread: the list shows the drive's folder once the read has ended.
    const auto openDrive = [&](const wchar_t* text) {
        EXPECT_TRUE(List().SetDrive(text, [&failures](const SystemError& error) { failures.push_back(error.Message()); }));
        EXPECT_TRUE(PumpUntil([&] { return !List().Reading(); })) << ToUtf8(text);
    };
    {
        // The process's current folder is on another drive: Y:'s current folder is its root.
        CurrentFolderScope elsewhere(L"C:\\");
        openDrive(L"y: [TESTDRIVE]");
        EXPECT_EQ(List().Path(), L"Y:\\");
        EXPECT_EQ(changes_, std::vector<std::wstring>{L"Y:\\"});
        openDrive(L"c:");
        EXPECT_EQ(List().Path(), L"C:\\");
    }
    // The current folder is on Y: again, so that is Y:'s current folder.
    openDrive(L"y:");
    EXPECT_EQ(List().Path(), simObjects_);
    EXPECT_EQ(changes_.size(), 3u);
    EXPECT_TRUE(failures.empty()) << ToUtf8(failures.front());
}

TEST_F(FolderListTest, AFolderThatCannotBeOpenedThrowsAndChangesNothing) {
    const std::wstring file = path::Join(tree_.Path(), L"plain.txt");
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    struct Case {
        std::wstring path;
        std::vector<unsigned long> codes;
    };
    const Case cases[] = {
        {path::Join(tree_.Path(), L"missing"), {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND}},
        {path::Join(tree_.Path(), L"missing\\deeper"), {ERROR_PATH_NOT_FOUND}},
        {file, {ERROR_DIRECTORY}},
    };
    const auto before = List().Entries();
    for (const Case& c : cases) {
        try {
            List().SetPath(c.path);
            ADD_FAILURE() << "no error for case " << (&c - cases);
        } catch (const SystemError& error) {
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), error.Code()), c.codes.end()) << error.Code();
            EXPECT_EQ(error.Paths(), std::vector<std::wstring>{c.path});
            EXPECT_FALSE(error.Reason().empty());
        }
    }
    EXPECT_THROW(List().SetDrive(L"nonsense", {}), SystemError);
    EXPECT_EQ(List().Path(), simObjects_);
    EXPECT_EQ(List().Entries(), before);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(FolderListTest, LongPathsAndNonAsciiNamesWork) {
    // Well past 260 characters, with names from several scripts.
    std::wstring relative = L"Ünïcødé Fløder\\飛行機\\";
    while (relative.size() < 300) {
        relative += L"a folder with a rather long name ";
        relative += std::to_wstring(relative.size()) + L"\\";
    }
    relative += L"Ελληνικά";
    const std::wstring deep = tree_.Make(relative);
    tree_.Make(relative + L"\\Кириллица");
    ASSERT_GT(deep.size(), 300u);

    List().SetPath(deep);
    EXPECT_EQ(List().Path(), deep);
    EXPECT_EQ(List().Entries().back().label, L"Кириллица");
    EXPECT_EQ(changes_, std::vector<std::wstring>{deep});
    EXPECT_EQ(List().Entries()[path::FolderChain(deep).size() - 1].label, L"Ελληνικά");

    DoubleClickAt(ScreenMiddleOfLine(static_cast<int>(List().Entries().size()) - 1));
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == deep + L"\\Кириллица"; }));

    List().SetPath(path::Join(tree_.Path(), L"Ünïcødé Fløder"));
    EXPECT_EQ(List().Entries().back().label, L"飛行機");
}

TEST_F(FolderListTest, AFolderGoneSinceTheListShowedItIsReportedAndTheListStays) {
    CaughtWarnings warnings;
    CaughtFatalErrors fatalErrors;
    const std::wstring boats = path::Join(simObjects_, L"boats");
    ASSERT_TRUE(RemoveDirectoryW(boats.c_str()));
    const auto before = List().Entries();
    // Every way of opening a line: a double-click, and the highlight with Enter.
    const std::function<void()> ways[] = {
        [&] { DoubleClickAt(ScreenMiddleOfLine(IndexOf(L"boats"))); },
        [&] {
            ClickAt(ScreenMiddleOfLine(IndexOf(L"boats")));
            ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == IndexOf(L"boats"); }));
            PressKey(VK_RETURN);
        },
    };
    for (size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE("way " + std::to_string(way));
        ways[way]();
        ASSERT_TRUE(PumpUntil([&] { return warnings.Warnings().size() == way + 1; }));
        const std::wstring& text = warnings.Warnings().back().text;
        EXPECT_NE(text.find(L"\"" + boats + L"\""), std::wstring::npos) << ToUtf8(text);
        const bool givesReason = text.find(SystemReason(ERROR_FILE_NOT_FOUND)) != std::wstring::npos ||
                                 text.find(SystemReason(ERROR_PATH_NOT_FOUND)) != std::wstring::npos;
        EXPECT_TRUE(givesReason) << "the system's reason: " << ToUtf8(text);
        EXPECT_EQ(warnings.Warnings().back().owner, window_.Handle());
        EXPECT_EQ(List().Path(), simObjects_);
        EXPECT_EQ(List().Entries(), before);
        EXPECT_TRUE(changes_.empty());
    }
    EXPECT_TRUE(fatalErrors.Reports().empty()) << "the program keeps running";
}

// A folder source that holds the reading of one path until the test lets it go, as a slow
// drive or a large archive would, and then reads it through the real source. It notes every
// path it is asked for. The waiting ends by itself after a while, so a list that read on its
// window's thread would fail the test rather than hang it.
class HeldSource {
public:
    HeldSource(FolderSource real, std::wstring held) : state_(std::make_shared<State>()) {
        state_->real = std::move(real);
        state_->held = std::move(held);
    }
    ~HeldSource() { Release(); }
    HeldSource(const HeldSource&) = delete;
    HeldSource& operator=(const HeldSource&) = delete;

    FolderSource Source() const {
        return {[state = state_](const std::wstring& path) {
                    std::unique_lock lock(state->mutex);
                    state->asked.push_back(path);
                    if (path::SameIgnoringCase(path, state->held)) {
                        state->holding = true;
                        state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->released; });
                    }
                    lock.unlock();
                    return state->real.list(path);
                },
                state_->real.isArchive};
    }
    // True once the held path's read has begun.
    bool Holding() const {
        const std::lock_guard lock(state_->mutex);
        return state_->holding;
    }
    std::vector<std::wstring> Asked() const {
        const std::lock_guard lock(state_->mutex);
        return state_->asked;
    }
    void Release() {
        {
            const std::lock_guard lock(state_->mutex);
            state_->released = true;
        }
        state_->changed.notify_all();
    }

private:
    struct State {
        FolderSource real;
        std::wstring held;
        std::mutex mutex;
        std::condition_variable changed;
        bool holding = false;
        bool released = false;
        std::vector<std::wstring> asked;
    };
    std::shared_ptr<State> state_;  // shared with the list's reading thread, which may outlive the test's scope
};

// Whether `window` answers a message another thread sends it while this thread's messages flow.
bool AnswersAnotherThread(HWND window) {
    std::atomic<bool> done{false};
    std::atomic<bool> answered{false};
    const std::jthread other([&] {
        DWORD_PTR count = 0;
        answered = SendMessageTimeoutW(window, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count) != 0;
        done = true;
    });
    return PumpUntil([&] { return done.load(); }) && answered.load();
}

TEST_F(FolderListTest, ASlowReadKeepsTheListAnsweringThenShowsTheFolderOrWarnsAndStays) {
    fixtures::WriteZip(path::Join(simObjects_, L"Cub.zip"), {{"Cub/", ""}, {"Cub/aircraft.cfg", "[fltsim.0]\r\n"}});
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    struct Case {
        const char* what;
        std::wstring line;       // the line opened
        bool goneMeanwhile;      // removed while the read is held, so the read fails
        std::wstring lastShown;  // the list's last line once it is open
    };
    const Case cases[] = {
        {"a folder", L"Airplanes", false, L"Cub"},
        {"an archive", L"Cub.zip", false, L"Cub"},
        {"a folder gone meanwhile", L"rotorcraft", true, L""},
        {"an archive gone meanwhile", L"Cub.zip", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List().SetPath(simObjects_);
        changes_.clear();
        CaughtWarnings warnings;
        const std::wstring target = path::Join(simObjects_, c.line);
        const std::wstring boats = path::Join(simObjects_, L"boats");
        HeldSource held(AddonFolders(), target);
        List().SetSource(held.Source());
        const std::vector<FolderLine> before = List().Entries();

        // Opened as the user does: highlighted with a click, then Enter.
        ClickAt(ScreenMiddleOfLine(IndexOf(c.line)));
        ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == IndexOf(c.line); }));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return held.Holding(); }));

        // Meanwhile: the list still shows the folder it had, answers, shows the wait cursor
        // over itself and takes no other open.
        EXPECT_TRUE(List().Reading());
        EXPECT_EQ(List().Entries(), before);
        EXPECT_TRUE(AnswersAnotherThread(List().Handle()));
        EXPECT_TRUE(PumpUntil([&] { return GetCursor() == wait; })) << "the wait cursor over the list";
        DoubleClickAt(ScreenMiddleOfLine(IndexOf(L"boats")));
        ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == IndexOf(L"boats"); }));
        if (c.goneMeanwhile) {
            ASSERT_TRUE(c.line.ends_with(L".zip") ? DeleteFileW(target.c_str()) : RemoveDirectoryW(target.c_str()));
        }
        held.Release();
        ASSERT_TRUE(PumpUntil([&] { return !List().Reading(); }));

        const std::vector<std::wstring> asked = held.Asked();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), boats), 0) << "the second open was not taken";
        EXPECT_NE(GetCursor(), wait);
        if (c.lastShown.empty()) {
            ASSERT_EQ(warnings.Warnings().size(), 1u);
            const std::wstring& text = warnings.Warnings().front().text;
            EXPECT_NE(text.find(target), std::wstring::npos) << ToUtf8(text);
            EXPECT_NE(text.find(L"The list still shows \"" + simObjects_ + L"\""), std::wstring::npos) << ToUtf8(text);
            EXPECT_EQ(List().Path(), simObjects_);
            EXPECT_EQ(List().Entries(), before);
            EXPECT_TRUE(changes_.empty());
        } else {
            EXPECT_TRUE(warnings.Warnings().empty());
            EXPECT_EQ(List().Path(), target);
            EXPECT_EQ(changes_, std::vector<std::wstring>{target});
            EXPECT_EQ(List().Entries().back().label, c.lastShown);
            EXPECT_EQ(List().Highlighted(), IndexOf(c.line)) << "the folder just opened";
            EXPECT_EQ(ListedLines(List().Handle()), Labels(List().Entries()));
        }
    }
}

constexpr ControlLayout kDrivesLayout[] = {
    {L"DirRoot", ControlKind::FolderListWithDrives, {56, 176, 201, 186}, 0},
};

// A root list: its first line, Drives, lists every drive of the machine.
class FolderListWithDrivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.Show();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List().Handle(); }));
    }

    FolderList& List() const { return window_.ControlNamed<FolderList>(L"DirRoot"); }

    bool HighlightedStartsWith(const std::wstring& text) const {
        const int line = List().Highlighted();
        return line >= 0 && static_cast<size_t>(line) < List().Entries().size() &&
               List().Entries()[static_cast<size_t>(line)].label.starts_with(text);
    }

    fixtures::TempFolder tree_{L"Y:\\"};
    std::wstring start_ = tree_.Make(L"Games");
    CurrentFolderScope current_{start_};
    std::vector<std::wstring> changes_;
    CaughtWarnings warnings_;
    TestWindow window_{kDrivesLayout, [this](TestWindow& self) {
                           auto& list = self.ControlNamed<FolderList>(L"DirRoot");
                           list.OnChange([this, &list] { changes_.push_back(list.Path()); });
                       }};
};

TEST_F(FolderListWithDrivesTest, TheDrivesLineStandsAboveTheDriveRoot) {
    const auto& entries = List().Entries();
    const std::vector<std::wstring> chain = path::FolderChain(start_);
    ASSERT_EQ(entries.size(), chain.size() + 1);
    EXPECT_EQ(entries[0].label, L"Drives");
    EXPECT_EQ(entries[0].depth, 0);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(entries[i + 1].path, chain[i]);
        EXPECT_EQ(entries[i + 1].depth, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(List().Highlighted(), static_cast<int>(chain.size())) << "the open folder is highlighted";
    EXPECT_EQ(ListedLines(List().Handle()), Labels(entries));
}

TEST_F(FolderListWithDrivesTest, TheKeyboardReachesEveryDrive) {
    PressKey(VK_HOME);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == 0; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return List().ShowingDrives(); }));
    EXPECT_EQ(List().Path(), start_) << "nothing is opened yet";
    EXPECT_TRUE(changes_.empty());

    // Every drive, by letter, each line starting with its root.
    std::vector<std::wstring> expected{L"Drives"};
    for (const MachineDrive& drive : MachineDrives()) {
        expected.push_back(std::wstring(1, static_cast<wchar_t>(towupper(drive.letter))) + L":\\");
    }
    std::vector<std::wstring> roots;
    for (const FolderLine& line : List().Entries()) {
        roots.push_back(line.label.substr(0, line.label.find(L' ')));
    }
    EXPECT_EQ(roots, expected);
    EXPECT_EQ(ListedLines(List().Handle()), Labels(List().Entries()));
    EXPECT_TRUE(HighlightedStartsWith(L"Y:\\")) << "the drive the list was on";

    // A typed letter, End and Home move the highlight; nothing opens.
    PressKey('C');
    ASSERT_TRUE(PumpUntil([&] { return HighlightedStartsWith(L"C:\\"); }));
    PressKey(VK_END);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == static_cast<int>(expected.size()) - 1; }));
    PressKey(VK_HOME);
    ASSERT_TRUE(PumpUntil([&] { return List().Highlighted() == 0; }));
    EXPECT_TRUE(List().ShowingDrives());

    // Enter on a drive opens its root.
    PressKey('Y');
    ASSERT_TRUE(PumpUntil([&] { return HighlightedStartsWith(L"Y:\\"); }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return List().Path() == L"Y:\\"; }));
    EXPECT_FALSE(List().ShowingDrives());
    EXPECT_EQ(changes_, std::vector<std::wstring>{L"Y:\\"});
    EXPECT_TRUE(warnings_.Warnings().empty());
}

TEST_F(FolderListWithDrivesTest, ADriveThatIsNotReadyIsReportedAndTheDrivesStayListed) {
    // X: is a disc drive with no disc in it (see tools/wine-env.sh).
    List().Open(0);
    ASSERT_TRUE(List().ShowingDrives());
    PressKey('X');
    ASSERT_TRUE(PumpUntil([&] { return HighlightedStartsWith(L"X:\\"); }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return warnings_.Warnings().size() == 1; }));
    EXPECT_NE(warnings_.Warnings()[0].text.find(L"X:\\"), std::wstring::npos) << ToUtf8(warnings_.Warnings()[0].text);
    EXPECT_TRUE(List().ShowingDrives());
    EXPECT_EQ(List().Path(), start_);
    EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace wingdock
