#include "ui/toolkit/QuestionBox.h"

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/MessageDispatch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace wingdock {
namespace {

// The owner's property that holds its question box.
constexpr wchar_t kBoxProperty[] = L"Wingdock.QuestionBox";
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;  // the id a message box gives its words
constexpr std::array<int, 3> kButtonIds = {IDYES, IDNO, IDCANCEL};

// Sizes at 96 DPI, as a message box lays itself out.
constexpr int kMargin = 11;
constexpr int kIconGap = 10;
constexpr int kWidestText = 440;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 7;

// What a box keeps besides its controls, for its life.
struct BoxState {
    HWND owner = nullptr;
    int dpi = kBaseDpi;
    Font font;
    QuestionButtons buttons = QuestionButtons::YesNo;
    int answer = 0;  // the button the user chose; 0 while the question is open
};

BoxState* StateOf(HWND box) noexcept { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

// Appends a string to a dialog template, as the template's words are laid out.
void AppendText(std::vector<WORD>& words, const wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        words.push_back(static_cast<WORD>(*text));
    }
    words.push_back(0);
}

// A control of a predefined class (0x0080 button, 0x0082 static), placed when asked.
void AppendControl(std::vector<WORD>& words, DWORD style, int id, WORD controlClass, const wchar_t* text) {
    if (words.size() % 2 != 0) {
        words.push_back(0);  // each control starts on a DWORD
    }
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.id = static_cast<WORD>(id);
    const auto* raw = reinterpret_cast<const WORD*>(&item);
    words.insert(words.end(), raw, raw + sizeof item / sizeof(WORD));
    words.push_back(0xFFFF);
    words.push_back(controlClass);
    AppendText(words, text);
    words.push_back(0);  // no creation data
}

// The box's template: a hidden caption-and-frame dialog with the icon, the words and the
// three buttons; the sizes are set when a question is asked.
std::vector<WORD> BoxTemplate() {
    std::vector<WORD> words;
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cdit = 5;
    const auto* raw = reinterpret_cast<const WORD*>(&dialog);
    words.insert(words.end(), raw, raw + sizeof dialog / sizeof(WORD));
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    AppendText(words, L"Wingdock");
    AppendControl(words, SS_ICON, kIconId, 0x0082, L"");
    AppendControl(words, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kTextId, 0x0082, L"");
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, IDYES, 0x0080, L"&Yes");
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP, IDNO, 0x0080, L"&No");
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x0080, L"Cancel");
    return words;
}

bool HasCancel(const BoxState& state) noexcept { return state.buttons == QuestionButtons::YesNoCancel; }

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    BoxState* state = StateOf(box);
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(box, GWLP_USERDATA, lParam);
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (state == nullptr || std::find(kButtonIds.begin(), kButtonIds.end(), id) == kButtonIds.end()) {
            return FALSE;
        }
        // Escape (which the dialog manager turns into Cancel) does nothing without a Cancel button.
        if (id != IDCANCEL || HasCancel(*state)) {
            state->answer = id;
        }
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // The words on the window colour, as a message box shows them.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    case WM_ERASEBKGND: {
        // The buttons stand on a band of the dialog colour along the bottom.
        RECT client{};
        GetClientRect(box, &client);
        const DpiScale scale(state != nullptr ? state->dpi : kBaseDpi);
        RECT band = client;
        band.top = std::max(client.top, client.bottom - scale(kButtonHeight + 2 * kMargin));
        RECT words = client;
        words.bottom = band.top;
        FillRect(reinterpret_cast<HDC>(wParam), &words, GetSysColorBrush(COLOR_WINDOW));
        FillRect(reinterpret_cast<HDC>(wParam), &band, GetSysColorBrush(COLOR_BTNFACE));
        SetWindowLongPtrW(box, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_DESTROY:
        if (state != nullptr && GetPropW(state->owner, kBoxProperty) == box) {
            RemovePropW(state->owner, kBoxProperty);
        }
        return FALSE;
    case WM_NCDESTROY:
        SetWindowLongPtrW(box, GWLP_USERDATA, 0);
        delete state;
        return FALSE;
    default:
        return FALSE;
    }
}

