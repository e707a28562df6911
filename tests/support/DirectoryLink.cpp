#include "support/DirectoryLink.h"

#include "engine/UniqueHandle.h"
#include "engine/Utf8.h"

#include <windows.h>

#include "support/TestFiles.h"

namespace wingdock::fixtures {
namespace {

// The Unix path Wine keeps a Windows path at; empty when not running under Wine.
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

// Waits until `done` holds, for at most ten seconds.
template <typename Condition>
bool WaitFor(Condition done) {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(10);
    }
    return true;
}

// Starts a Unix program through Wine. Wine gives back a handle that does not
// wait for a Unix program to end, so callers wait for its effect instead.
void RunUnixProgram(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace

bool IsLink(const std::wstring& path) {
    // Looked up as its parent lists it: asked directly, a link may report its target's attributes.
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(LongForm(path).c_str(), &data));
    return find && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target) {
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        IsLink(link)) {
        return true;
    }
    const std::wstring unixLink = UnixPathOf(link);
    const std::wstring unixTarget = UnixPathOf(target);
    if (unixLink.empty() || unixTarget.empty()) {
        return false;
    }
    RunUnixProgram(L"/bin/ln -s -- " + Quoted(unixTarget) + L" " + Quoted(unixLink));
    return WaitFor([&link] { return IsLink(link); });
}

void RemoveDirectoryLink(const std::wstring& link) {
    if (RemoveDirectoryW(LongForm(link).c_str()) || !IsLink(link)) {
        return;
    }
    // Wine cannot remove a Unix symbolic link to a folder; rm removes the link, not its target.
    const std::wstring unixLink = UnixPathOf(link);
    if (!unixLink.empty()) {
        RunUnixProgram(L"/bin/rm -f -- " + Quoted(unixLink));
        WaitFor([&link] { return !IsLink(link); });
    }
}

}  // namespace wingdock::fixtures
