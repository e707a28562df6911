/*
 * Answers IAccessible queries for a window's client area, on top of the system's standard object
 * that StandardBackedObject holds. Child ids 1 to n index the vector that
 * ControlHost::AccessibleItems returns for the window, and TargetOf turns a VARIANT child into the
 * window itself, a copy of one item, or an error HRESULT. Property and Text then send each query
 * one of three ways: to the standard object for the window, to a control's own client object when
 * the item has a window, or to the item's fields for a simple child. The items are fetched afresh
 * on every call, so ids always follow the host's current list. A window that maps to no
 * ControlHost answers RPC_E_DISCONNECTED.
 */
#include "ui/toolkit/WindowAccessible.h"

#include "ui/toolkit/AccessibleItem.h"
#include "ui/toolkit/AccessibleObject.h"
#include "ui/toolkit/ControlHost.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wingdock {
namespace {

using Microsoft::WRL::ComPtr;

// Answers for the window's items itself; the window's own name, role, place and parent
// are the system's object's answers.
class WindowAccessible final : public StandardBackedObject {
public:
    WindowAccessible(HWND window, ComPtr<IAccessible> standard) : StandardBackedObject(window, std::move(standard)) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return Answered([&] {
            if (count == nullptr) {
                return E_POINTER;
            }
            *count = 0;
            // The count is already zeroed, so a caller that ignores RPC_E_DISCONNECTED still reads
            // 0.
            const ControlHost* owner = Owner();
            if (owner == nullptr) {
                return RPC_E_DISCONNECTED;
            }
            *count = static_cast<LONG>(owner->AccessibleItems().size());
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return Answered([&] {
            if (object == nullptr) {
                return E_POINTER;
            }
            *object = nullptr;
            const Target target = TargetOf(child);
            // CHILDID_SELF gives S_OK with no item, but the window is not its own child, so that
            // case becomes E_INVALIDARG; any other failure passes through unchanged.
            if (target.result != S_OK || !target.item) {
                return target.result == S_OK ? E_INVALIDARG : target.result;
            }
            if (target.item->window == nullptr) {
                return S_FALSE;  // a simple child: its properties are asked of this object
            }
            // If ClientObjectOf finds no object, *object stays null and the call returns E_FAIL.
            ComPtr<IDispatch> found = ClientObjectOf(target.item->window);
            *object = found.Detach();
            return *object != nullptr ? S_OK : E_FAIL;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Text(child, name, &IAccessible::get_accName, &AccessibleItem::name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // Value and help pass no field, so a simple child answers both with empty text, while the
        // window and controls still ask their own objects.
        return Text(child, value, &IAccessible::get_accValue, nullptr);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(child, description, &IAccessible::get_accDescription, &AccessibleItem::description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Text(child, help, &IAccessible::get_accHelp, nullptr);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Text(child, shortcut, &IAccessible::get_accKeyboardShortcut, &AccessibleItem::shortcut);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Property(
            child, [&] { return Standard().get_accRole(child, role); },
            [&](const AccessibleItem& item) {
                ReturnNumber(item.role, role);
                return S_OK;
            },
            [&](IAccessible& object, VARIANT self) { return object.get_accRole(self, role); });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Property(
            child, [&] { return Standard().get_accState(child, state); },
            [&](const AccessibleItem& item) {
                // A simple child with no default action is read-only. Visibility and enabled state
                // also come from the host window: a shown region with an action in a visible,
                // enabled window gets 0, while an actionless item in a hidden, disabled window
                // gets READONLY, INVISIBLE and UNAVAILABLE together.
                LONG flags = item.defaultAction.empty() ? STATE_SYSTEM_READONLY : 0;
                if (!item.shown || !IsWindowVisible(Window())) {
                    flags |= STATE_SYSTEM_INVISIBLE;
                }
                if (!IsWindowEnabled(Window())) {
                    flags |= STATE_SYSTEM_UNAVAILABLE;
                }
                ReturnNumber(flags, state);
                return S_OK;
            },
            [&](IAccessible& object, VARIANT self) { return object.get_accState(self, state); });
    }

    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        // Any readable child id gets S_FALSE, meaning no help topic; the id is not checked against
        // the item count here.
        return ChildIdOf(child) ? S_FALSE : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // The window itself has no default action and answers with empty text rather than asking
        // the standard object.
        return Property(
            child, [&] { return ReturnText({}, action); },
            [&](const AccessibleItem& item) { return ReturnText(item.defaultAction, action); },
            [&](IAccessible& object, VARIANT self) { return object.get_accDefaultAction(self, action); });
    }

    // The item the keyboard is on; the window itself when the keyboard is on it and no control.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return Answered([&] {
            if (child == nullptr) {
                return E_POINTER;
            }
            VariantInit(child);
            const ControlHost* owner = Owner();
            if (owner == nullptr) {
                return RPC_E_DISCONNECTED;
            }
            HWND focus = GetFocus();
            if (focus == Window()) {
                // Focus on the host window itself, rather than on any control, reports the window
                // as CHILDID_SELF.
                ReturnNumber(CHILDID_SELF, child);
                return S_OK;
            }
            for (const AccessibleItem& item : owner->AccessibleItems()) {
                // IsChild also matches focus on a descendant of a control's window, so the control
                // counts as focused when one of its inner windows holds the keyboard.
                if (item.window != nullptr && (focus == item.window || IsChild(item.window, focus))) {
                    ReturnObject(ClientObjectOf(item.window), child);
                    // An empty variant is treated as "no object for this control" and reported as
                    // E_FAIL.
                    return child->vt == VT_EMPTY ? E_FAIL : S_OK;
                }
            }
            // Focus in another window, or anywhere no control holds it, gives S_FALSE with an
            // empty variant; a simple child never holds focus.
            return S_FALSE;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        if (children == nullptr) {
            return E_POINTER;
        }
        VariantInit(children);
        // No item is ever reported as selected.
        return S_FALSE;
    }

    // Taking the focus, for a control that takes it.
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return Answered([&] {
            const Target target = TargetOf(child);
            if (target.result != S_OK) {
                return target.result;
            }
            // The window itself can take focus, and so can a control with its own window; a simple
            // child has no window and is refused below.
            HWND focusable = target.item ? target.item->window : Window();
            // Only SELFLAG_TAKEFOCUS is acted on; any other set of flags is refused.
            if ((flags & SELFLAG_TAKEFOCUS) == 0 || focusable == nullptr || !IsWindowEnabled(focusable)) {
                return DISP_E_MEMBERNOTFOUND;
            }
            SetFocus(focusable);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return Answered([&] {
            if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
                return E_POINTER;
            }
            const Target target = TargetOf(child);
            if (target.result != S_OK) {
                return target.result;
            }
            if (!target.item) {
                return Standard().accLocation(left, top, width, height, child);
            }
            // A simple child's placed rectangle is in client coordinates, while a control's bounds
            // come straight from GetWindowRect in screen coordinates.
            RECT bounds = target.item->placed.AsRECT();
            if (target.item->window != nullptr) {
                GetWindowRect(target.item->window, &bounds);
            } else {
                // The rectangle is mapped as two POINTs, its corners. For example, placed
                // {10,20,110,50} in a client area whose origin is at screen (300,200) becomes left
                // 310, top 220, width 100 and height 30.
                MapWindowPoints(Window(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
            }
            *left = bounds.left;
            *top = bounds.top;
            *width = bounds.right - bounds.left;
            *height = bounds.bottom - bounds.top;
            return S_OK;
        });
    }

    // The first and last child from the window; the next and previous among the children.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return Answered([&] {
            if (end == nullptr) {
                return E_POINTER;
            }
            VariantInit(end);
            const ControlHost* owner = Owner();
            const std::optional<LONG> from = ChildIdOf(start);
            if (owner == nullptr) {
                return RPC_E_DISCONNECTED;
            }
            if (!from) {
                return E_INVALIDARG;
            }
            const std::vector<AccessibleItem> items = owner->AccessibleItems();
            const auto count = static_cast<LONG>(items.size());
            LONG to = 0;
            // From the window itself, only first-child and last-child are handled here; every
            // other direction is left to the standard object.
            if (*from == CHILDID_SELF) {
                if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
                    return Standard().accNavigate(direction, start, end);
                }
                // With no items the count is 0, so either direction fails the range check below
                // and returns S_FALSE.
                to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
            } else if (*from < 1 || *from > count) {
                return E_INVALIDARG;
            } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
                to = *from + (direction == NAVDIR_NEXT ? 1 : -1);
            }
            // Stepping past either end gives S_FALSE. For example, NAVDIR_NEXT from child 3 of 3
            // yields 4.
            if (to < 1 || to > count) {
                return S_FALSE;
            }
            ReturnChild(items, to, end);
            return end->vt == VT_EMPTY ? E_FAIL : S_OK;
        });
    }

