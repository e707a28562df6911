#pragma once
// What the toolkit's accessible objects share: COM's reference counting and interface
// lookup for IAccessible and IOleWindow (screen readers ask the latter for an object's
// window), IDispatch answered as having no type information, the system's own object
// answering whatever a subclass leaves alone, and the helpers their methods use. Each
// object is made for one WM_GETOBJECT and keeps only its window's handle, so a screen
// reader holding it after the window has gone is told so.

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace wingdock {

// COM interfaces have no virtual destructor: an object deletes itself in Release, through
// its own class's virtual one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AccessibleObject : public IAccessible, public IOleWindow {
public:
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call IAccessible's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

    // Unchangeable from outside: the names come from the program.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    explicit AccessibleObject(HWND window) noexcept : window_(window) {}
    virtual ~AccessibleObject() = default;

    HWND Window() const noexcept { return window_; }

private:
    std::atomic<ULONG> references_{1};
    HWND window_;
};

// An object that answers every IAccessible question as the system's own object for its
// window does; subclasses override only what they answer otherwise.
class StandardBackedObject : public AccessibleObject {
public:
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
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
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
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
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }

protected:
    StandardBackedObject(HWND window, Microsoft::WRL::ComPtr<IAccessible> standard) noexcept
        : AccessibleObject(window), standard_(std::move(standard)) {}

    IAccessible& Standard() const noexcept { return *standard_.Get(); }

private:
    Microsoft::WRL::ComPtr<IAccessible> standard_;
};
#pragma GCC diagnostic pop

// The child id a VARIANT names (CHILDID_SELF for the object itself), or nothing when it
// names none.
std::optional<LONG> ChildIdOf(const VARIANT& child) noexcept;

// `text` as a new BSTR in `out`: S_OK, S_FALSE (and no string) when it is empty.
HRESULT ReturnText(const std::wstring& text, BSTR* out) noexcept;

// A number (a child id, a role, a state) or an object as a VARIANT in `out`; a null
// object leaves it empty.
void ReturnNumber(LONG number, VARIANT* out) noexcept;
void ReturnObject(Microsoft::WRL::ComPtr<IDispatch> object, VARIANT* out) noexcept;

// The system's own object for `window`'s client area; null when it makes none.
Microsoft::WRL::ComPtr<IAccessible> StandardObjectOf(HWND window) noexcept;

// A new `Object` for `window`, made as `Object(window, standard, arguments...)` over the
// system's object for it; null when the system makes none.
template <typename Object, typename... Arguments>
Microsoft::WRL::ComPtr<IAccessible> MakeOverStandard(HWND window, Arguments&&... arguments) {
    Microsoft::WRL::ComPtr<IAccessible> standard = StandardObjectOf(window);
    if (!standard) {
        return nullptr;
    }
    Microsoft::WRL::ComPtr<IAccessible> object;
    object.Attach(new Object(window, std::move(standard), std::forward<Arguments>(arguments)...));
    return object;
}

// The accessible object of `window`'s client area, as a screen reader gets it (through
// WM_GETOBJECT), as an IDispatch; null when there is none.
Microsoft::WRL::ComPtr<IDispatch> ClientObjectOf(HWND window) noexcept;

// What WM_GETOBJECT returns for `object` (its `wParam`); 0 when it can't be handed over,
// so the window's default answer is used.
LRESULT AnswerGetObject(WPARAM wParam, IAccessible* object) noexcept;

// True when WM_GETOBJECT's `lParam` asks for the client area's object.
inline bool AsksForClient(LPARAM lParam) noexcept {
    return static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

// Runs a method's `body`, turning an exception into the HRESULT a COM caller understands.
template <typename Body>
HRESULT Answered(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace wingdock
