// The engine test program's entry: GoogleTest, or an install of its own when a
// test starts it as a child process to end it part-way.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "ChildInstall.h"
#include "engine/install/InstallAddon.h"
#include "engine/install/RemoveAddon.h"
#include "engine/simulator/SimulatorProfile.h"
#include "engine/simulator/Variables.h"

namespace wingdock::fixtures {
namespace {

// Installs argv[2] into the FSX root argv[3]; 0 when installed, 1 when not.
int RunChildInstall() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        return 2;
    }
    int status = 0;
    try {
        LoadProfile(TheVariables(), FsxProfile);
        InstallAddon(LocateAddon(arguments[2]), arguments[3]);
    } catch (const SystemError&) {
        status = 1;
    }
    LocalFree(arguments);
    return status;
}

// Removes the install recorded as argv[3] from the FSX root argv[2], and ends this process
// at once (as a kill would) when half its files are done.
int RunChildRemoval() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        return 2;
    }
    const std::wstring root = arguments[2];
    const std::wstring record = arguments[3];
    LocalFree(arguments);
    InstallProgress progress;
    progress.WhenFileFinished([&progress](std::size_t done) {
        if (done * 2 >= progress.FilesTotal()) {
            TerminateProcess(GetCurrentProcess(), 9);
        }
    });
    try {
        RemoveAddon(root, record, &progress);
    } catch (const SystemError&) {
    }
    return 1;  // ended before half-way: nothing to end part-way
}

}  // namespace
}  // namespace wingdock::fixtures

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == wingdock::fixtures::kChildInstallFlag) {
        return wingdock::fixtures::RunChildInstall();
    }
    if (argc > 1 && argv[1] == wingdock::fixtures::kChildRemovalFlag) {
        return wingdock::fixtures::RunChildRemoval();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
