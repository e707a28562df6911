#include "ui/InstalledAddonsDialog.h"

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "resources/ResourceIds.h"
#include "ui/RemovalTexts.h"
#include "ui/toolkit/WarningBox.h"

#include <windows.h>
#include <commctrl.h>

namespace wingdock {
namespace {

struct DialogState {
    Simulator simulator;
    std::wstring root;
    std::vector<InstallRecord> records;  // newest first, as listed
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
    for (std::size_t row = 0; row < state.records.size(); ++row) {
        const InstallRecord& record = state.records[row];
        SetCell(list, static_cast<int>(row), 0, record.addon);
        SetCell(list, static_cast<int>(row), 1, LocalDateTime(record.installed));
        SetCell(list, static_cast<int>(row), 2, std::to_wstring(record.files.size()));
    }
    if (state.records.empty()) {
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

// The record highlighted in the list, if any.
const InstallRecord* Highlighted(HWND dialog, const DialogState& state) {
    const int row = static_cast<int>(
        SendMessageW(GetDlgItem(dialog, IDC_ADDON_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row >= 0 && static_cast<std::size_t>(row) < state.records.size()
               ? &state.records[static_cast<std::size_t>(row)]
               : nullptr;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing thrown leaves a dialog procedure: what fails is told, and the dialog closes.
    try {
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
                const InstallRecord* record = Highlighted(dialog, state);
                if (record != nullptr && AskYesNo(dialog, RemoveQuestionText(*record))) {
                    state.chosen = *record;
                    EndDialog(dialog, IDC_REMOVE);
                }
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
        }
    } catch (const std::exception& error) {
        ShowWarning(dialog, L"Could not show the installed add-ons: " + FromUtf8(error.what()));
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    } catch (...) {
        // Nothing may cross the dialog's procedure.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

}  // namespace

std::optional<InstallRecord> ChooseAddonToRemove(HWND owner, Simulator simulator, const std::wstring& simulatorRoot) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES;  // the list of records
    InitCommonControlsEx(&controls);
    DialogState state{simulator, simulatorRoot, ReadRecords(simulatorRoot), std::nullopt};
    const INT_PTR ended = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INSTALLED_ADDONS), owner,
                                          DialogProc, reinterpret_cast<LPARAM>(&state));
    if (ended == -1) {
        ThrowLastError(L"show the installed add-ons of", {simulatorRoot});
    }
    return state.chosen;
}

}  // namespace wingdock
