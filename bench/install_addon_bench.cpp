// Installs one add-on into one FSX root with InstallAddon and nothing else, so
// the benchmark can time the engine as a whole process beside other copiers.
// Usage: install_addon_bench <add-on folder> <simulator root>; the add-on folder may lie
// inside a .zip file ("D:\\Downloads\\Cub.zip\\Cub"), as the window lets one be chosen.

#include <windows.h>

#include <exception>
#include <string>

#include "engine/install/InstallAddon.h"
#include "engine/simulator/SimulatorProfile.h"
#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/simulator/Variables.h"

namespace {

// Writes a line of UTF-8 text to standard error.
void PrintError(const std::string& utf8) {
    const std::string line = utf8 + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void PrintError(const std::wstring& text) { PrintError(wingdock::ToUtf8(text)); }

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        PrintError(L"Usage: install_addon_bench <add-on folder> <simulator root>");
        return 2;
    }
    try {
        wingdock::LoadProfile(wingdock::TheVariables(), wingdock::FsxProfile);
        wingdock::InstallAddon(wingdock::LocateAddon(argv[1]), argv[2]);
    } catch (const wingdock::SystemError& error) {
        PrintError(error.Message());
        return 1;
    } catch (const std::exception& error) {
        PrintError(std::string("Install failed: ") + error.what());
        return 1;
    }
    return 0;
}