// The box made for `owner`, hidden, or null when it can't be made.
HWND MakeBox(HWND owner) {
    auto state = std::make_unique<BoxState>();
    state->owner = owner;
    state->dpi = WindowDpi(owner);
    const DpiScale scale(state->dpi);
    try {
        state->font = MakeFont({.message = true}, scale);  // the words as message boxes write them
    } catch (...) {
        return nullptr;
    }
    const std::vector<WORD> words = BoxTemplate();
    const HWND box =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                                   BoxProcedure, reinterpret_cast<LPARAM>(state.get()));
    if (box == nullptr) {
        return nullptr;
    }
    const HFONT font = state.release()->font.Get();  // the box owns its state from here on
    for (const int id : {kTextId, IDYES, IDNO, IDCANCEL}) {
        SendDlgItemMessageW(box, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    const int iconSize = SystemMetricForDpi(SM_CXICON, scale.Dpi());
    if (const auto icon =
            static_cast<HICON>(LoadImageW(nullptr, IDI_QUESTION, IMAGE_ICON, iconSize, iconSize, LR_SHARED))) {
        SendDlgItemMessageW(box, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    SetPropW(owner, kBoxProperty, box);
    return box;
}

// `owner`'s box, made again when the owner has moved to a monitor of another DPI.
HWND BoxOf(HWND owner) {
    const auto box = static_cast<HWND>(GetPropW(owner, kBoxProperty));
    if (box == nullptr || !IsWindow(box)) {
        return nullptr;
    }
    if (const BoxState* state = StateOf(box); state != nullptr && state->dpi != WindowDpi(owner)) {
        DestroyWindow(box);
        return MakeBox(owner);
    }
    return box;
}

void Place(HWND box, int id, int left, int top, int width, int height) {
    SetWindowPos(GetDlgItem(box, id), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts `text` in the box and lays it out around it, centred on the owner.
void LayOut(HWND box, const BoxState& state, const std::wstring& text) {
    const DpiScale scale(state.dpi);
    SetDlgItemTextW(box, kTextId, text.c_str());
    // The words' size, wrapped at the widest a message box's words take.
    RECT words{0, 0, scale(kWidestText), 0};
    {
        const WindowDc dc(box);
        const SelectedObject font(dc.Get(), state.font.Get());
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &words,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
    }
    const int iconSize = SystemMetricForDpi(SM_CXICON, state.dpi);
    const int margin = scale(kMargin);
    const int textLeft = margin + iconSize + scale(kIconGap);
    const int textHeight = std::max<int>(words.bottom, iconSize);
    const int buttonCount = HasCancel(state) ? 3 : 2;
    const int buttonWidth = scale(kButtonWidth);
    const int buttonHeight = scale(kButtonHeight);
    const int buttonGap = scale(kButtonGap);
    const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;
    const int clientWidth = std::max<int>(textLeft + words.right + margin, buttonsWidth + 2 * margin);
    const int bandTop = margin + textHeight + margin;
    const int clientHeight = bandTop + buttonHeight + 2 * margin;

    Place(box, kIconId, margin, margin, iconSize, iconSize);
    // Words shorter than the icon sit level with its middle.
    Place(box, kTextId, textLeft, margin + (textHeight - words.bottom) / 2, words.right, words.bottom);
    int left = clientWidth - margin - buttonsWidth;
    for (const int id : kButtonIds) {
        const bool shown = id != IDCANCEL || HasCancel(state);
        ShowWindow(GetDlgItem(box, id), shown ? SW_SHOWNA : SW_HIDE);
        if (shown) {
            Place(box, id, left, bandTop + margin, buttonWidth, buttonHeight);
            left += buttonWidth + buttonGap;
        }
    }

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));
    const SIZE size = WindowSizeForClient(SIZE{clientWidth, clientHeight}, style, extendedStyle, state.dpi);
    RECT owner{};
    GetWindowRect(state.owner, &owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(state.owner, MONITOR_DEFAULTTONEAREST), &monitor);
    POINT origin = CentredOrigin(size, owner);
    const RECT& work = monitor.rcWork;
    origin.x = std::clamp<LONG>(origin.x, work.left, std::max<LONG>(work.left, work.right - size.cx));
    origin.y = std::clamp<LONG>(origin.y, work.top, std::max<LONG>(work.top, work.bottom - size.cy));
    SetWindowPos(box, HWND_TOP, origin.x, origin.y, size.cx, size.cy, SWP_NOACTIVATE);
}

// Makes `id` the preselected button, with the keyboard on it.
void Preselect(HWND box, int id) {
    for (const int button : kButtonIds) {
        SendDlgItemMessageW(box, button, BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(id), 0);
    SetFocus(GetDlgItem(box, id));
}

}  // namespace

void PrepareQuestionBox(HWND owner) noexcept {
    try {
        if (owner != nullptr && GetPropW(owner, kBoxProperty) == nullptr) {
            MakeBox(owner);
        }
    } catch (...) {
        // no box: the questions come in message boxes
    }
}

std::optional<Answer> AskInQuestionBox(HWND owner, const std::wstring& text, QuestionButtons buttons) {
    const HWND box = owner != nullptr ? BoxOf(owner) : nullptr;
    BoxState* state = box != nullptr ? StateOf(box) : nullptr;
    if (state == nullptr || IsWindowVisible(box)) {
        return std::nullopt;  // none, or already asking (a second question takes a message box)
    }
    // The box asks this question only: a question asked meanwhile takes a message box.
    state->buttons = buttons;
    state->answer = 0;
    const bool hasCancel = HasCancel(*state);
    try {
        LayOut(box, *state, text);
    } catch (...) {
        return std::nullopt;  // the message box then asks
    }
    AnswerSentMessages();
    // The close box and Alt+F4 cancel only where Cancel does.
    EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | (hasCancel ? MF_ENABLED : MF_GRAYED));

    // Modal on its owner, as a message box is. Between the steps, what other programs and
    // threads have sent is answered (a screen reader's questions, say), none of the owner's input.
    // An owner some other box already holds disabled stays so afterwards.
    const bool ownerWasEnabled = IsWindowEnabled(owner) != FALSE;
    EnableWindow(owner, FALSE);
    AnswerSentMessages();
    ShowWindow(box, SW_SHOW);
    Preselect(box, buttons == QuestionButtons::YesNo ? IDNO : IDYES);
    std::optional<WPARAM> quit;
    MSG message{};
    while (IsWindow(box) && state->answer == 0) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quit = message.wParam;  // passed on to the loop outside once the box is closed
            break;
        }
        if (got == -1) {
            break;
        }
        if (!IsDialogMessageW(box, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    const int answer = IsWindow(box) ? state->answer : 0;
    // The owner first, so the activation goes back to it when the box goes. The box goes
    // rather than hides (Wine without a window manager waits two seconds for a hidden
    // window's withdrawal), and the next question's box is made now, hidden.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(box)) {
        DestroyWindow(box);
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(*quit));
    } else if (IsWindow(owner)) {
        PrepareQuestionBox(owner);
    }
    // Closed without an answer (the program ending): the answer that changes nothing.
    return answer != 0 ? AnswerOfButton(answer) : (hasCancel ? Answer::Cancel : Answer::No);
}

}  // namespace wingdock
