/*
 * Runs an install or a removal in a second copy of this test program, so a test can end it
 * part-way. The parent side builds a command line of this program's own path, a flag and the
 * quoted arguments, starts it without a window and keeps the process handle. For a blocked install
 * it first creates a named event; the child opens that event by name and wraps the source of one
 * planned file so the copy writes one chunk, signals the event and sleeps until killed. The
 * removal child ends itself once half its files are done. The destructor kills any child still
 * running.
 */
#include "ChildInstall.h"

#include <shellapi.h>

#include <atomic>
#include <memory>

#include "engine/base/PathText.h"
#include "engine/install/InstallAddon.h"
#include "engine/removal/RemoveAddon.h"
#include "engine/simulator/SimulatorProfile.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {
namespace {

// The child must be this same executable, so its path is read from the running module. A path
// longer than the buffer is cut to MAX_PATH characters.
std::wstring OwnPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return self;
}

// The child's argv comes out as: [0] this program, [1] the unquoted flag, then one entry per
// argument. That is why RunChildInstall wants 6 entries (4 arguments) and RunChildRemoval 4 (2
// arguments).
std::wstring CommandLine(std::string_view flag, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = Quoted(OwnPath()) + L" " + std::wstring(flag.begin(), flag.end());
    for (const std::wstring& argument : arguments) {
        commandLine += L" " + Quoted(argument);
    }
    return commandLine;
}

// A source that hands on its first chunk, then tells the test through `event` and
// waits until its process is ended: the copy stands half written.
class BlocksAfterFirstChunk final : public FileSource {
public:
    BlocksAfterFirstChunk(std::shared_ptr<const FileSource> real, HANDLE event)
        : real_(std::move(real)), event_(event) {}
    std::wstring Display() const override { return real_->Display(); }
    // The wrapped writer stops the copy inside the real source's first chunk, so no later chunk is
    // ever written and the call never returns.
    void Deliver(std::span<char> buffer, const ByteWriter& write) const override {
        real_->Deliver(buffer, [&](std::span<const char> bytes) {
            write(bytes);
            // The chunk is written before the event is set, so once the parent sees the event the
            // destination already holds part of the file.
            SetEvent(event_);
            Sleep(INFINITE);
        });
    }

private:
    std::shared_ptr<const FileSource> real_;
    HANDLE event_;
};

// Plans, checks and runs the install with the copy of `blockedFile` blocked.
int InstallBlocked(const std::wstring& addon, const std::wstring& root, const std::wstring& blockedFile,
                   const std::wstring& eventName) {
    // Returns 2 when the parent's event can't be opened. EVENT_MODIFY_STATE is the only access
    // SetEvent needs.
    const KernelHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName.c_str()));
    if (!event) {
        return 2;
    }
    InstallationPlan plan = PlanInstallation(*OpenAddonTree(LocateAddon(addon)), root, InstallSteps(FsxProfile));
    // The plan is checked before any source is wrapped, so a failed check throws SystemError and
    // RunChildInstall reports 1 with nothing copied.
    CheckPlan(plan);
    bool found = false;
    for (PlannedFile& file : plan.files) {
        // Destinations are compared ignoring case, in their display form; every planned file whose
        // destination matches is wrapped.
        if (path::SameIgnoringCase(path::Display(file.destination), blockedFile)) {
            file.source = std::make_shared<BlocksAfterFirstChunk>(file.source, event.Get());
            found = true;
        }
    }
    // No file matched the given path: 2 is returned rather than running an install that would
    // never block.
    if (!found) {
        return 2;
    }
    // When blocking works this call never returns; the parent ends the process while it is here.
    RunPlan(plan);
    return 0;
}

}  // namespace

// Only SystemError is turned into 1; any other exception leaves this function.
int RunChildInstall() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 6) {
        return 2;
    }
    int status = 0;
    try {
        // Each argv pointer becomes a std::wstring before the call, so freeing argv afterwards
        // leaves InstallBlocked's arguments intact.
        status = InstallBlocked(arguments[2], arguments[3], arguments[4], arguments[5]);
    } catch (const SystemError&) {
        status = 1;
    }
    LocalFree(arguments);
    return status;
}

int RunChildRemoval() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        return 2;
    }
    // Root and record are copied out of argv before LocalFree releases it.
    const std::wstring root = arguments[2];
    const std::wstring record = arguments[3];
    LocalFree(arguments);
    WorkProgress progress;
    progress.WhenFileFinished([&progress](std::size_t done) {
        // With 10 files in total, the process ends at the 5th finished file. TerminateProcess on
        // itself unwinds nothing, just as a kill from outside would not.
        if (done * 2 >= progress.FilesTotal()) {
            TerminateProcess(GetCurrentProcess(), 9);
        }
    });
    try {
        // A SystemError is swallowed, so a removal that fails and one that finishes both reach the
        // return of 1.
        RemoveAddon(root, record, &progress);
    } catch (const SystemError&) {
    }
    return 1;  // ended before half-way: nothing to end part-way
}

ChildInstall::ChildInstall(std::string_view flag, const std::vector<std::wstring>& arguments) {
    Start(CommandLine(flag, arguments));
}

ChildInstall::ChildInstall(const std::wstring& addonFolder, const std::wstring& simulatorRoot,
                           const std::wstring& blockedFile) {
    // The process id and a counter go into the event name, so two children in one test, or two
    // test programs running at once, never share an event.
    static std::atomic<unsigned> counter{0};
    const std::wstring eventName =
        L"wingdock-test-blocked-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    // A manual-reset event that starts unset: once the child sets it, it stays set for every later
    // wait. If it can't be created, no child starts and Started() is false.
    blocked_.Reset(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    if (blocked_) {
        Start(CommandLine(kChildInstallFlag, {addonFolder, simulatorRoot, blockedFile, eventName}));
    }
}

// CreateProcessW may write into its command line, so the string is taken by value and passed
// through data(). The thread handle is closed at once because only the process handle is waited
// on; when creation fails, process_ stays empty.
void ChildInstall::Start(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &startup, &child)) {
        CloseHandle(child.hThread);
        process_.Reset(child.hProcess);
        processId_ = child.dwProcessId;
    }
}

ChildInstall::~ChildInstall() {
    if (process_) {
        Kill();
    }
}

// The event is at index 0. With bWaitAll FALSE, WAIT_OBJECT_0 is returned only when the event is
// set, and Windows also reports the lowest index when both are signalled. A child that already
// ended or a timeout gives false.
bool ChildInstall::WaitUntilBlocked(DWORD milliseconds) {
    if (!process_ || !blocked_) {
        return false;
    }
    const HANDLE handles[] = {blocked_.Get(), process_.Get()};
    return WaitForMultipleObjects(2, handles, FALSE, milliseconds) == WAIT_OBJECT_0;
}

// The wait is bounded at 60 seconds; a child still running after that reports STILL_ACTIVE as its
// exit code.
DWORD ChildInstall::Wait() {
    WaitForSingleObject(process_.Get(), 60000);
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

bool ChildInstall::Kill() {
    // A zero-time wait that times out means the process still runs.
    const bool running = WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
    if (running) {
        TerminateProcess(process_.Get(), 9);
    }
    // The wait runs even when the child had already ended, so it returns only once the process is
    // gone, bounded at 30 seconds.
    WaitForSingleObject(process_.Get(), 30000);
    return running;
}

}  // namespace wingdock::fixtures
