// What the built Wingdock.exe asks of Windows before any of its code runs, read from its PE
// headers as the loader reads them: Windows 7 SP1 refuses to start a program that imports a
// function it lacks ("entry point not found"), or whose header names a later Windows.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/ShippedProgram.h"
#include "support/TestFiles.h"

namespace wingdock::test {
namespace {

// Functions Windows 7 SP1 lacks (Windows 8 and later), which a program like this one might
// come to call. Call them through GetProcAddress with a fallback instead.
constexpr std::string_view kNewerFunctions[] = {
    // Per-monitor DPI (user32, Windows 10).
    "AdjustWindowRectExForDpi",
    "AreDpiAwarenessContextsEqual",
    "EnableNonClientDpiScaling",
    "GetAwarenessFromDpiAwarenessContext",
    "GetDpiAwarenessContextForProcess",
    "GetDpiForSystem",
    "GetDpiForWindow",
    "GetDpiFromDpiAwarenessContext",
    "GetSystemDpiForProcess",
    "GetSystemMetricsForDpi",
    "GetThreadDpiAwarenessContext",
    "GetWindowDpiAwarenessContext",
    "IsValidDpiAwarenessContext",
    "LogicalToPhysicalPointForPerMonitorDPI",
    "PhysicalToLogicalPointForPerMonitorDPI",
    "SetProcessDpiAwarenessContext",
    "SetThreadDpiAwarenessContext",
    "SetThreadDpiHostingBehavior",
    "SystemParametersInfoForDpi",
    "OpenThemeDataForDpi" /* uxtheme */,
    // Per-monitor DPI (shcore, Windows 8.1), should one be linked from another library.
    "GetDpiForMonitor",
    "GetProcessDpiAwareness",
    "SetProcessDpiAwareness",
    "GetScaleFactorForMonitor",
    // Pointer input and window feedback (user32, Windows 8).
    "EnableMouseInPointer",
    "GetPointerInfo",
    "GetPointerType",
    "GetPointerDevices",
    "SetWindowFeedbackSetting",
    // Files, paths and time (kernel32 and its API sets, Windows 8 and later).
    "CopyFile2",
    "CreateFile2",
    "GetSystemTimePreciseAsFileTime",
    "GetFileInformationByName",
    "PathCchAppend",
    "PathCchAppendEx",
    "PathCchCanonicalize",
    "PathCchCanonicalizeEx",
    "PathCchCombine",
    "PathCchCombineEx",
    "PathCchRemoveFileSpec",
    "PathCchStripPrefix",
    "PathCchAddBackslash",
    "PathCchFindExtension",
    "PathAllocCombine",
    "PathAllocCanonicalize",
    // Threads, synchronisation and the process (kernel32, Windows 8 and later).
    "SetThreadDescription",
    "GetThreadDescription",
    "WaitOnAddress",
    "WakeByAddressSingle",
    "WakeByAddressAll",
    "GetCurrentThreadStackLimits",
    "SetThreadInformation",
    "GetThreadInformation",
    "SetProcessInformation",
    "GetProcessInformation",
    "SetProcessMitigationPolicy",
    "GetProcessMitigationPolicy",
    "GetOverlappedResultEx",
    "CreatePseudoConsole",
    "IsWow64Process2",
    "GetCurrentPackageFullName",
    // Only with an update Windows 7 SP1 does not have by itself (KB2533623).
    "SetDefaultDllDirectories",
    "AddDllDirectory",
    "RemoveDllDirectory",
    // Windows Runtime strings and COM (combase, Windows 8).
    "RoInitialize",
    "WindowsCreateString",
    "CoIncrementMTAUsage",
};

// Libraries Windows 7 SP1 does not have: API sets resolve only on Windows 8 and later, shcore
// and combase came with Windows 8 and 8.1, the universal C runtime with Windows 10.
constexpr std::string_view kNewerLibraryPrefixes[] = {"api-ms-win-", "ext-ms-win-", "shcore.",
                                                      "combase.",    "ucrtbase.",   "dcomp."};

struct Import {
    std::string library;   // lower case, as "user32.dll"
    std::string function;  // its name, or "#<ordinal>"
};

// A PE file's bytes and what its headers say, each read within the file's bounds.
class PeFile {
public:
    explicit PeFile(std::string bytes) : bytes_(std::move(bytes)) {
        const auto dos = At<IMAGE_DOS_HEADER>(0);
        if (dos.e_magic != IMAGE_DOS_SIGNATURE) {
            throw std::runtime_error("no MZ header");
        }
        headersAt_ = static_cast<size_t>(dos.e_lfanew);
        headers_ = At<IMAGE_NT_HEADERS64>(headersAt_);
        if (headers_.Signature != IMAGE_NT_SIGNATURE ||
            headers_.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
            throw std::runtime_error("no 64-bit PE headers");
        }
    }

