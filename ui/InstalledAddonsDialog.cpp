#include "ui/InstalledAddonsDialog.h"
#include "ui/DateText.h"

#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "ui/AircraftTexts.h"
#include "ui/RemovalTexts.h"
#include "ui/toolkit/DialogGuard.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/ModalLoop.h"
#include "ui/toolkit/SentMessages.h"
#include "ui/toolkit/WarningBox.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace wingdock {
namespace {

// One line of the list: Add-on, Installed and Files.
using RowTexts = std::array<std::wstring, 3>;

struct DialogState {
    Simulator simulator;
    std::wstring root;
    RecordsFolder found;        // its records newest first, then the damaged ones, as listed
    std::vector<RowTexts> rows;  // the list's lines, in that order
    std::optional<InstallRecord> chosen;
    int closedWith = 0;  // the button that closed the dialog; 0 while it is open
};

// "13 Dec 2026 08:45", in the user's own time.
std::wstring LocalDateTime(FILETIME utc, ZoneRulesByYear& zones) {
    const SYSTEMTIME time = LocalTime(utc, zones);
    wchar_t clock[8];
    swprintf(clock, std::size(clock), L"%02u:%02u", time.wHour, time.wMinute);
    return ShortDate(time) + L" " + clock;
}

// The list's lines for `found`: each record's, then a line for each damaged one, so the
// user knows why it is there. The time zone's rules are read once for all the dates.
std::vector<RowTexts> RowsOf(const RecordsFolder& found) {
    std::vector<RowTexts> rows;
    rows.reserve(found.records.size() + found.damaged.size());
    ZoneRulesByYear zones;
    for (const InstallRecord& record : found.records) {
        rows.push_back({AircraftTitlesText(record.addon, record.titles), LocalDateTime(record.installed, zones),
                        std::to_wstring(record.files.size())});
    }
    for (const DamagedRecord& damaged : found.damaged) {
        rows.push_back({DamagedRecordLine(damaged), {}, {}});
    }
    return rows;
}

void AddColumn(HWND list, int index, const wchar_t* title, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(title);
    column.cx = width;
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

// The caption and the list's columns, as the dialog is made.
void SetUp(HWND dialog, const DialogState& state) {
    const std::wstring simulator = SimulatorName(state.simulator);
    SetWindowTextW(dialog, (L"Installed add-ons - " + simulator).c_str());
    const HWND list = GetDlgItem(dialog, IDC_ADDON_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The columns share the list's width: the name the most.
    RECT area{};
    GetClientRect(list, &area);
    const int width = area.right - area.left - GetSystemMetrics(SM_CXVSCROLL);
    AddColumn(list, 0, L"Add-on", width * 55 / 100);
    AddColumn(list, 1, L"Installed", width * 30 / 100);
    AddColumn(list, 2, L"Files", width * 15 / 100);
}

// Puts the lines into the list with its drawing off (drawn as each line went in, a thousand
// lines took a second), a few hundred at a time, answering what other threads and programs
// send between them.
void Fill(HWND dialog, const DialogState& state) {
    if (state.rows.empty()) {
        ShowWindow(GetDlgItem(dialog, IDC_ADDON_LIST), SW_HIDE);
        const HWND none = GetDlgItem(dialog, IDC_NONE_FOUND);
        SetWindowTextW(none, NoneInstalledText(state.root).c_str());
        ShowWindow(none, SW_SHOW);
        EnableWindow(GetDlgItem(dialog, IDC_REMOVE), FALSE);
        SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
        return;
    }
    constexpr std::size_t kRowsAtATime = 250;
    const HWND list = GetDlgItem(dialog, IDC_ADDON_LIST);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, state.rows.size(), 0);
    for (std::size_t row = 0; row < state.rows.size(); ++row) {
        if (row != 0 && row % kRowsAtATime == 0) {
            AnswerSentMessages();
        }
        for (int column = 0; column < 3; ++column) {
            const std::wstring& text = state.rows[row][static_cast<std::size_t>(column)];
            if (column == 0 || !text.empty()) {
                SetCell(list, static_cast<int>(row), column, text);
            }
        }
    }
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&selected));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// Once shown: the list has the focus, or Close when there is no list.
void FocusFirst(HWND dialog, const DialogState& state) {
    SetFocus(GetDlgItem(dialog, state.rows.empty() ? IDCANCEL : IDC_ADDON_LIST));
}

// The row highlighted in the list; nothing when none is.
std::optional<std::size_t> HighlightedRow(HWND dialog) {
    const int row = static_cast<int>(
        SendMessageW(GetDlgItem(dialog, IDC_ADDON_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
}

// Remove on the highlighted row: a record is removed after a Yes; a damaged one is explained.
void RemoveHighlighted(HWND dialog, DialogState& state) {
    const std::optional<std::size_t> row = HighlightedRow(dialog);
    if (!row) {
        return;
    }
    const std::vector<InstallRecord>& records = state.found.records;
    if (*row < records.size()) {
        if (AskYesNo(dialog, RemoveQuestionText(records[*row]))) {
            state.chosen = records[*row];
            state.closedWith = IDC_REMOVE;
        }
        return;
    }
    const std::size_t damaged = *row - records.size();
    if (damaged < state.found.damaged.size()) {
        ShowWarning(dialog, DamagedRecordText(state.root, state.found.damaged[damaged]));
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedDialog(dialog, L"Could not show the installed add-ons", [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetUp(dialog, *reinterpret_cast<DialogState*>(lParam));
            return FALSE;  // the focus is set once it shows
        case WM_COMMAND: {
            auto& state = *reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
            if (LOWORD(wParam) == IDCANCEL) {
                state.closedWith = IDCANCEL;
                return TRUE;
            }
            if (LOWORD(wParam) == IDC_REMOVE || LOWORD(wParam) == IDOK) {
                RemoveHighlighted(dialog, state);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
        }
    });
}

// Keeps a dialog's owner disabled while the dialog is open; an owner some other box already
// holds disabled stays so afterwards.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner) noexcept
        : owner_(owner), wasEnabled_(owner != nullptr && IsWindowEnabled(owner) != FALSE) {
        if (owner_ != nullptr) {
            EnableWindow(owner_, FALSE);
        }
    }
    ~OwnerDisabled() {
        if (wasEnabled_) {
            EnableWindow(owner_, TRUE);
        }
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    HWND owner_;
    bool wasEnabled_;
};

}  // namespace

std::optional<InstallRecord> ChooseAddonToRemove(HWND owner, Simulator simulator, const std::wstring& simulatorRoot,
                                                 RecordsFolder found) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES;  // the list of records
    InitCommonControlsEx(&controls);
    DialogState state{simulator, simulatorRoot, std::move(found), {}, std::nullopt, 0};
    state.rows = RowsOf(state.found);

    // Made hidden, filled, then shown, each a step of its own with what others have sent
    // answered between them: made, filled and shown in one go, as a dialog box is, it held
    // the owner's thread for tens of milliseconds (a second before the fill was quick).
    SetLastError(ERROR_SUCCESS);  // a failure may set none; an earlier call's must not show
    const OwnedWindow made(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INSTALLED_ADDONS), owner,
                                              DialogProc, reinterpret_cast<LPARAM>(&state)));
    const HWND dialog = made.Get();
    if (dialog == nullptr) {
        ThrowLastError(L"show the installed add-ons of", {simulatorRoot});
    }
    AnswerSentMessages();
    Fill(dialog, state);
    AnswerSentMessages();

    // Modal on its owner, as a dialog box is. The owner is enabled again before the dialog
    // goes, so the activation goes back to it; the dialog goes rather than hides, since Wine
    // without a window manager waits two seconds for a hidden window's withdrawal.
    const OwnerDisabled modal(owner);
    ShowWindow(dialog, SW_SHOW);
    FocusFirst(dialog, state);
    // A failure in the dialog's procedure ends it as a dialog box's (EndDialog hides it).
    const std::optional<WPARAM> quit =
        RunModalLoop(dialog, [&] { return IsWindowVisible(dialog) && state.closedWith == 0; });
    if (quit) {
        PostQuitMessage(static_cast<int>(*quit));
    }
    return state.closedWith == IDC_REMOVE ? std::move(state.chosen) : std::nullopt;
}

}  // namespace wingdock
