#pragma once
// Move-only owners for Win32 handles: their traits and the kernel, file and registry owners
// here, the GDI owners in ui/toolkit/Handles.h.

#include <windows.h>

#include <utility>

namespace wingdock {

template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Type handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.handle_, Traits::Invalid()));
        }
        return *this;
    }

    Type Get() const noexcept { return handle_; }
    bool Valid() const noexcept { return handle_ != Traits::Invalid(); }
    explicit operator bool() const noexcept { return Valid(); }
    Type Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }

    void Reset(Type handle = Traits::Invalid()) noexcept {
        if (Valid()) {
            Traits::Close(handle_);
        }
        handle_ = handle;
    }

private:
    Type handle_ = Traits::Invalid();
};

// Traits for handles that are null when there is none, closed by `close`.
template <typename T, auto close>
struct NullHandleTraits {
    using Type = T;
    static T Invalid() noexcept { return nullptr; }
    static void Close(T handle) noexcept { close(handle); }
};

// Traits for handles that are INVALID_HANDLE_VALUE when there is none (CreateFileW,
// FindFirstFileExW), closed by `close`.
template <auto close>
struct InvalidValueHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { close(handle); }
};

using FileHandle = UniqueHandle<InvalidValueHandleTraits<CloseHandle>>;
using FindHandle = UniqueHandle<InvalidValueHandleTraits<FindClose>>;
// Processes, threads, events: the kernel objects whose "none" is null.
using KernelHandle = UniqueHandle<NullHandleTraits<HANDLE, CloseHandle>>;
using RegistryKey = UniqueHandle<NullHandleTraits<HKEY, RegCloseKey>>;

}  // namespace wingdock
