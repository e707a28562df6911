/*
 * Checks how drives are written as text and the drive list combo box on a test window: its lines,
 * the drive it starts at, and how the keyboard, the dropped list, the mouse and SelectDrive report
 * changes. Each test calls Open with a current folder, which sets that folder and shows the
 * window, then waits for the list to take the focus. The OnChange handler records Drive() at each
 * report in changes_, so tests count reports and compare their text with the combo's lines.
 */
#include "UiTestSupport.h"

#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/Drives.h"

#include <gtest/gtest.h>

#include <windowsx.h>

namespace wingdock {
namespace {

using namespace test;

// 201 by 21, the size the closed combo must keep.
constexpr ControlLayout kLayout[] = {
    {L"DrivTest", ControlKind::DriveList, {384, 280, 201, 21}, 0},
};

TEST(Drives, DriveTextIsTheLowerCaseLetterAndColonThenTheLabelInBrackets) {
    // The letter is lowered, and an empty label gives no brackets.
    EXPECT_EQ(DriveText(L'C', L"System"), L"c: [System]");
    EXPECT_EQ(DriveText(L'y', L""), L"y:");
    EXPECT_EQ(DriveLetterOf(L"c: [System]"), L'c');
    EXPECT_EQ(DriveLetterOf(L"Y:\\folder"), L'y');
    // A UNC path has no drive letter, and neither has a letter without its colon; both give 0.
    EXPECT_EQ(DriveLetterOf(L"\\\\server\\share"), 0);
    EXPECT_EQ(DriveLetterOf(L"y"), 0);
}

// Each line is read into a buffer one longer than its length for the terminator, then cut to the
// characters actually copied.
std::vector<std::wstring> ComboLines(HWND combo) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < ComboBox_GetCount(combo); ++i) {
        std::wstring text(static_cast<size_t>(ComboBox_GetLBTextLen(combo, i)) + 1, L'\0');
        text.resize(static_cast<size_t>(ComboBox_GetLBText(combo, i, text.data())));
        lines.push_back(text);
    }
    return lines;
}

class DriveListTest : public ::testing::Test {
protected:
    void Open(const std::wstring& currentFolder) {
        // The current folder is set before Show so the list starts at its drive.
        current_ = std::make_unique<CurrentFolderScope>(currentFolder);
        window_.Show();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == List().Handle(); }));
    }
    DriveList& List() const { return window_.ControlNamed<DriveList>(L"DrivTest"); }

    std::unique_ptr<CurrentFolderScope> current_;
    std::vector<std::wstring> changes_;
    TestWindow window_{kLayout, [this](TestWindow& self) {
                           auto& list = self.ControlNamed<DriveList>(L"DrivTest");
                           // The list is captured by reference, so each entry is the drive chosen
                           // at the moment of the report.
                           list.OnChange([this, &list] { changes_.push_back(list.Drive()); });
                       }};
};

TEST_F(DriveListTest, ListsEveryDriveOfTheMachineAndStartsAtTheCurrentDrive) {
    Open(L"Y:\\");
    const std::vector<std::wstring> lines = ComboLines(List().Handle());
    std::wstring letters;
    for (const std::wstring& line : lines) {
        ASSERT_GE(line.size(), 2u);
        EXPECT_TRUE(line[0] >= L'a' && line[0] <= L'z' && line[1] == L':');
        EXPECT_TRUE(line.size() == 2 || (line.substr(2, 2) == L" [" && line.back() == L']'));
        letters += line[0];
    }
    std::wstring expected;
    const DWORD drives = GetLogicalDrives();
    // Bit i of GetLogicalDrives stands for drive 'a' + i, so expected has one letter per drive in
    // drive order, which the list's lines must follow.
    for (int i = 0; i < 26; ++i) {
        if ((drives & (1u << i)) != 0) {
            expected += static_cast<wchar_t>(L'a' + i);
        }
    }
    EXPECT_EQ(letters, expected);
    // The test machine has both c: and y:.
    EXPECT_NE(letters.find(L'c'), std::wstring::npos);
    EXPECT_NE(letters.find(L'y'), std::wstring::npos);
    EXPECT_EQ(List().Drive().substr(0, 2), L"y:");

    RECT rect{};
    GetWindowRect(List().Handle(), &rect);
    EXPECT_EQ(rect.bottom - rect.top, 21) << "the closed list has the layout's height";
    EXPECT_EQ(rect.right - rect.left, 201);
    // The drive the list starts at is not reported as a change.
    EXPECT_TRUE(changes_.empty());
}

