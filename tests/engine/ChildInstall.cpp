#include "ChildInstall.h"

#include "support/UnixPrograms.h"

namespace wingdock::fixtures {

ChildInstall::ChildInstall(const std::wstring& addonFolder, const std::wstring& simulatorRoot)
    : ChildInstall(kChildInstallFlag, {addonFolder, simulatorRoot}) {}

ChildInstall::ChildInstall(std::string_view flag, const std::vector<std::wstring>& arguments) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = Quoted(self) + L" " + std::wstring(flag.begin(), flag.end());
    for (const std::wstring& argument : arguments) {
        commandLine += L" " + Quoted(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &startup, &child)) {
        CloseHandle(child.hThread);
        process_ = child.hProcess;
        processId_ = child.dwProcessId;
    }
}

ChildInstall::~ChildInstall() {
    if (process_ != nullptr) {
        Kill();
        CloseHandle(process_);
    }
}

DWORD ChildInstall::Wait() {
    WaitForSingleObject(process_, 60000);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

bool ChildInstall::Kill() {
    const bool running = WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
    if (running) {
        TerminateProcess(process_, 9);
    }
    WaitForSingleObject(process_, 30000);
    return running;
}

}  // namespace wingdock::fixtures
