// A screen reader's view of the windows, taken through oleacc as one takes it: each window's
// accessible object lists its regions and controls with their roles and names, reports the
// focus the keyboard has, runs a region's click as its default action, and announces the
// status panel's changes.
#include "InstallWindowTestSupport.h"

#include "engine/base/Utf8.h"
#include "support/AddonFixture.h"
#include "support/DialogBoxes.h"
#include "support/TempFolder.h"
#include "support/UnixPrograms.h"
#include "ui/InstallStatusPanel.h"
#include "ui/toolkit/ComApartment.h"
#include "ui/toolkit/FolderList.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace wingdock {
namespace {

using Microsoft::WRL::ComPtr;
using namespace test;

// COM on the test's thread, which oleacc hands the windows' objects over through.
class AccessibilityTest : public InstallWindowFixture {
protected:
    ComApartment com_;
};

// A VARIANT that clears itself.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
};

VARIANT ChildId(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A BSTR an accessible object returned, as text; freed.
std::wstring Taken(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

ComPtr<IAccessible> ObjectOfWindow(HWND window) {
    ComPtr<IAccessible> object;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(object.GetAddressOf())),
              S_OK);
    return object;
}

// What a screen reader reads of an object or a simple child.
struct Read {
    std::wstring name;
    long role = 0;
    std::wstring shortcut;

    bool operator==(const Read&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Read& read) {
        return out << '"' << ToUtf8(read.name) << "\" role " << read.role << " key \"" << ToUtf8(read.shortcut) << '"';
    }
};

Read ReadOf(IAccessible& object, LONG id = CHILDID_SELF) {
    Read read;
    BSTR text = nullptr;
    object.get_accName(ChildId(id), &text);
    read.name = Taken(text);
    OwnedVariant role;
    object.get_accRole(ChildId(id), &role.value);
    read.role = role.value.vt == VT_I4 ? role.value.lVal : -1;
    text = nullptr;
    object.get_accKeyboardShortcut(ChildId(id), &text);
    read.shortcut = Taken(text);
    return read;
}

// A child as AccessibleChildren gives it: a simple child of `parent`, or an object of its own.
Read ReadOfChild(IAccessible& parent, const VARIANT& child) {
    if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
        ComPtr<IAccessible> object;
        EXPECT_EQ(
            child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.GetAddressOf())),
            S_OK);
        return object ? ReadOf(*object.Get()) : Read{};
    }
    EXPECT_EQ(child.vt, VT_I4);
    return ReadOf(parent, child.lVal);
}

std::vector<Read> ChildrenOf(IAccessible& parent) {
    LONG count = 0;
    EXPECT_EQ(parent.get_accChildCount(&count), S_OK);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    EXPECT_EQ(AccessibleChildren(&parent, 0, count, children.data(), &obtained), S_OK);
    std::vector<Read> read;
    for (LONG i = 0; i < obtained; ++i) {
        read.push_back(ReadOfChild(parent, children[static_cast<size_t>(i)]));
        VariantClear(&children[static_cast<size_t>(i)]);
    }
    return read;
}

// The child id of the window's child called `name`; 0 when it has none.
LONG ChildNamed(IAccessible& window, const std::wstring& name) {
    LONG count = 0;
    window.get_accChildCount(&count);
    for (LONG id = 1; id <= count; ++id) {
        BSTR text = nullptr;
        window.get_accName(ChildId(id), &text);
        if (Taken(text) == name) {
            return id;
        }
    }
    ADD_FAILURE() << "no child named " << ToUtf8(name);
    return 0;
}

// The name of what the window's object says has the focus: itself ("" then), a child's own
// object, or "none".
std::wstring FocusName(IAccessible& window) {
    OwnedVariant focus;
    window.get_accFocus(&focus.value);
    if (focus.value.vt == VT_I4 && focus.value.lVal == CHILDID_SELF) {
        return L"";
    }
    if (focus.value.vt == VT_DISPATCH) {
        ComPtr<IAccessible> object;
        focus.value.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.GetAddressOf()));
        return object ? ReadOf(*object.Get()).name : L"no object";
    }
    return L"none";
}

