#include "ui/AircraftChooser.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "resources/ResourceIds.h"
#include "ui/ListText.h"
#include "ui/toolkit/DialogGuard.h"

namespace wingdock {
namespace {

struct ChooserState {
    std::wstring shown;
    std::vector<const InstalledAircraft*> candidates;
    std::vector<const InstalledAircraft*> listed;  // what the list shows now, in its order
    std::optional<std::wstring> chosen;
};

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Lists the candidates the filter lets through, the first highlighted.
void Refill(HWND dialog, ChooserState& state) {
    const HWND list = GetDlgItem(dialog, IDC_AIRCRAFT_LIST);
    state.listed = FilterAircraft(state.candidates, TextOf(GetDlgItem(dialog, IDC_AIRCRAFT_FILTER)));
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const InstalledAircraft* aircraft : state.listed) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AircraftChoiceLine(*aircraft).c_str()));
    }
    SendMessageW(list, LB_SETCURSEL, state.listed.empty() ? static_cast<WPARAM>(-1) : 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    EnableWindow(GetDlgItem(dialog, IDOK), state.listed.empty() ? FALSE : TRUE);
}

void Choose(HWND dialog, ChooserState& state) {
    const LRESULT row = SendMessageW(GetDlgItem(dialog, IDC_AIRCRAFT_LIST), LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<std::size_t>(row) >= state.listed.size()) {
        return;
    }
    state.chosen = state.listed[static_cast<std::size_t>(row)]->folder;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedDialog(dialog, L"Could not list the aircraft", [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            auto& state = *reinterpret_cast<ChooserState*>(lParam);
            const std::wstring prompt =
                L"Wingdock can't tell which aircraft \"" + state.shown + L"\" paints. Choose it:";
            SetDlgItemTextW(dialog, IDC_AIRCRAFT_PROMPT, prompt.c_str());
            Refill(dialog, state);
            SetFocus(GetDlgItem(dialog, IDC_AIRCRAFT_FILTER));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            auto& state = *reinterpret_cast<ChooserState*>(GetWindowLongPtrW(dialog, DWLP_USER));
            switch (LOWORD(wParam)) {
            case IDCANCEL:
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            case IDOK:
                Choose(dialog, state);
                return TRUE;
            case IDC_AIRCRAFT_FILTER:
                if (HIWORD(wParam) == EN_CHANGE) {
                    Refill(dialog, state);
                }
                return TRUE;
            case IDC_AIRCRAFT_LIST:
                if (HIWORD(wParam) == LBN_DBLCLK) {
                    Choose(dialog, state);
                }
                return TRUE;
            default:
                return FALSE;
            }
        }
        default:
            return FALSE;
        }
    });
}

}  // namespace

std::wstring AircraftChoiceLine(const InstalledAircraft& aircraft) {
    std::vector<std::wstring> named;
    for (const Variation& variation : aircraft.variations) {
        if (!variation.title.empty()) {
            named.push_back(variation.title);
        }
    }
    const std::wstring titles = Commas(named);
    return (titles.empty() ? aircraft.name : titles) + L" (" + aircraft.folder + L")";
}

std::vector<const InstalledAircraft*> FilterAircraft(const std::vector<const InstalledAircraft*>& candidates,
                                                     const std::wstring& filter) {
    // Letter case compared as everywhere in the program.
    std::vector<std::wstring> words;
    std::wistringstream split(path::CaseKey(filter));
    for (std::wstring word; split >> word;) {
        words.push_back(std::move(word));
    }
    std::vector<const InstalledAircraft*> kept;
    std::copy_if(
        candidates.begin(), candidates.end(), std::back_inserter(kept), [&](const InstalledAircraft* aircraft) {
            const std::wstring line = path::CaseKey(AircraftChoiceLine(*aircraft));
            return std::all_of(words.begin(), words.end(),
                               [&](const std::wstring& word) { return line.find(word) != std::wstring::npos; });
        });
    return kept;
}

std::optional<std::wstring> ChooseLiveryAircraft(HWND owner, const std::wstring& shown,
                                                 const std::vector<const InstalledAircraft*>& candidates) {
    ChooserState state{shown, candidates, {}, std::nullopt};
    const INT_PTR ended = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CHOOSE_AIRCRAFT), owner,
                                          ChooserProc, reinterpret_cast<LPARAM>(&state));
    if (ended == -1) {
        ThrowLastError(L"ask which aircraft the livery paints", {shown});
    }
    return state.chosen;
}

}  // namespace wingdock
