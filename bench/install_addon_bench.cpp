// Installs one add-on into one FSX root as INSTALL does (DecideInstall, then RunInstall), so
// the benchmark can time the engine as a whole process beside other copiers.
// Usage: install_addon_bench <add-on folder> <simulator root> [package]; the add-on folder
// may lie inside a .zip file ("D:\\Downloads\\Cub.zip\\Cub"), as the window lets one be
// chosen. With "package", the folder is a package laid out like the simulator's folders,
// recognised and installed as the window installs one once its question is answered Yes.
// install_addon_bench --remove <simulator root> removes the install recorded last there.
// install_addon_bench --decide <package> <simulator root> times DecideInstall alone on a
// package (a folder, or a path through a .zip), twice: first reading everything, then
// again with the archive's directory kept, as the window has it once its add-on list
// has opened the archive. Prints both in milliseconds; installs nothing.
// install_addon_bench --aircraft <simulator root> times ReadSimulatorAircraft once on an
// FSX root, as the window reads the installed aircraft, and prints it in milliseconds with
// how many aircraft and variations it found (and how many aircraft.cfg it could not read).
// install_addon_bench --write-records <simulator root> <records> <files> writes that many
// install records, each of that many files (one a day back from today, each with four
// titles), into the root's records folder, for the dialog of installed add-ons to list.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/aircraft/SimulatorAircraft.h"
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

// The decision INSTALL makes for the add-on at `path`, as the FSX window makes it.
wingdock::InstallDecision Decide(const wchar_t* path, const wchar_t* simulatorRoot) {
    return wingdock::DecideInstall(wingdock::LocateAddon(path), simulatorRoot, wingdock::FsxProfile);
}

// Milliseconds since `start`, a performance counter reading.
double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER end{};
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void PrintLine(const char* line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
}

// Prints "aircraft: <ms> ms; <n> aircraft, <v> variations, <p> unreadable".
int TimeAircraft(const wchar_t* simulatorRoot) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    const wingdock::SimulatorAircraft read = wingdock::ReadSimulatorAircraft(simulatorRoot, wingdock::Simulator::FSX);
    const double milliseconds = MillisecondsSince(start);
    std::size_t variations = 0;
    std::size_t unreadable = 0;
    for (const wingdock::InstalledAircraft& aircraft : read.aircraft) {
        variations += aircraft.variations.size();
        unreadable += aircraft.problem.empty() ? 0 : 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "aircraft: %.1f ms; %zu aircraft, %zu variations, %zu unreadable\n", milliseconds,
                  read.aircraft.size(), variations, unreadable);
    PrintLine(line);
    return 0;
}

// Milliseconds DecideInstall takes on the package at `path`, measured with the performance counter.
double DecisionMilliseconds(const wchar_t* path, const wchar_t* simulatorRoot, std::size_t& filesPlanned) {
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    const wingdock::InstallDecision decision = Decide(path, simulatorRoot);
    const double milliseconds = MillisecondsSince(start);
    if (wingdock::KindOf(decision.offer) != wingdock::OfferKind::Package) {
        throw std::runtime_error("not recognised as a package: " + wingdock::ToUtf8(decision.shown));
    }
    filesPlanned = wingdock::FirstOffered(decision)->plan.files.size();
    return milliseconds;
}

// Prints "decision: <ms> ms; again, the archive's directory kept: <ms> ms; <n> files planned".
int TimeDecision(const wchar_t* path, const wchar_t* simulatorRoot) {
    std::size_t files = 0;
    const double first = DecisionMilliseconds(path, simulatorRoot, files);
    const double again = DecisionMilliseconds(path, simulatorRoot, files);
    char line[160];
    std::snprintf(line, sizeof line,
                  "decision: %.1f ms; again, the archive's directory kept: %.1f ms; %zu files planned\n", first, again,
                  files);
    PrintLine(line);
    return 0;
}

// Writes `count` records of `files` files each into the records folder of `simulatorRoot`.
int WriteRecords(const std::wstring& simulatorRoot, long count, long files) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::wstring folder = wingdock::RecordsFolderOf(simulatorRoot);
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        wingdock::ThrowLastError(L"create the records folder", {folder});
    }
    constexpr std::uint64_t kDay = 24ULL * 60 * 60 * 10'000'000;
    for (long i = 0; i < count; ++i) {
        wingdock::InstallRecord record;
        record.addon = L"Aircraft " + std::to_wstring(i + 1);
        record.source = L"C:\\Downloads\\" + record.addon + L".zip";
        record.fromArchive = true;
        ULARGE_INTEGER when{{now.dwLowDateTime, now.dwHighDateTime}};
        when.QuadPart -= static_cast<std::uint64_t>(i) * kDay;
        record.installed = {when.LowPart, when.HighPart};
        record.name = wingdock::RecordName(record.installed, record.addon);
        const std::wstring aircraft = L"SimObjects\\Airplanes\\" + record.addon;
        record.createdFolders.push_back(aircraft);
        for (long file = 0; file < files; ++file) {
            record.files.push_back({aircraft + L"\\texture\\part" + std::to_wstring(file) + L".dds", false, 4096,
                                    0x12345678U, 0, 0});
        }
        for (const wchar_t* paint : {L" Red", L" Blue", L" Green", L" Silver"}) {
            record.titles.push_back(record.addon + paint);
        }
        const std::string text = wingdock::FormatRecord(record);
        const std::wstring path = wingdock::RecordFileOf(simulatorRoot, record.name);
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            wingdock::ThrowLastError(L"write the record", {path});
        }
        DWORD written = 0;
        const BOOL wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
        if (!wrote || written != text.size()) {
            wingdock::ThrowLastError(L"write the record", {path});
        }
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 5 && std::wstring(argv[1]) == L"--write-records") {
        try {
            return WriteRecords(argv[2], std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10));
        } catch (const wingdock::SystemError& error) {
            PrintError(error.Message());
            return 1;
        }
    }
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
    if (argc == 3 && std::wstring(argv[1]) == L"--aircraft") {
        try {
            return TimeAircraft(argv[2]);
        } catch (const wingdock::SystemError& error) {
            PrintError(error.Message());
            return 1;
        }
    }
    const bool decide = argc == 4 && std::wstring(argv[1]) == L"--decide";
    const bool package = !decide && argc == 4 && std::wstring(argv[3]) == L"package";
    if (argc != 3 && !package && !decide) {
        PrintError(L"Usage: install_addon_bench <add-on folder> <simulator root> [package]");
        return 2;
    }
    try {
        if (decide) {
            return TimeDecision(argv[2], argv[3]);
        }
        // As INSTALL does it, with its question answered Yes.
        const wingdock::InstallDecision decision = Decide(argv[1], argv[2]);
        const wingdock::OfferKind expected = package ? wingdock::OfferKind::Package : wingdock::OfferKind::AtOnce;
        if (wingdock::KindOf(decision.offer) != expected) {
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