const std::vector<Read> kInstallWindowChildren = {
    {L"Simulator folder", ROLE_SYSTEM_LIST, L""},
    {L"Installed add-ons", ROLE_SYSTEM_LINK, L""},
    {L"Add-on drive", ROLE_SYSTEM_COMBOBOX, L""},
    {L"Add-on folder", ROLE_SYSTEM_LIST, L""},
    {L"Install", ROLE_SYSTEM_PUSHBUTTON, L"Alt+I"},
    {L"Back to the start", ROLE_SYSTEM_PUSHBUTTON, L"Alt+B"},
    {L"", ROLE_SYSTEM_STATUSBAR, L""},  // the status panel, hidden until an install
};

TEST_F(AccessibilityTest, EachWindowListsItsRegionsAndControlsWithTheirRolesNamesAndKeys) {
    struct Case {
        WindowKind kind;
        const wchar_t* caption;
        std::vector<Read> children;
    };
    const Case cases[] = {
        {WindowKind::Intro,
         L"Wingdock",
         {{L"FSX", ROLE_SYSTEM_PUSHBUTTON, L"X"}, {L"FS2004", ROLE_SYSTEM_PUSHBUTTON, L"9"}}},
        {WindowKind::FS9, L"Wingdock - FS2004", kInstallWindowChildren},
        {WindowKind::FSX, L"Wingdock - FSX", kInstallWindowChildren},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.caption));
        ShowWindow(c.kind);
        ASSERT_NE(OpenWindow(), nullptr);
        const ComPtr<IAccessible> window = ObjectOfWindow(OpenWindow()->Handle());
        ASSERT_TRUE(window);
        EXPECT_EQ(ReadOf(*window.Get()), (Read{c.caption, ROLE_SYSTEM_CLIENT, L""}));
        EXPECT_EQ(ChildrenOf(*window.Get()), c.children);

        // Each shown child is where it says it is: a point in its middle finds it again.
        for (LONG id = 1; id <= static_cast<LONG>(c.children.size()); ++id) {
            OwnedVariant state;
            window->get_accState(ChildId(id), &state.value);
            if (state.value.vt == VT_I4 && (state.value.lVal & STATE_SYSTEM_INVISIBLE) != 0) {
                continue;
            }
            LONG left = 0, top = 0, width = 0, height = 0;
            ASSERT_EQ(window->accLocation(&left, &top, &width, &height, ChildId(id)), S_OK);
            OwnedVariant found;
            ASSERT_EQ(window->accHitTest(left + width / 2, top + height / 2, &found.value), S_OK);
            EXPECT_EQ(ReadOfChild(*window.Get(), found.value), c.children[static_cast<size_t>(id - 1)]);
        }
        CloseProgramWindows();
    }
}

TEST_F(AccessibilityTest, TheFocusIsWhereTheKeyboardIs) {
    ShowWindow(WindowKind::Intro);
    const ComPtr<IAccessible> intro = ObjectOfWindow(OpenWindow()->Handle());
    ASSERT_TRUE(intro);
    EXPECT_TRUE(PumpUntil([&] { return FocusName(*intro.Get()).empty(); })) << "on the intro, the window itself";

    SimulatorWindow& window = Show(WindowKind::FSX);
    const ComPtr<IAccessible> fsx = ObjectOfWindow(window.Handle());
    ASSERT_TRUE(fsx);
    EXPECT_TRUE(PumpUntil([&] { return FocusName(*fsx.Get()) == L"Simulator folder"; }))
        << ToUtf8(FocusName(*fsx.Get()));
    for (const wchar_t* next : {L"Installed add-ons", L"Add-on drive", L"Add-on folder", L"Simulator folder"}) {
        PressKey(VK_TAB);
        EXPECT_TRUE(PumpUntil([&] { return FocusName(*fsx.Get()) == next; }))
            << "Tab to " << ToUtf8(next) << ", found " << ToUtf8(FocusName(*fsx.Get()));
    }
}

