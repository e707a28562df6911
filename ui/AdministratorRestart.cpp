#include "ui/AdministratorRestart.h"

#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"
#include "ui/toolkit/FolderScan.h"

#include <shellapi.h>

#include <utility>

namespace wingdock {
namespace {

bool TokenIsElevated() {
    HANDLE opened = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened) == FALSE) {
        return false;  // unknown: the offer does no harm
    }
    const KernelHandle token(opened);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation, &size) != FALSE &&
           elevation.TokenIsElevated != 0;
}

unsigned long ShellExecuteStart(HWND owner, const ShellStart& start) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The process ends soon after: the start must be complete when the call returns.
    info.fMask = SEE_MASK_NOASYNC;
    info.hwnd = owner;
    info.lpVerb = start.verb.c_str();
    info.lpFile = start.file.c_str();
    info.lpParameters = start.parameters.c_str();
    info.lpDirectory = start.directory.empty() ? nullptr : start.directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE ? ERROR_SUCCESS : GetLastError();
}

ElevationCheck& CurrentCheck() {
    static ElevationCheck check;
    return check;
}

ShellStarter& CurrentStarter() {
    static ShellStarter starter;
    return starter;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            ThrowLastError(L"find Wingdock's own program file", {});
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

bool RunsElevated() {
    if (CurrentCheck()) {
        const auto check = CurrentCheck();
        return check();
    }
    return TokenIsElevated();
}

ElevationCheck SetElevationCheck(ElevationCheck check) { return std::exchange(CurrentCheck(), std::move(check)); }

ShellStarter SetShellStarter(ShellStarter starter) { return std::exchange(CurrentStarter(), std::move(starter)); }

RestartOutcome RestartAsAdministrator(HWND owner, const StartArguments& arguments) {
    const ShellStart start{.verb = L"runas",
                           .file = ProgramPath(),
                           .parameters = StartParameters(arguments),
                           .directory = CurrentFolder()};
    const ShellStarter starter = CurrentStarter() ? CurrentStarter() : ShellStarter(ShellExecuteStart);
    const unsigned long result = starter(owner, start);
    if (result == ERROR_CANCELLED) {
        return RestartOutcome::Refused;
    }
    if (result != ERROR_SUCCESS) {
        throw ErrorFor(result, L"start Wingdock again as administrator", {start.file});
    }
    return RestartOutcome::Started;
}

}  // namespace wingdock
