#include "ui/toolkit/QuestionBox.h"

#include "ui/toolkit/DpiScale.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Geometry.h"
#include "ui/toolkit/Handles.h"
#include "ui/toolkit/ModalLoop.h"
#include "ui/toolkit/SentMessages.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace wingdock {
namespace {

// The owner's property that holds its question box.
constexpr wchar_t kBoxProperty[] = L"Wingdock.QuestionBox";
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;       // the id a message box gives its words
constexpr int kScrollingTextId = 21;  // the words when they are too many for the screen
constexpr std::array<int, 3> kButtonIds = {IDYES, IDNO, IDCANCEL};

// Sizes at 96 DPI, as a message box lays itself out.
constexpr int kMargin = 11;
constexpr int kIconGap = 10;
constexpr int kWidestText = 440;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 7;
constexpr int kWorkAreaMargin = 16;  // kept free above and below a box capped to the screen

// What a box keeps besides its controls, for its life.
struct BoxState {
    HWND owner = nullptr;
    int dpi = kBaseDpi;
    Font font;
    QuestionButtons buttons = QuestionButtons::YesNo;
    int answer = 0;                    // the button the user chose; 0 while the question is open
    bool scrolls = false;              // the words are in the scrolling area
    bool passingWheel = false;         // a wheel turn is on its way to the scrolling area
    WNDPROC wordsProcedure = nullptr;  // the scrolling area's own procedure, under ScrollingTextProcedure
};

BoxState* StateOf(HWND box) noexcept { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

// Appends a string to a dialog template, as the template's words are laid out.
void AppendText(std::vector<WORD>& words, const wchar_t* text) {
    for (; *text != L'\0'; ++text) {
        words.push_back(static_cast<WORD>(*text));
    }
    words.push_back(0);
}

// A control of a predefined class (0x0080 button, 0x0081 edit, 0x0082 static), placed when
// asked; visible unless `hidden`.
void AppendControl(std::vector<WORD>& words, DWORD style, int id, WORD controlClass, const wchar_t* text,
                   bool hidden = false) {
    if (words.size() % 2 != 0) {
        words.push_back(0);  // each control starts on a DWORD
    }
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | (hidden ? 0 : WS_VISIBLE);
    item.id = static_cast<WORD>(id);
    const auto* raw = reinterpret_cast<const WORD*>(&item);
    words.insert(words.end(), raw, raw + sizeof item / sizeof(WORD));
    words.push_back(0xFFFF);
    words.push_back(controlClass);
    AppendText(words, text);
    words.push_back(0);  // no creation data
}

// The box's template: a hidden caption-and-frame dialog with the icon, the words and the
// three buttons, and a hidden read-only scrolling area for words too many for the screen
// (before the buttons, so Tab reaches it after them); the sizes are set when a question is asked.
std::vector<WORD> BoxTemplate() {
    std::vector<WORD> words;
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cdit = 6;
    const auto* raw = reinterpret_cast<const WORD*>(&dialog);
    words.insert(words.end(), raw, raw + sizeof dialog / sizeof(WORD));
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    AppendText(words, L"Wingdock");
    AppendControl(words, SS_ICON, kIconId, 0x0082, L"");
    AppendControl(words, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kTextId, 0x0082, L"");
    AppendControl(words, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP, kScrollingTextId, 0x0081, L"", true);
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, IDYES, 0x0080, L"&Yes");
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP, IDNO, 0x0080, L"&No");
    AppendControl(words, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x0080, L"Cancel");
    return words;
}

bool HasCancel(const BoxState& state) noexcept { return state.buttons == QuestionButtons::YesNoCancel; }

// The keys that scroll the words, and how far.
struct ScrollKey {
    WPARAM key;
    WORD scroll;
};
constexpr std::array<ScrollKey, 6> kScrollKeys = {{
    {VK_UP, SB_LINEUP},
    {VK_DOWN, SB_LINEDOWN},
    {VK_PRIOR, SB_PAGEUP},
    {VK_NEXT, SB_PAGEDOWN},
    {VK_HOME, SB_TOP},
    {VK_END, SB_BOTTOM},
}};

// The scrolling area's keys. It takes the arrows only, so Enter, Escape, Tab and the buttons'
// letters keep working there as they do on a button; the arrows, Page Up and Page Down, and
// Home and End (with Ctrl or without) scroll the words rather than move a caret, which a
// read-only text does not need and does not show.
LRESULT CALLBACK ScrollingTextProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const BoxState* state = StateOf(GetParent(edit));
    const WNDPROC own = state != nullptr ? state->wordsProcedure : nullptr;
    if (own == nullptr) {
        return DefWindowProcW(edit, message, wParam, lParam);
    }
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            return 0;  // the lines are wrapped: nothing to scroll across
        }
        for (const auto [key, scroll] : kScrollKeys) {
            if (wParam == key) {
                SendMessageW(edit, WM_VSCROLL, MAKEWPARAM(scroll, 0), 0);
                return 0;
            }
        }
        break;
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(own, edit, message, wParam, lParam);
        HideCaret(edit);
        return result;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        break;
    default:
        break;
    }
    return CallWindowProcW(own, edit, message, wParam, lParam);
}

