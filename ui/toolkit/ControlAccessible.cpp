#include "ui/toolkit/ControlAccessible.h"

#include "ui/toolkit/AccessibleObject.h"

#include <utility>

namespace wingdock {
namespace {

using Microsoft::WRL::ComPtr;

// Everything not about the control itself (its items, its place, its parent) is the
// system's object's answer.
class ControlAccessible final : public AccessibleObject {
public:
    ControlAccessible(HWND control, ComPtr<IAccessible> standard, ControlAccessibility accessibility)
        : AccessibleObject(control), standard_(std::move(standard)), accessibility_(std::move(accessibility)) {}

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && !accessibility_.name.empty()) {
            return Answered([&] { return ReturnText(accessibility_.name, name); });
        }
        return standard_->get_accName(child, name);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child) && accessibility_.role != 0 && role != nullptr) {
            ReturnNumber(accessibility_.role, role);
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child) && !accessibility_.defaultAction.empty()) {
            return Answered([&] { return ReturnText(accessibility_.defaultAction, action); });
        }
        return standard_->get_accDefaultAction(child, action);
    }

    // Posted, as a key would be: the action may open a window of its own, and the screen
    // reader's call must not wait for it.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child) && accessibility_.actionMessage != 0) {
            if (!IsWindow(Window())) {
                return RPC_E_DISCONNECTED;
            }
            if (!IsWindowEnabled(Window())) {
                return E_ACCESSDENIED;
            }
            return PostMessageW(Window(), accessibility_.actionMessage, 0, 0) ? S_OK : E_FAIL;
        }
        return standard_->accDoDefaultAction(child);
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }

private:
    static bool IsSelf(const VARIANT& child) noexcept { return ChildIdOf(child) == CHILDID_SELF; }

    ComPtr<IAccessible> standard_;
    ControlAccessibility accessibility_;
};

}  // namespace

ComPtr<IAccessible> MakeControlAccessible(HWND control, ControlAccessibility accessibility) {
    ComPtr<IAccessible> standard;
    if (FAILED(CreateStdAccessibleObject(control, static_cast<LONG>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(standard.GetAddressOf()))) ||
        !standard) {
        return nullptr;
    }
    ComPtr<IAccessible> object;
    object.Attach(new ControlAccessible(control, std::move(standard), std::move(accessibility)));
    return object;
}

}  // namespace wingdock
