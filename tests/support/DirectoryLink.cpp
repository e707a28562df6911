#include "support/DirectoryLink.h"

#include <windows.h>

#include "engine/base/UniqueHandle.h"
#include "support/TestFiles.h"
#include "support/UnixPrograms.h"

namespace wingdock::fixtures {

bool IsLink(const std::wstring& path) {
    // Looked up as its parent lists it: asked directly, a link may report its target's attributes.
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(LongForm(path).c_str(), &data));
    return find && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool MakeDirectoryLink(const std::wstring& link, const std::wstring& target) {
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        IsLink(link)) {
        return true;
    }
    const std::wstring unixLink = UnixPathOf(link);
    const std::wstring unixTarget = UnixPathOf(target);
    if (unixLink.empty() || unixTarget.empty()) {
        return false;
    }
    RunUnixProgram(L"/bin/ln -s -- " + Quoted(unixTarget) + L" " + Quoted(unixLink));
    return WaitFor([&link] { return IsLink(link); });
}

void RemoveDirectoryLink(const std::wstring& link) {
    if (RemoveDirectoryW(LongForm(link).c_str()) || !IsLink(link)) {
        return;
    }
    // Wine cannot remove a Unix symbolic link to a folder; rm removes the link, not its target.
    const std::wstring unixLink = UnixPathOf(link);
    if (!unixLink.empty()) {
        RunUnixProgram(L"/bin/rm -f -- " + Quoted(unixLink));
        WaitFor([&link] { return !IsLink(link); });
    }
}

}  // namespace wingdock::fixtures
