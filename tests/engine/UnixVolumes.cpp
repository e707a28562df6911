#include "UnixVolumes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/Utf8.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {
namespace {

unsigned long long TotalBytesAt(const std::wstring& folder) {
    ULARGE_INTEGER total{};
    const std::wstring asked = LongForm(folder) + L"\\";
    return GetDiskFreeSpaceExW(asked.c_str(), nullptr, &total, nullptr) ? total.QuadPart : 0;
}

// Whether a tmpfs is mounted at a folder whose Unix path ends in `unixTail`, read from
// the system's list of mounts (through drive Z:, which is "/"), so that looking opens
// nothing on the volume: an open handle there would make its unmounting fail as busy.
// The list holds paths with links resolved, so it is searched by the path's tail.
bool TmpfsMountedAt(const std::string& unixTail) {
    const std::optional<std::string> mounts = ReadTextFile(L"Z:\\proc\\self\\mounts");
    std::string line = unixTail;
    line += " tmpfs ";
    return mounts && mounts->find(line) != std::string::npos;
}

// "/wd-1-2-3/Sim" for "Y:\wd-1-2-3\Sim".
std::string UnixTailOf(const std::wstring& folder) {
    std::string tail = ToUtf8(folder.substr(folder.find(L'\\')));
    std::replace(tail.begin(), tail.end(), '\\', '/');
    return tail;
}

}  // namespace

SmallVolume::SmallVolume(const std::wstring& folder, unsigned long long size)
    : folder_(folder), size_(size), unixFolder_(UnixPathOf(folder)), unixTail_(UnixTailOf(folder)) {
    const std::wstring options = L"size=" + std::to_wstring(size_);
    if (!unixFolder_.empty() &&
        RunUnixProgram(L"/bin/mount -t tmpfs -o " + options + L" tmpfs " + Quoted(unixFolder_))) {
        WaitFor([this] { return TmpfsMountedAt(unixTail_); });
    }
}

SmallVolume::~SmallVolume() {
    // A moment's use of the volume by the system can make an unmount fail as busy:
    // tried again, and at last detached lazily, which always succeeds.
    for (const wchar_t* command : {L"/bin/umount ", L"/bin/umount ", L"/bin/umount -l "}) {
        if (!TmpfsMountedAt(unixTail_)) {
            return;
        }
        RunUnixProgram(command + Quoted(unixFolder_));
        WaitFor([this] { return !TmpfsMountedAt(unixTail_); }, 3000);
    }
    if (TmpfsMountedAt(unixTail_)) {
        ADD_FAILURE() << "the small volume at " << ToUtf8(unixFolder_) << " could not be unmounted";
    }
}

bool SmallVolume::Mounted() const { return TmpfsMountedAt(unixTail_) && TotalBytesAt(folder_) == size_; }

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

UnixFileLink::UnixFileLink(const std::wstring& link, const std::wstring& unixTarget)
    : link_(link), unixLink_(UnixPathOf(link)) {
    if (!unixLink_.empty() && RunUnixProgram(L"/bin/ln -s -- " + Quoted(unixTarget) + L" " + Quoted(unixLink_))) {
        made_ = WaitFor([this] { return PathExists(link_); });
    }
}

UnixFileLink::~UnixFileLink() {
    if (made_) {
        RunUnixProgram(L"/bin/rm -f -- " + Quoted(unixLink_));
        WaitFor([this] { return !PathExists(link_); });
    }
}

}  // namespace wingdock::fixtures
