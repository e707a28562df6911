#include "support/UnixPrograms.h"

#include "engine/base/Utf8.h"

namespace wingdock::fixtures {

std::wstring UnixPathOf(const std::wstring& path) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto unixName =
        kernel ? reinterpret_cast<UnixName>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")))
               : nullptr;
    char* name = unixName ? unixName(path.c_str()) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::wstring wide = FromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return wide;
}

bool RunUnixProgram(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace wingdock::fixtures
