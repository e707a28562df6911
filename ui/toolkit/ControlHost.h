#pragma once
// What a control, and the accessible object of the window it is on, ask of that top-level
// window without knowing its class: the items a screen reader finds in it, a region's
// default action, and whether it refuses its controls' input for now. PictureWindow is one.
//
// A host is found by its window's handle, through a window property it sets while its
// window exists, so an object that outlives the window (a screen reader may hold one)
// finds nothing once it is gone.

#include "ui/toolkit/AccessibleItem.h"

#include <windows.h>

#include <cstddef>
#include <vector>

namespace wingdock {

class ControlHost {
public:
    virtual ~ControlHost() = default;

    // What a screen reader finds in the window, in order: each control (in tab order), then
    // any text the window draws. A child id of the window's accessible object is an index
    // here plus one.
    virtual std::vector<AccessibleItem> AccessibleItems() const = 0;
    // Does what a click on the item at `index` does, as its key would, once the message being
    // handled is done; false when that item is no click region.
    virtual bool PostDefaultAction(size_t index) const = 0;
    // Whether the window drops its controls' mouse and keyboard input for now.
    virtual bool RefusesControlInput() const noexcept = 0;

    // The host of `window`, a top-level window of this process, or nullptr for any other.
    static const ControlHost* FromHandle(HWND window) noexcept;

protected:
    ControlHost() = default;
    ControlHost(const ControlHost&) = default;
    ControlHost& operator=(const ControlHost&) = default;

    // Makes this the host of `window` until DetachFrom; call as the window is made and as it
    // ends. False when the window can't take the property.
    [[nodiscard]] bool AttachTo(HWND window) const noexcept;
    static void DetachFrom(HWND window) noexcept;
};

// Whether `control`, a window's control, takes input now: it is enabled, and its host (if
// it has one) does not refuse its controls' input. What a user or a screen reader does to
// a control asks this, as the message loop does for keys and clicks.
bool ControlTakesInput(HWND control) noexcept;

}  // namespace wingdock
