// Installs one add-on into one FSX root as INSTALL does (DecideInstall, then RunInstall), so
// the benchmark can time the engine as a whole process beside other copiers.
// Usage: install_addon_bench <add-on folder> <simulator root> [package]; the add-on folder
// may lie inside a .zip file ("D:\\Downloads\\Cub.zip\\Cub"), as the window lets one be
// chosen. With "package", the folder is a package laid out like the simulator's folders,
// recognised and installed as the window installs one once its question is answered Yes.
// install_addon_bench --remove <simulator root> removes the install recorded last there.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "engine/install/InstallDecision.h"
#include "engine/records/InstallRecord.h"
#include "engine/removal/RemoveAddon.h"
#include "engine/simulator/SimulatorProfile.h"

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
    if (argc == 3 && std::wstring(argv[1]) == L"--remove") {
        try {
            const std::vector<wingdock::InstallRecord> records = wingdock::ReadRecords(argv[2]);
            if (records.empty()) {
                PrintError(L"No install is recorded in " + std::wstring(argv[2]));
                return 1;
            }
            wingdock::RemoveAddon(argv[2], records.front().name);
        } catch (const wingdock::SystemError& error) {
            PrintError(error.Message());
            return 1;
        }
        return 0;
    }
    const bool package = argc == 4 && std::wstring(argv[3]) == L"package";
    if (argc != 3 && !package) {
        PrintError(L"Usage: install_addon_bench <add-on folder> <simulator root> [package]");
        return 2;
    }
    try {
        // As INSTALL does it, with its question answered Yes.
        const wingdock::InstallDecision decision =
            wingdock::DecideInstall(wingdock::LocateAddon(argv[1]), argv[2], wingdock::FsxProfile);
        const wingdock::InstallOffer expected =
            package ? wingdock::InstallOffer::Package : wingdock::InstallOffer::AtOnce;
        if (decision.offer != expected) {
            PrintError(L"Not recognised as " + std::wstring(package ? L"a package: " : L"an aircraft folder: ") +
                       decision.shown);
            return 1;
        }
        wingdock::RunInstall(*wingdock::FirstOffered(decision));
    } catch (const wingdock::SystemError& error) {
        PrintError(error.Message());
        return 1;
    } catch (const std::exception& error) {
        PrintError(std::string("Install failed: ") + error.what());
        return 1;
    }
    return 0;
}
