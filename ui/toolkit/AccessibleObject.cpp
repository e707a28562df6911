/*
 * Implements the COM plumbing that the toolkit's accessible objects share, and the helpers their
 * methods use to read child ids, hand back strings, numbers and objects, and fetch the system's
 * own objects. QueryInterface and the reference count keep each object alive until its last holder
 * releases it. AnswerGetObject turns a finished object into what a window returns for
 * WM_GETOBJECT.
 */
#include "ui/toolkit/AccessibleObject.h"

#include <oleauto.h>

#include <utility>

namespace wingdock {

using Microsoft::WRL::ComPtr;

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // IUnknown and IDispatch both resolve to the IAccessible base, so a request for any of the
    // three gives the same pointer; IOleWindow is the other base, whose pointer differs.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The caller owns the pointer handed out, so it takes a reference that its Release gives back.
    AddRef();
    return S_OK;
}

ULONG AccessibleObject::AddRef() { return ++references_; }

ULONG AccessibleObject::Release() {
    const ULONG left = --references_;
    // The count starts at 1 for the creator, and the release that brings it to 0 frees the object,
    // so nothing may touch the object after that call.
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    return S_OK;
}

HRESULT AccessibleObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

std::optional<LONG> ChildIdOf(const VARIANT& child) noexcept {
    if (child.vt == VT_I4) {
        return child.lVal;
    }
    if (child.vt == VT_EMPTY) {
        return CHILDID_SELF;  // some callers leave it empty for the object itself
    }
    return std::nullopt;
}

HRESULT ReturnText(const std::wstring& text, BSTR* out) noexcept {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // Empty text gives S_FALSE and a null BSTR rather than an allocated empty string.
    if (text.empty()) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    // A null result from SysAllocStringLen means the allocation failed.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void ReturnNumber(LONG number, VARIANT* out) noexcept {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = number;
}

void ReturnObject(ComPtr<IDispatch> object, VARIANT* out) noexcept {
    VariantInit(out);
    // A null object leaves the VARIANT as VT_EMPTY; otherwise the object's reference moves into
    // the VARIANT, which the caller then owns.
    if (object) {
        out->vt = VT_DISPATCH;
        out->pdispVal = object.Detach();
    }
}

ComPtr<IAccessible> StandardObjectOf(HWND window) noexcept {
    ComPtr<IAccessible> standard;
    if (FAILED(CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(standard.GetAddressOf())))) {
        return nullptr;
    }
    return standard;
}

ComPtr<IDispatch> ClientObjectOf(HWND window) noexcept {
    ComPtr<IDispatch> object;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IDispatch),
                                          reinterpret_cast<void**>(object.GetAddressOf())))) {
        return nullptr;
    }
    return object;
}

LRESULT AnswerGetObject(WPARAM wParam, IAccessible* object) noexcept {
    if (object == nullptr) {
        return 0;
    }
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, object);
    // LresultFromObject gives a negative HRESULT when it fails; turning that into 0 makes the
    // window fall back to its default answer.
    return answer > 0 ? answer : 0;
}

}  // namespace wingdock
