#pragma once
// COM on the calling thread for one scope, in a single-threaded apartment: pictures are
// decoded through it, and screen readers reach the windows' accessible objects through it.
// A thread that already runs COM in the other apartment model (RPC_E_CHANGED_MODE) can
// use it as it is.

#include <windows.h>
#include <objbase.h>

namespace wingdock {

class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    HRESULT Result() const noexcept { return result_; }

private:
    HRESULT result_;
};

}  // namespace wingdock
