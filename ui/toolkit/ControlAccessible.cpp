#include "ui/toolkit/ControlAccessible.h"

#include "ui/toolkit/AccessibleObject.h"
#include "ui/toolkit/ControlHost.h"

#include <utility>

namespace wingdock {
namespace {

using Microsoft::WRL::ComPtr;

// Everything not about the control itself (its items, its place, its parent) is the
// system's object's answer.
class ControlAccessible final : public StandardBackedObject {
public:
    ControlAccessible(HWND control, ComPtr<IAccessible> standard, ControlAccessibility accessibility)
        : StandardBackedObject(control, std::move(standard)), accessibility_(std::move(accessibility)) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && !accessibility_.name.empty()) {
            return Answered([&] { return ReturnText(accessibility_.name, name); });
        }
        return Standard().get_accName(child, name);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child) && accessibility_.role != 0 && role != nullptr) {
            ReturnNumber(accessibility_.role, role);
            return S_OK;
        }
        return Standard().get_accRole(child, role);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child) && !accessibility_.defaultAction.empty()) {
            return Answered([&] { return ReturnText(accessibility_.defaultAction, action); });
        }
        return Standard().get_accDefaultAction(child, action);
    }

    // Posted, as a key would be: the action may open a window of its own, and the screen
    // reader's call must not wait for it.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child) && accessibility_.actionMessage != 0) {
            if (!IsWindow(Window())) {
                return RPC_E_DISCONNECTED;
            }
            if (!ControlTakesInput(Window())) {
                return E_ACCESSDENIED;
            }
            return PostMessageW(Window(), accessibility_.actionMessage, 0, 0) ? S_OK : E_FAIL;
        }
        return Standard().accDoDefaultAction(child);
    }

private:
    static bool IsSelf(const VARIANT& child) noexcept { return ChildIdOf(child) == CHILDID_SELF; }

    ControlAccessibility accessibility_;
};

}  // namespace

ComPtr<IAccessible> MakeControlAccessible(HWND control, ControlAccessibility accessibility) {
    return MakeOverStandard<ControlAccessible>(control, std::move(accessibility));
}

}  // namespace wingdock