// The scrolling area's rectangle widened by a pixel or two, where its focus is drawn.
RECT FocusFrameOf(HWND box) {
    const HWND edit = GetDlgItem(box, kScrollingTextId);
    RECT rect{};
    GetWindowRect(edit, &rect);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    const BoxState* state = StateOf(box);
    const int out = DpiScale(state != nullptr ? state->dpi : kBaseDpi)(2);
    InflateRect(&rect, out, out);
    return rect;
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    BoxState* state = StateOf(box);
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(box, GWLP_USERDATA, lParam);
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == kScrollingTextId && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS)) {
            // The box is drawn again there, and the area with it (the box does not clip its children).
            const RECT frame = FocusFrameOf(box);
            RedrawWindow(box, &frame, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return TRUE;
        }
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
    case WM_PAINT: {
        // A focus rectangle round the scrolling area while the keyboard is in it.
        const PaintScope paint(box);
        const HWND edit = GetDlgItem(box, kScrollingTextId);
        if (GetFocus() == edit && IsWindowVisible(edit)) {
            const RECT frame = FocusFrameOf(box);
            DrawFocusRect(paint.Dc(), &frame);
        }
        return TRUE;
    }
    case WM_MOUSEWHEEL:
        // A wheel turned while a button has the keyboard scrolls the words, as it does over them.
        if (state != nullptr && state->scrolls && !state->passingWheel) {
            state->passingWheel = true;  // the area passes back a turn it does not take itself
            SendDlgItemMessageW(box, kScrollingTextId, WM_MOUSEWHEEL, wParam, lParam);
            state->passingWheel = false;
            SetWindowLongPtrW(box, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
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
    BoxState* const owned = state.release();  // the box owns its state from here on
    const HFONT font = owned->font.Get();
    for (const int id : {kTextId, kScrollingTextId, IDYES, IDNO, IDCANCEL}) {
        SendDlgItemMessageW(box, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The scrolling area's words start and wrap where the plain words would.
    const HWND scrolling = GetDlgItem(box, kScrollingTextId);
    SendMessageW(scrolling, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    owned->wordsProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(scrolling, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollingTextProcedure)));
    if (owned->wordsProcedure == nullptr) {
        DestroyWindow(box);  // its keys would not be the box's: the message boxes ask instead
        return nullptr;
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

// `text` with each line ending as an edit control wants it, in CR LF.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            lines += L'\r';
        }
        lines += text[i];
    }
    return lines;
}

// Puts `text` in the box and lays it out around it, centred on the owner. Words that would
// make the box taller than the owner's monitor's work area go into the scrolling area
// instead, as many whole lines of them as leave the box inside it.
void LayOut(HWND box, BoxState& state, const std::wstring& text) {
    const DpiScale scale(state.dpi);
    SetDlgItemTextW(box, kTextId, text.c_str());
    // The words' size, wrapped at the widest a message box's words take.
    RECT words{0, 0, scale(kWidestText), 0};
    TEXTMETRICW metrics{};
    {
        const WindowDc dc(box);
        const SelectedObject font(dc.Get(), state.font.Get());
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &words,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
        GetTextMetricsW(dc.Get(), &metrics);
    }
    const int iconSize = SystemMetricForDpi(SM_CXICON, state.dpi);
    const int margin = scale(kMargin);
    const int textLeft = margin + iconSize + scale(kIconGap);
    const int buttonCount = HasCancel(state) ? 3 : 2;
    const int buttonWidth = scale(kButtonWidth);
    const int buttonHeight = scale(kButtonHeight);
    const int buttonGap = scale(kButtonGap);
    const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * buttonGap;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));

    int textWidth = words.right;
    int textHeight = std::max<int>(words.bottom, iconSize);
    auto clientSize = [&] {
        return SIZE{std::max<int>(textLeft + textWidth + margin, buttonsWidth + 2 * margin),
                    margin + textHeight + margin + buttonHeight + 2 * margin};
    };
    SIZE size = WindowSizeForClient(clientSize(), style, extendedStyle, state.dpi);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(state.owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int tallest = (work.bottom - work.top) - 2 * scale(kWorkAreaMargin);
    state.scrolls = size.cy > tallest;
    if (state.scrolls) {
        // Whole lines, beside the scroll bar, and at least one of them on the smallest screen.
        const int lineHeight = std::max<int>(metrics.tmHeight, 1);
        const int room = textHeight - static_cast<int>(size.cy - tallest);
        textHeight = std::max(lineHeight, room / lineHeight * lineHeight);
        textWidth = words.right + SystemMetricForDpi(SM_CXVSCROLL, state.dpi);
        size = WindowSizeForClient(clientSize(), style, extendedStyle, state.dpi);
    }
    const SIZE client = clientSize();
    const int bandTop = margin + textHeight + margin;

    Place(box, kIconId, margin, margin, iconSize, iconSize);
    const HWND plainText = GetDlgItem(box, kTextId);
    const HWND scrollingText = GetDlgItem(box, kScrollingTextId);
    if (state.scrolls) {
        SetWindowTextW(scrollingText, WithCrLf(text).c_str());
        Place(box, kScrollingTextId, textLeft, margin, textWidth, textHeight);
    } else {
        // Words shorter than the icon sit level with its middle.
        Place(box, kTextId, textLeft, margin + (textHeight - words.bottom) / 2, words.right, words.bottom);
    }
    ShowWindow(plainText, state.scrolls ? SW_HIDE : SW_SHOWNA);
    ShowWindow(scrollingText, state.scrolls ? SW_SHOWNA : SW_HIDE);
    int left = client.cx - margin - buttonsWidth;
    for (const int id : kButtonIds) {
        const bool shown = id != IDCANCEL || HasCancel(state);
        ShowWindow(GetDlgItem(box, id), shown ? SW_SHOWNA : SW_HIDE);
        if (shown) {
            Place(box, id, left, bandTop + margin, buttonWidth, buttonHeight);
            left += buttonWidth + buttonGap;
        }
    }

    RECT owner{};
    GetWindowRect(state.owner, &owner);
    POINT origin = CentredOrigin(size, owner);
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
    const std::optional<WPARAM> quit = RunModalLoop(box, [&] { return state->answer == 0; });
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