    const IMAGE_OPTIONAL_HEADER64& OptionalHeader() const noexcept { return headers_.OptionalHeader; }

    // Every function of the import directory, by library.
    std::vector<Import> Imports() const {
        std::vector<Import> imports;
        const IMAGE_DATA_DIRECTORY directory = OptionalHeader().DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (directory.VirtualAddress == 0) {
            return imports;
        }
        for (size_t at = OffsetOf(directory.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto library = At<IMAGE_IMPORT_DESCRIPTOR>(at);
            if (library.Name == 0) {
                break;  // the all-zero descriptor ends the list
            }
            std::string name = StringAt(OffsetOf(library.Name));
            std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
            // The names' table; old linkers left it out and named only the address table.
            const DWORD names = library.OriginalFirstThunk != 0 ? library.OriginalFirstThunk : library.FirstThunk;
            for (size_t entry = OffsetOf(names);; entry += sizeof(ULONGLONG)) {
                const auto thunk = At<ULONGLONG>(entry);
                if (thunk == 0) {
                    break;
                }
                if ((thunk & IMAGE_ORDINAL_FLAG64) != 0) {
                    std::string ordinal = "#";
                    ordinal += std::to_string(IMAGE_ORDINAL64(thunk));
                    imports.push_back({name, ordinal});
                } else {
                    // IMAGE_IMPORT_BY_NAME: a two-byte hint, then the name.
                    imports.push_back({name, StringAt(OffsetOf(static_cast<DWORD>(thunk)) + sizeof(WORD))});
                }
            }
        }
        return imports;
    }

private:
    template <typename T>
    T At(size_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
            throw std::out_of_range("read past the end of the file at " + std::to_string(offset));
        }
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    std::string StringAt(size_t offset) const {
        const size_t end = bytes_.find('\0', offset);
        if (offset >= bytes_.size() || end == std::string::npos) {
            throw std::out_of_range("a name past the end of the file at " + std::to_string(offset));
        }
        return bytes_.substr(offset, end - offset);
    }

    // Where the byte loaded at `rva` lies in the file: in the section that holds it.
    size_t OffsetOf(DWORD rva) const {
        const size_t sections =
            headersAt_ + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + headers_.FileHeader.SizeOfOptionalHeader;
        for (WORD i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
            const auto section = At<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER));
            if (rva >= section.VirtualAddress && rva - section.VirtualAddress < section.SizeOfRawData) {
                return section.PointerToRawData + (rva - section.VirtualAddress);
            }
        }
        throw std::out_of_range("no section holds address " + std::to_string(rva));
    }

    std::string bytes_;
    size_t headersAt_ = 0;
    IMAGE_NT_HEADERS64 headers_{};
};

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    return std::wstring(full, length);
}

class ShippedHeaders : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = fixtures::ReadTextFile(FullPath(ShippedProgramPath()));
        ASSERT_TRUE(bytes.has_value()) << "Wingdock.exe cannot be read";
        ASSERT_NO_THROW(file_.emplace(*bytes));
    }

    std::optional<PeFile> file_;
};

TEST_F(ShippedHeaders, ImportOnlyWhatWindows7SP1Has) {
    std::vector<Import> imports;
    ASSERT_NO_THROW(imports = file_->Imports());
    // The table was read: it holds functions every version has.
    auto imported = [&](std::string_view library, std::string_view function) {
        return std::ranges::any_of(imports,
                                   [&](const Import& i) { return i.library == library && i.function == function; });
    };
    EXPECT_TRUE(imported("user32.dll", "CreateWindowExW"));
    EXPECT_TRUE(imported("kernel32.dll", "CreateFileW"));

    std::vector<std::string> newer;
    for (const Import& i : imports) {
        const bool newerFunction = std::ranges::find(kNewerFunctions, i.function) != std::end(kNewerFunctions);
        const bool newerLibrary = std::ranges::any_of(
            kNewerLibraryPrefixes, [&](std::string_view prefix) { return i.library.starts_with(prefix); });
        if (newerFunction || newerLibrary) {
            newer.push_back(i.library + " " + i.function);
        }
    }
    EXPECT_EQ(newer, std::vector<std::string>{}) << "Windows 7 SP1 lacks these, and would not start Wingdock";
}

// The loader refuses a program whose subsystem version is later than its own: Windows 7 is 6.1.
TEST_F(ShippedHeaders, SubsystemVersionIsAtMostWindows7s) {
    const IMAGE_OPTIONAL_HEADER64& header = file_->OptionalHeader();
    EXPECT_EQ(header.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    EXPECT_LE(MAKELONG(header.MinorSubsystemVersion, header.MajorSubsystemVersion), MAKELONG(1, 6))
        << header.MajorSubsystemVersion << "." << header.MinorSubsystemVersion;
}

}  // namespace
}  // namespace wingdock::test