TEST_F(AccessibilityTest, TheDefaultActionOfInstallStartsTheInstall) {
    const TrainerAndRoot trainer;
    for (const InstallWindowCase& c : kInstallWindows) {
        SCOPED_TRACE(c.name);
        HeldInstall held(InstallResult{L"Trainer", 1, 100});
        ShowWindow([&] { return c.make(held.Installer()); });
        SimulatorWindow& window = *OpenInstallWindow();
        trainer.OpenIn(window);
        const ComPtr<IAccessible> object = ObjectOfWindow(window.Handle());
        ASSERT_TRUE(object);
        const LONG install = ChildNamed(*object.Get(), L"Install");
        BSTR action = nullptr;
        object->get_accDefaultAction(ChildId(install), &action);
        EXPECT_EQ(Taken(action), L"Press");

        ASSERT_EQ(object->accDoDefaultAction(ChildId(install)), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return held.Calls() == 1 && window.Working(); }));
        held.Release();
        EXPECT_TRUE(PumpUntil([&] { return window.Status().stage == InstallStatus::Stage::Installed; }));
        EXPECT_EQ(held.Calls(), 1);
        CloseProgramWindows();
    }
    EXPECT_TRUE(warnings_.Warnings().empty());
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(AccessibilityTest, TheDefaultActionsOfTheSimulatorsAndTheBannerOpenTheirWindows) {
    struct Case {
        WindowKind from;
        const wchar_t* child;
        const wchar_t* opens;
    };
    const Case cases[] = {
        {WindowKind::Intro, L"FSX", L"Wingdock - FSX"},
        {WindowKind::Intro, L"FS2004", L"Wingdock - FS2004"},
        {WindowKind::FSX, L"Back to the start", L"Wingdock"},
        {WindowKind::FS9, L"Back to the start", L"Wingdock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.child));
        ShowWindow(c.from);
        const ComPtr<IAccessible> object = ObjectOfWindow(OpenWindow()->Handle());
        ASSERT_TRUE(object);
        ASSERT_EQ(object->accDoDefaultAction(ChildId(ChildNamed(*object.Get(), c.child))), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return OpenWindow() != nullptr && OpenWindow()->Caption() == c.opens; }));
        // The reader still holds the closed window's object: it says the window is gone.
        LONG count = 0;
        EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
        CloseProgramWindows();
    }
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST_F(AccessibilityTest, TheDefaultActionOfTheLinkOpensTheInstalledAddons) {
    fixtures::TempFolder start;
    fixtures::MakeSimulatorRoot(start / L"FSX", FsxProfile);
    CurrentFolderScope current(start.Path());
    SimulatorWindow& window = Show(WindowKind::FSX);
    window.RootList().SetPath(start / L"FSX");
    const ComPtr<IAccessible> object = ObjectOfWindow(window.Handle());
    ASSERT_TRUE(object);

    // The dialog is modal on this thread: another one waits for it and closes it.
    std::atomic<bool> seen{false};
    std::atomic<bool> done{false};
    std::thread closer([&] {
        HWND dialog = nullptr;
        seen = fixtures::WaitFor([&] { return (dialog = VisibleDialog(L"Installed add-ons - FSX")) != nullptr; });
        if (seen) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
        done = true;
    });
    OwnedVariant link;
    ASSERT_EQ(object->get_accChild(ChildId(ChildNamed(*object.Get(), L"Installed add-ons")), &link.value.pdispVal),
              S_OK);
    link.value.vt = VT_DISPATCH;
    ComPtr<IAccessible> linkObject;
    link.value.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(linkObject.GetAddressOf()));
    ASSERT_TRUE(linkObject);
    BSTR action = nullptr;
    linkObject->get_accDefaultAction(ChildId(CHILDID_SELF), &action);
    EXPECT_EQ(Taken(action), L"Jump");
    // While the window refuses its controls' input (a decision being made), the link says so.
    window.RefuseControlInput(true);
    EXPECT_EQ(linkObject->accDoDefaultAction(ChildId(CHILDID_SELF)), E_ACCESSDENIED);
    window.RefuseControlInput(false);
    EXPECT_EQ(linkObject->accDoDefaultAction(ChildId(CHILDID_SELF)), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 30s));
    closer.join();
    EXPECT_TRUE(seen) << "the dialog of installed add-ons opened";
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

// The name-change and live-region events the window raises for its client area's children,
// each with the child's name as a screen reader then reads it.
class WindowEvents {
public:
    struct Event {
        DWORD event;
        LONG child;
        std::wstring name;
        bool operator==(const Event&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Event& e) {
            return out << std::hex << e.event << std::dec << " child " << e.child << " \"" << ToUtf8(e.name) << '"';
        }
    };