    // The item at a point of the screen: a control's window, a region, a shown text, or the
    // window itself; nothing outside its client area.
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return Answered([&] {
            if (child == nullptr) {
                return E_POINTER;
            }
            VariantInit(child);
            const ControlHost* owner = Owner();
            if (owner == nullptr) {
                return RPC_E_DISCONNECTED;
            }
            POINT point{x, y};
            // The point arrives in screen coordinates; the item bounds below are compared in
            // client coordinates.
            ScreenToClient(Window(), &point);
            RECT client{};
            GetClientRect(Window(), &client);
            if (!PtInRect(&client, point)) {
                return S_FALSE;
            }
            const std::vector<AccessibleItem> items = owner->AccessibleItems();
            // Items are tested in list order, so where items overlap the earlier one wins.
            for (size_t i = 0; i < items.size(); ++i) {
                const AccessibleItem& item = items[i];
                RECT bounds = item.placed.AsRECT();
                if (item.window != nullptr) {
                    GetWindowRect(item.window, &bounds);
                    // A control's screen rectangle is brought into client coordinates to match
                    // `point`.
                    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&bounds), 2);
                }
                // A control's visibility comes from its window, and a simple child's from its
                // shown flag.
                const bool shown = item.window != nullptr ? IsWindowVisible(item.window) != FALSE : item.shown;
                if (shown && PtInRect(&bounds, point)) {
                    ReturnChild(items, static_cast<LONG>(i + 1), child);
                    return child->vt == VT_EMPTY ? E_FAIL : S_OK;
                }
            }
            // A point inside the client area that no shown item covers is the window itself.
            ReturnNumber(CHILDID_SELF, child);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Answered([&] {
            const Target target = TargetOf(child);
            if (target.result != S_OK) {
                return target.result;
            }
            if (!target.item) {
                // The window itself has no default action of its own.
                return DISP_E_MEMBERNOTFOUND;
            }
            if (target.item->window != nullptr) {
                return OnChildObject(target.item->window,
                                     [](IAccessible& object, VARIANT self) { return object.accDoDefaultAction(self); });
            }
            const ControlHost* owner = Owner();
            // A disabled host window refuses a region's action, even though its controls' objects
            // are asked above without this check.
            if (!IsWindowEnabled(Window())) {
                return E_ACCESSDENIED;
            }
            // TargetOf has already checked the id, so id minus one is the item's index; a false
            // result from the host becomes DISP_E_MEMBERNOTFOUND.
            return owner->PostDefaultAction(static_cast<size_t>(ChildIdOf(child).value_or(0) - 1))
                       ? S_OK
                       : DISP_E_MEMBERNOTFOUND;
        });
    }

private:
    // What a child id names: the window itself (no item), or one of its items; `result` is
    // S_OK, or why it names nothing.
    struct Target {
        HRESULT result = S_OK;
        // An empty item with an S_OK result means the id names the window itself.
        std::optional<AccessibleItem> item{};
    };

