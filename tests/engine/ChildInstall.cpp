#include "ChildInstall.h"

#include "support/UnixPrograms.h"

namespace wingdock::fixtures {

ChildInstall::ChildInstall(const std::wstring& addonFolder, const std::wstring& simulatorRoot) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = Quoted(self) + L" " + std::wstring(kChildInstallFlag.begin(), kChildInstallFlag.end()) +
                               L" " + Quoted(addonFolder) + L" " + Quoted(simulatorRoot);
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

bool ChildInstall::Kill() {
    const bool running = WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
    if (running) {
        TerminateProcess(process_, 9);
    }
    WaitForSingleObject(process_, 30000);
    return running;
}

}  // namespace wingdock::fixtures
