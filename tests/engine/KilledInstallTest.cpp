// A process ended part-way through an install leaves no file or new folder incomplete
// under its final name, only Wingdock's own temporaries, and the next install removes
// those.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChildInstall.h"
#include "InstallFixture.h"
#include "engine/base/Utf8.h"
#include "engine/files/TemporaryName.h"
#include "support/AddonFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock {
namespace {

using fixtures::AircraftFolder;
using fixtures::ChildInstall;
using fixtures::LongForm;
using fixtures::NamesIn;
using fixtures::ReadTextFile;
using fixtures::TempFolder;
using fixtures::TemporariesUnder;
using fixtures::WriteTextFile;

// Several chunks of the copy, so a copy stopped after its first stands half written.
constexpr std::uint64_t kBig = 4ULL * 1024 * 1024;

// A file of `size` zero bytes that takes no disk space until copied.
void MakeSparseFile(const std::wstring& path, std::uint64_t size) {
    WriteTextFile(path, "");
    const HANDLE file = CreateFileW(LongForm(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
}

std::optional<std::uint64_t> SizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(LongForm(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A work temporary of process `processId` in `folder` that has some bytes in it.
std::optional<std::wstring> GrowingTemporaryIn(const std::wstring& folder, DWORD processId) {
    for (const std::wstring& name : NamesIn(folder)) {
        const auto parts = ParseTemporaryName(name);
        if (parts && parts->processId == processId && parts->kind == TemporaryKind::Work &&
            SizeOf(folder + L"\\" + name).value_or(0) > 0) {
            return folder + L"\\" + name;
        }
    }
    return std::nullopt;
}

TEST(KilledInstall, NoFileOrNewFolderIsLeftIncompleteUnderItsFinalNameAndTheNextInstallCleansUp) {
    struct Case {
        const char* what;
        std::wstring blocked;  // inside the simulator root: the file whose copy stands half written
        bool besideReplaced;   // written beside the file it replaces
    };
    const Case cases[] = {
        {"while the copy beside a replaced file is written", L"Gauges\\panel.gau", true},
        {"while a new file in a folder that exists is written", L"Effects\\smoke.fx", false},
        {"while a file of the new aircraft folder is written", L"SimObjects\\Airplanes\\Cessna\\model\\plane.mdl",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::wstring addon = temp / L"Cessna";
        const std::wstring root = temp / L"FSX";
        const std::wstring airplanes = AircraftFolder(root, FsxProfile);
        const std::wstring aircraft = airplanes + L"\\Cessna";
        fixtures::MakeSimulatorRoot(root, FsxProfile);
        WriteTextFile(root + L"\\Gauges\\panel.gau", "old panel");
        MakeSparseFile(addon + L"\\Gauges\\panel.gau", kBig);  // replaces a file: written beside it
        MakeSparseFile(addon + L"\\Effects\\smoke.fx", kBig);  // new in a folder that exists
        MakeSparseFile(addon + L"\\model\\plane.mdl", kBig);   // in a new aircraft folder
        WriteTextFile(addon + L"\\aircraft.cfg", "cfg");
        // Each file under its final name: it may be missing, hold what it held before,
        // or be complete; never anything between.
        struct Final {
            std::wstring path;
            std::uint64_t fullSize;
            std::optional<std::string> before;
        };
        const Final finals[] = {
            {root + L"\\Gauges\\panel.gau", kBig, "old panel"},
            {root + L"\\Effects\\smoke.fx", kBig, std::nullopt},
            {aircraft + L"\\model\\plane.mdl", kBig, std::nullopt},
            {aircraft + L"\\aircraft.cfg", 3, std::nullopt},
        };
        const auto noneIncomplete = [&] {
            return std::all_of(std::begin(finals), std::end(finals), [](const Final& file) {
                const auto size = SizeOf(file.path);
                return !size || *size == file.fullSize || (file.before && ReadTextFile(file.path) == file.before);
            });
        };

        // Ended while the blocked file's copy has its first chunk written and waits for more.
        ChildInstall child(addon, root, root + L"\\" + c.blocked);
        ASSERT_TRUE(child.Started());
        const bool blocked = child.WaitUntilBlocked();
        const std::optional<std::wstring> growing = GrowingTemporaryIn(root + L"\\Gauges", child.ProcessId());
        const bool killedRunning = child.Kill();
        ASSERT_TRUE(blocked) << "the copy never stopped part-way";
        ASSERT_TRUE(killedRunning) << "the install ended before it could be stopped";
        if (c.besideReplaced) {
            EXPECT_TRUE(growing.has_value()) << "no temporary copy stood half written beside panel.gau";
        }

        // The system removes a file marked for deletion once the ended process's handles are closed.
        EXPECT_TRUE(fixtures::WaitFor(noneIncomplete, 10000)) << "a file stands incomplete under its final name";
        EXPECT_EQ(ReadTextFile(root + L"\\Gauges\\panel.gau"), "old panel") << "replaced only once all is copied";
        // A new folder reaches its final name only once complete: the aircraft folder is still
        // only a temporary of the ended install, where the simulator does not look.
        EXPECT_FALSE(fixtures::FolderAt(aircraft)) << "the half-copied aircraft stands where the simulator loads it";
        const std::vector<std::wstring> left = TemporariesUnder(root);
        EXPECT_FALSE(left.empty()) << "the killed install left its temporaries";
        for (const std::wstring& path : left) {
            const auto parts = ParseTemporaryName(path.substr(path.find_last_of(L'\\') + 1));
            ASSERT_TRUE(parts.has_value());
            EXPECT_EQ(parts->processId, child.ProcessId()) << ToUtf8(path);
            EXPECT_EQ(parts->kind, TemporaryKind::Work) << ToUtf8(path);
        }

        const auto error = fixtures::Install(FsxProfile, addon, root);

        ASSERT_FALSE(error.has_value()) << ToUtf8(error->Message());
        for (const Final& file : finals) {
            EXPECT_EQ(SizeOf(file.path), file.fullSize) << ToUtf8(file.path);
        }
        EXPECT_TRUE(TemporariesUnder(root).empty()) << "the stale temporaries were removed";
    }
}

}  // namespace
}  // namespace wingdock
