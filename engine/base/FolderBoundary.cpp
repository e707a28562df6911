/*
 * Decides whether a path lies inside one folder. It first compares the full path text, then asks
 * the system where the nearest existing folder above the path really leads. The constructor
 * resolves the folder itself once. WhyOutside stores each parent folder's answer in a mutable map,
 * so each folder is opened once however many paths lie in it, and the const methods write to that
 * map.
 */
#include "engine/base/FolderBoundary.h"

#include <windows.h>

#include "engine/base/FolderEntries.h"
#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "engine/base/UniqueHandle.h"

namespace wingdock {
namespace {

constexpr const wchar_t* kOperation = L"find where the folder leads";

// Where an existing folder leads once every link and drive letter on its way is followed,
// as a full path.
std::wstring LeadsTo(const std::wstring& folder) {
    const std::wstring extended = path::ExtendedFrom(folder);
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; only attributes are asked for, and all
    // sharing is allowed, so files in use elsewhere still open.
    const FileHandle handle(CreateFileW(extended.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) {
        ThrowLastError(kOperation, {path::Display(folder)});
    }
    // GetFinalPathNameByHandleW returns the size needed, counting the terminator, when the buffer
    // is too small, and the length without it on success. A 300-character target returns 301
    // against 260, the buffer grows to 302, and the second call returns 300.
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle.Get(), resolved.data(),
                                                       static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            ThrowLastError(kOperation, {path::Display(folder)});
        }
        if (length < resolved.size()) {
            resolved.resize(length);
            break;
        }
        resolved.resize(length + 1);
    }
    // The system's answer carries the extended-length prefix; path::Full strips it, so it compares
    // with the full paths kept here.
    return path::Full(resolved);
}

}  // namespace

// resolved_ is built from folder_, which works because folder_ is declared first and so is set
// first.
FolderBoundary::FolderBoundary(const std::wstring& folder) : folder_(path::Full(folder)), resolved_(LeadsTo(folder_)) {}

std::optional<std::wstring> FolderBoundary::WhyOutside(const std::wstring& path) const {
    const std::wstring full = path::Full(path);
    // The folder itself counts as outside, so a path must lie strictly below it; "D:\Sim2\x" is
    // outside "D:\Sim" because the text is checked at a separator.
    if (!path::IsSameOrInside(full, folder_) || path::SameIgnoringCase(full, folder_)) {
        return L"it lies outside \"" + folder_ + L"\"";
    }
    // Looked up once per folder, however many paths lie in it.
    const std::wstring parent = path::Parent(full);
    // Keyed by case key, so "Aircraft" and "AIRCRAFT" share one answer.
    const std::wstring key = path::CaseKey(parent);
    auto found = whyOutside_.find(key);
    if (found == whyOutside_.end()) {
        found = whyOutside_.emplace(key, WhyFolderOutside(parent)).first;
    }
    return found->second;
}

std::optional<std::wstring> FolderBoundary::WhyFolderOutside(const std::wstring& parent) const {
    // The deepest folder of the path that exists: the folders below it are yet to be made.
    std::wstring folder = parent;
    // The climb stops at folder_ at the latest, which the constructor has already opened: for
    // "D:\Sim\A\B", where only "D:\Sim\A" exists, "D:\Sim\A" is resolved.
    while (!path::SameIgnoringCase(folder, folder_) && KindAt(path::Extended(folder)) == PathKind::Nothing) {
        folder = path::Parent(folder);
    }
    const std::wstring leadsTo = LeadsTo(folder);
    // Checked against resolved_ rather than folder_, so when the folder is itself reached through
    // a link, paths inside its target still count as inside.
    if (!path::IsSameOrInside(leadsTo, resolved_)) {
        return L"the folder \"" + folder + L"\" is a link, or lies in one, that leads out of \"" + folder_ +
               L"\" to \"" + leadsTo + L"\"";
    }
    return std::nullopt;
}

}  // namespace wingdock
