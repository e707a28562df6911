#include "ui/toolkit/DriveList.h"

#include "ui/toolkit/Drives.h"
#include "ui/toolkit/FolderScan.h"

#include <windowsx.h>

namespace wingdock {
namespace {

constexpr int kDroppedListHeight = 200;  // at 96 DPI

}  // namespace

void DriveList::Create(HWND parent, int id) {
    CreateChild(parent, id, L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0);
    HWND combo = Handle();
    for (const std::wstring& text : MachineDriveTexts()) {
        ComboBox_AddString(combo, text.c_str());
    }
    const std::wstring current = CurrentFolder();
    if (!SelectDrive(current.empty() ? 0 : current[0])) {
        ComboBox_SetCurSel(combo, 0);
    }
    reported_ = ComboBox_GetCurSel(combo);
}

int DriveList::WindowHeight() const { return Placed().height + Scale()(kDroppedListHeight); }

void DriveList::OnScaleChanged() {
    ChildWindowControl::OnScaleChanged();
    if (Handle() != nullptr) {
        FitHeight();
    }
}

void DriveList::FitHeight() {
    // The closed list's height follows its item height; make it the layout's height. The
    // height asked for is corrected by what each step gave, since the height read back
    // need not be the height last set (Wine's adds its border to it).
    HWND combo = Handle();
    int asked = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT rect{};
        GetWindowRect(combo, &rect);
        const int difference = Placed().height - (rect.bottom - rect.top);
        if (difference == 0 || asked + difference <= 0) {
            return;
        }
        asked += difference;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    }
}

std::wstring DriveList::Drive() const {
    HWND combo = Handle();
    if (combo == nullptr) {
        return {};
    }
    const int selected = ComboBox_GetCurSel(combo);
    if (selected < 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(ComboBox_GetLBTextLen(combo, selected)) + 1, L'\0');
    const int length = ComboBox_GetLBText(combo, selected, text.data());
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

bool DriveList::SelectDrive(wchar_t letter) {
    HWND combo = Handle();
    const wchar_t wanted = DriveLetterOf(std::wstring{letter, L':'});
    if (combo == nullptr || wanted == 0) {
        return false;
    }
    const wchar_t prefix[] = {wanted, L':', L'\0'};
    const int index = ComboBox_FindString(combo, -1, prefix);
    if (index < 0) {
        return false;
    }
    ComboBox_SetCurSel(combo, index);
    reported_ = index;
    return true;
}

void DriveList::OnCommand(WORD code) {
    // While the list is dropped, moving through it is not yet a choice; the choice is
    // made when it closes.
    if ((code == CBN_SELCHANGE && !ComboBox_GetDroppedState(Handle())) || code == CBN_CLOSEUP) {
        ReportIfChanged();
    }
}

void DriveList::ReportIfChanged() {
    const int selected = ComboBox_GetCurSel(Handle());
    if (selected < 0 || selected == reported_) {
        return;
    }
    reported_ = selected;
    changed_.Raise();
}

}  // namespace wingdock
