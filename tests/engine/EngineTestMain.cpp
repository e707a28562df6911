// The engine test program's entry: GoogleTest, or an install of its own when a
// test starts it as a child process to end it part-way.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include "ChildInstall.h"
#include "engine/install/InstallAddon.h"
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

}  // namespace
}  // namespace wingdock::fixtures

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == wingdock::fixtures::kChildInstallFlag) {
        return wingdock::fixtures::RunChildInstall();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
