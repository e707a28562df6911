#pragma once
// An invisible clickable rectangle over a window's picture. It has no window of its
// own: the picture window hit-tests it, shows the hand cursor over it and reports
// its clicks, so the picture shows through and it never takes keyboard focus. A region
// may say what it does and name keys that do the same; its window then shows that in a
// tooltip over it and runs its click on those keys. To a screen reader it is a push
// button with the window's accessible name for it, whose default action is its click.

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Event.h"
#include "ui/toolkit/KeyShortcuts.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wingdock {

class ClickRegion final : public Control {
public:
    explicit ClickRegion(const ControlLayout& layout) : Control(layout) {}

    void Create(HWND /*parent*/, int /*id*/) override {}

    // The handler run for each click with the left or the right button, or a key of the region.
    void OnClick(std::function<void()> handler) { clicked_.Connect(std::move(handler)); }

    // Reports a click: runs the handler, if there is one.
    void Click() const { clicked_.Raise(); }

    // What a click does, in a few words ("Install the add-on"), and the keys that do the
    // same, the first of them the one the tooltip names. Set it in the window's
    // ConnectEvents: the window reads it as soon as the events are connected.
    void SetMeaning(std::wstring what, std::vector<Shortcut> keys) {
        what_ = std::move(what);
        keys_ = std::move(keys);
    }
    const std::vector<Shortcut>& Keys() const noexcept { return keys_; }
    const std::wstring& What() const noexcept { return what_; }

    // The tooltip's text, "Install the add-on (Alt+I)"; empty when the region has no meaning set.
    std::wstring TipText() const {
        if (what_.empty() || keys_.empty()) {
            return what_;
        }
        return what_ + L" (" + ShortcutText(keys_.front()) + L")";
    }

private:
    Event<> clicked_;
    std::wstring what_;
    std::vector<Shortcut> keys_;
};

}  // namespace wingdock
