#pragma once
// An invisible clickable rectangle over a window's picture. It has no window of its
// own: the picture window hit-tests it, shows the hand cursor over it and reports
// its clicks, so the picture shows through and it never takes keyboard focus.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"

#include <functional>

namespace wingdock {

class ClickRegion final : public Control {
public:
    explicit ClickRegion(const ControlLayout& layout) : Control(layout) {}

    void Create(HWND /*parent*/, int /*id*/) override {}

    // The handler run for each click with the left or the right button.
    void OnClick(std::function<void()> handler) { clicked_.Connect(std::move(handler)); }

    // Reports a click: runs the handler, if there is one.
    void Click() const { clicked_.Raise(); }

private:
    Event<> clicked_;
};

}  // namespace wingdock
