#include "UnixVolumes.h"

#include <windows.h>

#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {
namespace {

unsigned long long TotalBytesAt(const std::wstring& folder) {
    ULARGE_INTEGER total{};
    const std::wstring asked = LongForm(folder) + L"\\";
    return GetDiskFreeSpaceExW(asked.c_str(), nullptr, &total, nullptr) ? total.QuadPart : 0;
}

}  // namespace

SmallVolume::SmallVolume(const std::wstring& folder) : folder_(folder), unixFolder_(UnixPathOf(folder)) {
    if (!unixFolder_.empty() &&
        RunUnixProgram(L"/bin/mount -t tmpfs -o size=2m tmpfs " + Quoted(unixFolder_))) {
        WaitFor([this] { return Mounted(); });
    }
}

SmallVolume::~SmallVolume() {
    if (Mounted()) {
        RunUnixProgram(L"/bin/umount " + Quoted(unixFolder_));
        WaitFor([this] { return !Mounted(); });
    }
}

bool SmallVolume::Mounted() const { return TotalBytesAt(folder_) == kSize; }

SecondDriveLetter::SecondDriveLetter(const std::wstring& root) {
    // The prefix's drive letters are links in its dosdevices folder, where C: is "c:".
    std::wstring dosdevices = UnixPathOf(L"C:\\");
    const std::wstring target = UnixPathOf(root);
    const std::size_t cut = dosdevices.rfind(L"/c:");
    if (target.empty() || cut == std::wstring::npos) {
        return;
    }
    dosdevices.resize(cut + 1);
    const DWORD used = GetLogicalDrives();
    for (const wchar_t letter : std::wstring(L"wvuts")) {
        const std::wstring candidate = dosdevices + letter + L":";
        const std::wstring drive = std::wstring(1, static_cast<wchar_t>(letter - L'a' + L'A')) + L":\\";
        if ((used & (1U << (letter - L'a'))) != 0 || GetFileAttributesW(drive.c_str()) != INVALID_FILE_ATTRIBUTES) {
            continue;
        }
        RunUnixProgram(L"/bin/ln -s -- " + Quoted(target) + L" " + Quoted(candidate));
        if (WaitFor([&drive] { return GetFileAttributesW(drive.c_str()) != INVALID_FILE_ATTRIBUTES; })) {
            link_ = candidate;
            root_ = drive;
        }
        return;
    }
}

SecondDriveLetter::~SecondDriveLetter() {
    if (!root_.empty()) {
        RunUnixProgram(L"/bin/rm -f -- " + Quoted(link_));
        WaitFor([this] { return GetFileAttributesW(root_.c_str()) == INVALID_FILE_ATTRIBUTES; });
    }
}

bool LinkToUnixFile(const std::wstring& link, const std::wstring& unixTarget) {
    const std::wstring unixLink = UnixPathOf(link);
    if (unixLink.empty()) {
        return false;
    }
    RunUnixProgram(L"/bin/ln -s -- " + Quoted(unixTarget) + L" " + Quoted(unixLink));
    return WaitFor([&link] { return PathExists(link); });
}

}  // namespace wingdock::fixtures