    // Every query fetches the host again, so a window that has lost its ControlHost answers as
    // disconnected.
    const ControlHost* Owner() const noexcept { return ControlHost::FromHandle(Window()); }

    Target TargetOf(const VARIANT& child) const {
        const ControlHost* owner = Owner();
        if (owner == nullptr) {
            return {.result = RPC_E_DISCONNECTED};
        }
        const std::optional<LONG> id = ChildIdOf(child);
        if (!id) {
            return {.result = E_INVALIDARG};
        }
        if (*id == CHILDID_SELF) {
            return {};
        }
        std::vector<AccessibleItem> items = owner->AccessibleItems();
        if (*id < 1 || *id > static_cast<LONG>(items.size())) {
            return {.result = E_INVALIDARG};
        }
        // The item is moved out of a local copy of the list, so the Target stays valid whatever
        // the host does afterwards.
        return {.item = std::move(items[static_cast<size_t>(*id - 1)])};
    }

    // A property of the window (`ofWindow`), of a simple child (`ofItem`), or of a control's
    // own object, asked of it about itself (`ofObject`).
    template <typename OfWindow, typename OfItem, typename OfObject>
    HRESULT Property(const VARIANT& child, OfWindow&& ofWindow, OfItem&& ofItem, OfObject&& ofObject) {
        // An error from TargetOf returns before any of the three callbacks runs.
        return Answered([&] {
            const Target target = TargetOf(child);
            if (target.result != S_OK) {
                return target.result;
            }
            if (!target.item) {
                return ofWindow();
            }
            if (target.item->window != nullptr) {
                return OnChildObject(target.item->window, ofObject);
            }
            return ofItem(*target.item);
        });
    }

