#include "support/DirectoryLink.h"

#include <windows.h>

#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {
namespace {

bool IsLinkAt(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW(LongForm(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(find);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target) {
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        IsLinkAt(link)) {
        return true;
    }
    const std::wstring unixLink = UnixPathOf(link);
    const std::wstring unixTarget = UnixPathOf(target);
    if (unixLink.empty() || unixTarget.empty()) {
        return false;
    }
    RunUnixProgram(L"/bin/ln -s -- " + Quoted(unixTarget) + L" " + Quoted(unixLink));
    return WaitFor([&link] { return IsLinkAt(link); });
}

void RemoveDirectoryLink(const std::wstring& link) {
    if (RemoveDirectoryW(LongForm(link).c_str()) || !IsLinkAt(link)) {
        return;
    }
    // Wine cannot remove a Unix symbolic link to a folder; rm removes the link, not its target.
    const std::wstring unixLink = UnixPathOf(link);
    if (!unixLink.empty()) {
        RunUnixProgram(L"/bin/rm -f -- " + Quoted(unixLink));
        WaitFor([&link] { return !IsLinkAt(link); });
    }
}

}  // namespace wingdock::fixtures
