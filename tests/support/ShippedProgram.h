#pragma once
// The built Wingdock.exe next to the test programs' folder: its path, and the file loaded as data.

#include <windows.h>

#include <iterator>
#include <span>
#include <string>

namespace wingdock::test {

// "<folder of this test program>\..\Wingdock.exe"
inline std::wstring ShippedProgramPath() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    std::wstring path(buffer, length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + L"..\\Wingdock.exe";
}

// Wingdock.exe mapped for reading its resources only; no code of it runs.
class ShippedProgram {
public:
    ShippedProgram()
        : module_(LoadLibraryExW(ShippedProgramPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ShippedProgram(const ShippedProgram&) = delete;
    ShippedProgram& operator=(const ShippedProgram&) = delete;
    ~ShippedProgram() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    HMODULE Module() const noexcept { return module_; }

    // The bytes of resource `id` of `type`, or an empty view if it is missing.
    std::span<const BYTE> Resource(LPCWSTR type, int id) const {
        HRSRC info = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (info == nullptr) {
            return {};
        }
        HGLOBAL handle = LoadResource(module_, info);
        const void* data = handle != nullptr ? LockResource(handle) : nullptr;
        if (data == nullptr) {
            return {};
        }
        return {static_cast<const BYTE*>(data), SizeofResource(module_, info)};
    }

private:
    HMODULE module_;
};

}  // namespace wingdock::test
