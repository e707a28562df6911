#include "ui/AddonPathOpening.h"

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/zip/ArchivePath.h"
#include "ui/toolkit/DriveList.h"
#include "ui/toolkit/Drives.h"
#include "ui/toolkit/FolderList.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

namespace wingdock {
namespace {

std::optional<std::wstring>& StartAddonPath() {
    static std::optional<std::wstring> path;
    return path;
}

// Frees what CommandLineToArgvW returned.
class Arguments {
public:
    explicit Arguments(const wchar_t* commandLine) : list_(CommandLineToArgvW(commandLine, &count_)) {}
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    ~Arguments() { LocalFree(list_); }
    int Count() const noexcept { return list_ != nullptr ? count_ : 0; }
    const wchar_t* operator[](int index) const noexcept { return list_[index]; }

private:
    int count_ = 0;
    wchar_t** list_;
};

}  // namespace

std::wstring AddonListTarget(const std::wstring& path) {
    std::wstring full;
    try {
        full = path::Full(path);
    } catch (const SystemError&) {
        return path;  // not a path at all: the list says so
    }
    if (!IsFileAt(path::Extended(full)) || HasArchiveName(full)) {
        return full;
    }
    return path::Parent(full);
}

bool OpenInAddonLists(FolderList& folders, DriveList& drives, const std::wstring& path) {
    if (!folders.OpenPath(AddonListTarget(path))) {
        return false;
    }
    drives.SelectDrive(DriveLetterOf(folders.Path()));
    return true;
}

void SetStartAddonPath(std::wstring path) { StartAddonPath() = std::move(path); }

std::optional<std::wstring> TakeStartAddonPath() { return std::exchange(StartAddonPath(), std::nullopt); }

std::optional<std::wstring> AddonPathArgument(const wchar_t* commandLine) {
    const Arguments arguments(commandLine);
    if (arguments.Count() < 2 || arguments[1][0] == L'\0') {
        return std::nullopt;
    }
    try {
        return path::Full(arguments[1]);
    } catch (const SystemError&) {
        return std::wstring(arguments[1]);  // not a path: the add-on list says it can't open it
    }
}

}  // namespace wingdock