    // A text property, asked with `getter` of the window's or a control's object and read from
    // a simple child's `field`; a null field is always empty for simple children.
    using TextGetter = decltype(&IAccessible::get_accName);
    // All five text getters share get_accName's signature, so one member-function pointer type
    // covers them.
    HRESULT Text(const VARIANT& child, BSTR* out, TextGetter getter, const std::wstring AccessibleItem::*field) {
        return Property(
            child, [&] { return (Standard().*getter)(child, out); },
            [&](const AccessibleItem& item) {
                return field != nullptr ? ReturnText(item.*field, out) : ReturnText({}, out);
            },
            [&](IAccessible& object, VARIANT self) { return (object.*getter)(self, out); });
    }

    template <typename Call>
    static HRESULT OnChildObject(HWND window, Call&& call) {
        ComPtr<IAccessible> object;
        ComPtr<IDispatch> found = ClientObjectOf(window);
        // The control's object is found as IDispatch and queried for IAccessible; a missing object
        // or a failed query both give E_FAIL.
        if (!found || FAILED(found.As(&object))) {
            return E_FAIL;
        }
        VARIANT self;
        // The control's own object is asked about itself, with CHILDID_SELF, not about the id this
        // window uses for it.
        ReturnNumber(CHILDID_SELF, &self);
        return call(*object.Get(), self);
    }

    // The child `id` as navigation and hit-testing return it: a control's own object, or the id.
    static void ReturnChild(const std::vector<AccessibleItem>& items, LONG id, VARIANT* out) {
        // The id is 1-based and must already be within range; both callers check it before
        // calling.
        const AccessibleItem& item = items[static_cast<size_t>(id - 1)];
        if (item.window != nullptr) {
            ReturnObject(ClientObjectOf(item.window), out);
        } else {
            ReturnNumber(id, out);
        }
    }
};

}  // namespace

ComPtr<IAccessible> MakeWindowAccessible(HWND window) { return MakeOverStandard<WindowAccessible>(window); }

}  // namespace wingdock