    WindowEvents(HWND window, ComPtr<IAccessible> object) : window_(window), object_(std::move(object)) {
        listening_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, &Heard, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    ~WindowEvents() {
        if (hook_ != nullptr) {
            UnhookWinEvent(hook_);
        }
        listening_ = nullptr;
    }
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    bool Hooked() const noexcept { return hook_ != nullptr; }
    const std::vector<Event>& Heard() const noexcept { return heard_; }

    static constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        WindowEvents* self = listening_;
        if (self == nullptr || window != self->window_ || object != OBJID_CLIENT ||
            (event != EVENT_OBJECT_NAMECHANGE && event != kLiveRegionChanged)) {
            return;
        }
        BSTR name = nullptr;
        self->object_->get_accName(ChildId(child), &name);
        self->heard_.push_back({event, child, Taken(name)});
    }

    static inline WindowEvents* listening_ = nullptr;  // the hook procedure's only way back
    HWND window_;
    ComPtr<IAccessible> object_;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Event> heard_;
};

TEST_F(AccessibilityTest, TheStatusPanelIsAnnouncedWhenItChanges) {
    const TrainerAndRoot trainer;
    HeldInstall held(InstallResult{L"Trainer", 4, 4000}, [](WorkProgress& progress) {
        progress.SetTotals(4, 4000);
        progress.FileStarted(L"C:\\Simulator\\Gauges\\trainer_panel.gau");
        progress.AddBytes(1000);
    });
    ShowWindow([&] { return std::make_unique<FrmFSX>(held.Installer()); });
    SimulatorWindow& window = *OpenInstallWindow();
    trainer.OpenIn(window);
    const ComPtr<IAccessible> object = ObjectOfWindow(window.Handle());
    ASSERT_TRUE(object);
    const LONG status = static_cast<LONG>(kInstallWindowChildren.size());
    ASSERT_EQ(ReadOf(*object.Get(), status).role, ROLE_SYSTEM_STATUSBAR);
    const WindowEvents events(window.Handle(), object);
    ASSERT_TRUE(events.Hooked());

    ASSERT_EQ(object->accDoDefaultAction(ChildId(ChildNamed(*object.Get(), L"Install"))), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return window.Status().fraction > 0.2; }));
    // Read out as it stands at each tenth, without the file being copied.
    EXPECT_EQ(ReadOf(*object.Get(), status).name, L"Installing... 20%");
    held.Release();
    ASSERT_TRUE(
        PumpUntil([&] { return !events.Heard().empty() && events.Heard().back().name.starts_with(L"Installed"); }));

    // The panel names the installed aircraft by its folder and title, "Trainer: Trainer".
    std::vector<WindowEvents::Event> expected;
    for (const wchar_t* name : {L"Installing... 0%", L"Installing... 20%", L"Installed. Trainer (4 files)"}) {
        expected.push_back({EVENT_OBJECT_NAMECHANGE, status, name});
        expected.push_back({WindowEvents::kLiveRegionChanged, status, name});
    }
    EXPECT_EQ(events.Heard(), expected);
    EXPECT_TRUE(fatalErrors_.Reports().empty());
}

TEST(StatusSpokenText, SaysThePanelsLinesAndDuringWorkOnlyEachTenth) {
    struct Case {
        InstallStatus status;
        const wchar_t* spoken;
    };
    using Stage = InstallStatus::Stage;
    const Case cases[] = {
        {{}, L""},
        {{.stage = Stage::Copying, .fraction = 0.0, .file = L"C:\\FSX\\Gauges\\a.gau"}, L"Installing... 0%"},
        {{.stage = Stage::Copying, .fraction = 0.299, .file = L"C:\\FSX\\Gauges\\a.gau"}, L"Installing... 20%"},
        {{.stage = Stage::Removing, .fraction = 1.0}, L"Removing... 100%"},
        {{.stage = Stage::Stopping, .fraction = 0.5, .file = L"C:\\FSX\\Gauges\\a.gau"},
         L"Stopping, putting everything back..."},
        {{.stage = Stage::Installed, .addonName = L"Cub", .files = 1, .note = L"2 files replaced"},
         L"Installed. Cub (1 file, 2 files replaced)"},
        {{.stage = Stage::Removed, .addonName = L"Cub", .files = 3}, L"Removed. Cub (3 files)"},
        {{.stage = Stage::OpenedFirstOfSeveral, .file = L"C:\\Add-ons\\Cub", .files = 2},
         L"Opened the first of 2 items. C:\\Add-ons\\Cub"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusSpokenText(c.status), c.spoken);
    }
}

}  // namespace
}  // namespace wingdock
