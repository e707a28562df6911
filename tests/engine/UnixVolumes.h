#pragma once
// Test volumes made on the Unix side of Wine: a small real volume (a tmpfs
// mounted over a folder), a second drive letter for a folder that already has
// one, and a file that is a Unix link. Each is undone when it goes out of scope.

#include <string>

namespace wingdock::fixtures {

// A tmpfs of `size` bytes (2 MiB unless told) mounted over the empty folder `folder` for
// one test, and unmounted (with all it holds) afterwards. Needs root, as the tests run.
// Wine gives every such volume the serial number 0, unless a drive letter leads to it,
// and numbers its files and folders afresh from 1 (the volume's root), 2, 3...
class SmallVolume {
public:
    explicit SmallVolume(const std::wstring& folder, unsigned long long size = kSize);
    ~SmallVolume();
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    static constexpr unsigned long long kSize = 2 * 1024 * 1024;
    // Whether the volume is there: the folder's volume has its size in all.
    bool Mounted() const;

private:
    std::wstring folder_;
    unsigned long long size_;
    std::wstring unixFolder_;
    std::string unixTail_;  // the folder's path below its drive, as the end of its Unix path
};

// Another drive letter of the test prefix leading to the Unix folder of the drive
// root `root` (e.g. L"Y:\\"), as a user's second mapping of one disk would, or of any
// other folder; removed afterwards.
class SecondDriveLetter {
public:
    explicit SecondDriveLetter(const std::wstring& root);
    ~SecondDriveLetter();
    SecondDriveLetter(const SecondDriveLetter&) = delete;
    SecondDriveLetter& operator=(const SecondDriveLetter&) = delete;

    // "W:\" or the like; empty when no drive letter could be made.
    const std::wstring& Root() const noexcept { return root_; }

private:
    std::wstring link_;  // the Unix path of its entry in the prefix's dosdevices folder
    std::wstring root_;
};

// `link` made a Unix symbolic link to the Unix file `unixTarget` (Wine lists it as a
// file) for one test, and removed afterwards: Wine cannot delete every such link itself.
class UnixFileLink {
public:
    UnixFileLink(const std::wstring& link, const std::wstring& unixTarget);
    ~UnixFileLink();
    UnixFileLink(const UnixFileLink&) = delete;
    UnixFileLink& operator=(const UnixFileLink&) = delete;

    bool Made() const noexcept { return made_; }

private:
    std::wstring link_;
    std::wstring unixLink_;
    bool made_ = false;
};

}  // namespace wingdock::fixtures
