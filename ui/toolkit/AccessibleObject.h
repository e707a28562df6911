#pragma once
// What the toolkit's accessible objects share: COM's reference counting and interface
// lookup for IAccessible and IOleWindow (screen readers ask the latter for an object's
// window), IDispatch answered as having no type information, and the helpers their
// methods use. Each object is made for one WM_GETOBJECT and keeps only its window's
// handle, so a screen reader holding it after the window has gone is told so.

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <new>
#include <optional>
#include <string>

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
