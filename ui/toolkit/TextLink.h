#pragma once
// A line of text that works like a link over a window's picture: the picture shows
// around it, it takes the keyboard focus in tab order, and a click, Enter or Space on it
// report a click. It shows the hand cursor like a click region. To a screen reader it is
// a link named by its text, whose default action ("Jump") is its click.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"

#include <functional>
#include <string>

namespace wingdock {

class TextLink final : public ChildWindowControl {
public:
    // Its text is the dialog font, underlined.
    explicit TextLink(const ControlLayout& layout) : ChildWindowControl(layout, {.underlined = true}) {}

    void Create(HWND parent, int id) override;

    // The text shown; the window gives it after the control is made.
    void SetText(std::wstring text);
    const std::wstring& Text() const noexcept { return text_; }

    // The handler run for each click, Enter or Space.
    void OnClick(std::function<void()> handler) { clicked_.Connect(std::move(handler)); }
    void Click() const { clicked_.Raise(); }

    void OnCommand(WORD code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;

    // Its text, unless the window names it otherwise.
    std::wstring AccessibleName() const override;

    // The colour of the link's text, so a test can find it on the window.
    static constexpr COLORREF kColour = RGB(51, 107, 197);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleAction DefaultAccessibleAction() const override;

    std::wstring text_;
    Event<> clicked_;
};

}  // namespace wingdock
