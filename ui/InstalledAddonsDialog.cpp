#include "ui/InstalledAddonsDialog.h"
#include "ui/DateText.h"

#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "ui/AircraftTexts.h"
#include "ui/RemovalTexts.h"
#include "ui/toolkit/DialogGuard.h"
#include "ui/toolkit/WarningBox.h"

#include <windows.h>
#include <commctrl.h>

namespace wingdock {
namespace {

struct DialogState {
    Simulator simulator;
    std::wstring root;
    RecordsFolder found;  // its records newest first, then the damaged ones, as listed
    std::optional<InstallRecord> chosen;
};

// "13 Dec 2026 08:45", in the user's own time.
std::wstring LocalDateTime(FILETIME utc) {
    const SYSTEMTIME time = LocalTime(utc);
    wchar_t clock[8];
    swprintf(clock, std::size(clock), L"%02u:%02u", time.wHour, time.wMinute);
    return ShortDate(utc) + L" " + clock;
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

void Fill(HWND dialog, const DialogState& state) {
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
    const std::vector<InstallRecord>& records = state.found.records;
    for (std::size_t row = 0; row < records.size(); ++row) {
        const InstallRecord& record = records[row];
        SetCell(list, static_cast<int>(row), 0, AircraftTitlesText(record.addon, record.titles));
        SetCell(list, static_cast<int>(row), 1, LocalDateTime(record.installed));
        SetCell(list, static_cast<int>(row), 2, std::to_wstring(record.files.size()));
    }
    // A record that can't be used is listed too, so the user knows why it is there.
    for (std::size_t index = 0; index < state.found.damaged.size(); ++index) {
        SetCell(list, static_cast<int>(records.size() + index), 0, DamagedRecordLine(state.found.damaged[index]));
    }
    if (records.empty() && state.found.damaged.empty()) {
        ShowWindow(list, SW_HIDE);
        const HWND none = GetDlgItem(dialog, IDC_NONE_FOUND);
        SetWindowTextW(none, NoneInstalledText(state.root).c_str());
        ShowWindow(none, SW_SHOW);
        EnableWindow(GetDlgItem(dialog, IDC_REMOVE), FALSE);
        SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return;
    }
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&selected));
    SetFocus(list);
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
            EndDialog(dialog, IDC_REMOVE);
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
            Fill(dialog, *reinterpret_cast<DialogState*>(lParam));
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            auto& state = *reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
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

}  // namespace

std::optional<InstallRecord> ChooseAddonToRemove(HWND owner, Simulator simulator, const std::wstring& simulatorRoot,
                                                 RecordsFolder found) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES;  // the list of records
    InitCommonControlsEx(&controls);
    DialogState state{simulator, simulatorRoot, std::move(found), std::nullopt};
    const INT_PTR ended = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INSTALLED_ADDONS), owner,
                                          DialogProc, reinterpret_cast<LPARAM>(&state));
    if (ended == -1) {
        ThrowLastError(L"show the installed add-ons of", {simulatorRoot});
    }
    return state.chosen;
}

}  // namespace wingdock