TEST_F(DriveListTest, StartsAtTheDriveOfTheCurrentFolder) {
    Open(L"C:\\");
    EXPECT_EQ(List().Drive().substr(0, 2), L"c:");
}

TEST_F(DriveListTest, ATypedLetterPicksThatDriveAndReportsAChange) {
    Open(L"Y:\\");
    PressKey('C');
    ASSERT_TRUE(PumpUntil([&] { return changes_.size() == 1; }));
    EXPECT_EQ(changes_[0].substr(0, 2), L"c:");
    EXPECT_EQ(List().Drive(), changes_[0]);
    PressKey('Y');
    ASSERT_TRUE(PumpUntil([&] { return changes_.size() == 2; }));
    EXPECT_EQ(changes_[1].substr(0, 2), L"y:");
}

TEST_F(DriveListTest, TheArrowKeysChangeTheDriveOfAClosedList) {
    Open(L"C:\\");
    const std::vector<std::wstring> lines = ComboLines(List().Handle());
    const auto c = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l[0] == L'c'; });
    // The test needs a drive listed after c:.
    ASSERT_NE(c + 1, lines.end());
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return changes_.size() == 1; }));
    // In a closed list, Down moves to the next line and reports it at once.
    EXPECT_EQ(changes_[0], *(c + 1));
}

TEST_F(DriveListTest, MovingThroughTheDroppedListIsOneChangeWhenItCloses) {
    Open(L"C:\\");
    // F4 drops the list.
    PressKey(VK_F4);
    ASSERT_TRUE(PumpUntil([&] { return ComboBox_GetDroppedState(List().Handle()) != FALSE; }));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return ComboBox_GetDroppedState(List().Handle()) == FALSE; }));
    ASSERT_TRUE(PumpUntil([&] { return !changes_.empty(); }));
    const std::vector<std::wstring> lines = ComboLines(List().Handle());
    const auto c = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l[0] == L'c'; });
    // Down, Down, Up ends one line after c:, and only that final choice is reported, once, when
    // Enter closes the list.
    EXPECT_EQ(changes_, std::vector<std::wstring>{*(c + 1)});
    // Enter closed only the dropped list, not the window.
    EXPECT_TRUE(IsWindow(window_.Handle()));
}

TEST_F(DriveListTest, PickingADriveWithTheMouseReportsOneChange) {
    Open(L"C:\\");
    HWND combo = List().Handle();
    // x 190 in the 201-pixel-wide combo is over its drop-down button.
    ClickAt(ClientToScreenPoint(combo, POINT{190, 10}));  // the drop-down button
    ASSERT_TRUE(PumpUntil([&] { return ComboBox_GetDroppedState(combo) != FALSE; }));
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
    const std::vector<std::wstring> lines = ComboLines(combo);
    const auto y = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l[0] == L'y'; });
    ASSERT_NE(y, lines.end());
    RECT item{};
    // The item's rectangle is in the dropped list's client coordinates, which the click then
    // converts to the screen.
    SendMessageW(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(y - lines.begin()),
                 reinterpret_cast<LPARAM>(&item));
    ClickAt(ClientToScreenPoint(parts.hwndList, POINT{item.left + 30, (item.top + item.bottom) / 2}));
    ASSERT_TRUE(PumpUntil([&] { return !changes_.empty() && ComboBox_GetDroppedState(combo) == FALSE; }));
    EXPECT_EQ(changes_, std::vector<std::wstring>{*y});
}

TEST_F(DriveListTest, SelectDriveChoosesQuietly) {
    Open(L"Y:\\");
    // The letter may be upper case; true means the drive is listed, and no change is reported.
    EXPECT_TRUE(List().SelectDrive(L'C'));
    EXPECT_EQ(List().Drive().substr(0, 2), L"c:");
    // '!' names no drive, so false comes back and the selection stays on c:.
    EXPECT_FALSE(List().SelectDrive(L'!'));
    EXPECT_EQ(List().Drive().substr(0, 2), L"c:");
    // The quiet choice counts as reported: picking Y: with the keyboard is a change.
    PressKey('Y');
    ASSERT_TRUE(PumpUntil([&] { return changes_.size() == 1; }));
    EXPECT_EQ(changes_[0].substr(0, 2), L"y:");
}

}  // namespace
}  // namespace wingdock
