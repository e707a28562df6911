#include "ui/toolkit/TextLink.h"

#include "ui/toolkit/ControlHost.h"

#include <utility>

namespace wingdock {
namespace {

constexpr COLORREF kDisabled = RGB(140, 140, 140);

}  // namespace

void TextLink::Create(HWND parent, int id) {
    CreateChild(parent, id, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0);
}

void TextLink::SetText(std::wstring text) {
    text_ = std::move(text);
    if (Handle() != nullptr) {
        SetWindowTextW(Handle(), text_.c_str());  // its name, for screen readers and tests
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

std::wstring TextLink::AccessibleName() const {
    std::wstring name = ChildWindowControl::AccessibleName();
    return name.empty() ? text_ : name;
}

TextLink::AccessibleAction TextLink::DefaultAccessibleAction() const { return {.name = L"Jump", .message = BM_CLICK}; }

void TextLink::OnCommand(WORD code) {
    if (code == BN_CLICKED) {
        Click();
    }
}

void TextLink::OnDrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const SavedDcState saved(dc);
    // The window's picture under the link first, as if the link had no window of its own.
    const Rect placed = Placed();
    SetViewportOrgEx(dc, -placed.left, -placed.top, nullptr);
    SendMessageW(GetParent(Handle()), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, 0, 0, nullptr);

    SelectObject(dc, ControlFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) != 0 ? kDisabled : kColour);
    RECT text = item.rcItem;
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) {
        // Around the words, where the eye is.
        RECT measured = item.rcItem;
        DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &measured,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const int width = measured.right - measured.left;
        const int height = measured.bottom - measured.top;
        RECT focus{(item.rcItem.left + item.rcItem.right - width) / 2 - 2,
                   (item.rcItem.top + item.rcItem.bottom - height) / 2 - 1,
                   (item.rcItem.left + item.rcItem.right + width) / 2 + 2,
                   (item.rcItem.top + item.rcItem.bottom + height) / 2 + 1};
        DrawFocusRect(dc, &focus);
    }
}

LRESULT TextLink::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // Enter is the link's own, not the window's default button's.
        if (lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
            reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
            return DLGC_WANTMESSAGE | DLGC_BUTTON;
        }
        return Default(message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Click();
            return 0;
        }
        return Default(message, wParam, lParam);
    case BM_CLICK:
        // A click as a button's (a screen reader's default action), unless the link takes no input.
        if (ControlTakesInput(Handle())) {
            Click();
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the drawing covers it
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace wingdock
