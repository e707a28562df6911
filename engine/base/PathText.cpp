/*
 * Text operations on Windows paths, with few system calls: GetFullPathNameW in Full,
 * CompareStringOrdinal for case-blind comparison, and LCMapStringEx for case keys outside ASCII.
 * Parsing accepts both '\' and '/', and what is built uses '\'. Extended-length prefixes are
 * stripped before the system resolves a path and added back by Extended. Display gives the form
 * without the prefix, for messages.
 */
#include "engine/base/PathText.h"

#include <windows.h>

#include <algorithm>

#include "engine/base/SystemError.h"

namespace wingdock::path {
namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedUncPrefix = L"\\\\?\\UNC\\";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "D:" at the start.
bool StartsWithDrive(std::wstring_view path) { return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':'; }

// Two separators at the start, as a network or device path has.
bool StartsWithPair(std::wstring_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

// Checks only the shape "X:\" of length three; the letter itself is not checked.
bool IsDriveRoot(std::wstring_view path) { return path.size() == 3 && path[1] == L':' && path[2] == L'\\'; }

// Any text opening with two backslashes counts, the extended-length forms included.
bool IsUnc(std::wstring_view path) { return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\'; }

// CompareStringOrdinal ignoring case is the comparison the file system itself makes.
int CompareIgnoringCase(std::wstring_view first, std::wstring_view second) {
    // The lengths are passed explicitly, so views need no terminator; the result is
    // CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER.
    return CompareStringOrdinal(first.data(), static_cast<int>(first.size()), second.data(),
                                static_cast<int>(second.size()), TRUE);
}

// Text without an extended-length prefix, so the system can resolve it like any other path.
std::wstring WithoutExtendedPrefix(std::wstring_view text) {
    // The UNC prefix is tried first because it also begins with the plain one:
    // "\\?\UNC\server\share" gives "\\server\share".
    if (text.starts_with(kExtendedUncPrefix)) {
        return L"\\\\" + std::wstring(text.substr(kExtendedUncPrefix.size()));
    }
    if (text.starts_with(kExtendedPrefix)) {
        return std::wstring(text.substr(kExtendedPrefix.size()));
    }
    return std::wstring(text);
}

}  // namespace

// "D:\x" gives 3, "D:x" gives 2, "\\server\share\x" gives 15 (through the separator after the
// share), "\\server" gives its whole length, and a relative path gives 0.
size_t RootLength(std::wstring_view path) {
    if (StartsWithDrive(path)) {
        return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    }
    if (StartsWithPair(path)) {
        const size_t serverEnd = path.find_first_of(L"\\/", 2);
        if (serverEnd == std::wstring_view::npos) {
            return path.size();
        }
        const size_t shareEnd = path.find_first_of(L"\\/", serverEnd + 1);
        return shareEnd == std::wstring_view::npos ? path.size() : shareEnd + 1;
    }
    return 0;
}

bool IsAbsolute(std::wstring_view path) {
    // "D:x" is relative to drive D's current folder, so it is not absolute; any two leading
    // separators followed by a character count as absolute.
    const bool drive = StartsWithDrive(path) && path.size() >= 3 && IsSeparator(path[2]);
    const bool network = StartsWithPair(path) && path.size() >= 3;
    return drive || network;
}

std::wstring WithoutTrailingSeparator(std::wstring path) {
    // A bare "D:" would mean the drive's current folder, so it becomes the root "D:\".
    if (path.size() == 2 && RootLength(path) == 2) {
        return path + L'\\';
    }
    const size_t root = RootLength(path);
    // Separators inside the root are kept, so "D:\" and "\\server\share\" stay as they are; a lone
    // "\" is kept too.
    while (path.size() > root && path.size() > 1 && IsSeparator(path.back())) {
        path.pop_back();
    }
    return path;
}

// "D:\A\B" gives "D:\", "D:\A", "D:\A\B", root first; a path without a root gives itself alone.
std::vector<std::wstring> FolderChain(const std::wstring& path) {
    const std::wstring folder = WithoutTrailingSeparator(path);
    const size_t root = RootLength(folder);
    if (root == 0) {
        return {folder};
    }
    std::vector<std::wstring> chain;
    std::wstring rootPath = folder.substr(0, root);
    if (!IsSeparator(rootPath.back())) {
        rootPath += L'\\';  // "\\server\share" is listed as "\\server\share\"
    }
    chain.push_back(rootPath);
    size_t start = root;
    while (start < folder.size()) {
        size_t end = folder.find_first_of(L"\\/", start);
        if (end == std::wstring::npos) {
            end = folder.size();
        }
        // Doubled separators leave empty segments, and these add no entry.
        if (end > start) {
            chain.push_back(folder.substr(0, end));
        }
        start = end + 1;
    }
    return chain;
}

// "D:/A//B" becomes "D:\A\B"; "\\\server" becomes "\\server", keeping one leading pair.
std::wstring CollapseSeparators(std::wstring_view text) {
    std::wstring result;
    result.reserve(text.size());
    size_t i = 0;
    // A network or device path keeps its leading pair.
    if (StartsWithPair(text)) {
        result += L"\\\\";
        i = 2;
        while (i < text.size() && IsSeparator(text[i])) {
            ++i;
        }
    }
    for (; i < text.size(); ++i) {
        const bool separator = IsSeparator(text[i]);
        if (separator && !result.empty() && result.back() == L'\\') {
            continue;
        }
        result += separator ? L'\\' : text[i];
    }
    return result;
}

std::wstring Full(const std::wstring& text) {
    const std::wstring collapsed = CollapseSeparators(WithoutExtendedPrefix(text));
    if (collapsed.empty()) {
        throw SystemError(L"find the folder", {text}, L"no folder was given", ERROR_INVALID_NAME);
    }
    // Extra room is left because the current folder may be put in front. When the buffer is short,
    // GetFullPathNameW returns the size needed with the terminator, so the loop resizes and calls
    // again; on success the length is below the buffer size.
    std::wstring full(collapsed.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(collapsed.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            ThrowLastError(L"find the folder", {text});
        }
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    // "D:\A\" becomes "D:\A", while the drive root "D:\" keeps its separator.
    while (full.size() > 1 && full.back() == L'\\' && !IsDriveRoot(full)) {
        full.pop_back();
    }
    return full;
}

std::wstring Extended(const std::wstring& fullPath) {
    // A path that already has the prefix is returned unchanged; otherwise the text must already be
    // full, because no resolving happens here.
    if (fullPath.starts_with(kExtendedPrefix)) {
        return fullPath;
    }
    // "\\server\share" becomes "\\?\UNC\server\share".
    if (IsUnc(fullPath)) {
        return std::wstring(kExtendedUncPrefix) + fullPath.substr(2);
    }
    return std::wstring(kExtendedPrefix) + fullPath;
}

std::wstring ExtendedFrom(const std::wstring& text) { return Extended(Full(text)); }

std::wstring Display(const std::wstring& path) { return WithoutExtendedPrefix(path); }

bool IsSameOrInside(std::wstring_view inner, std::wstring_view folder) {
    // Text alone, with no links followed; the check at the boundary keeps "D:\Sim2" from counting
    // as inside "D:\Sim".
    if (inner.size() < folder.size() || !SameIgnoringCase(inner.substr(0, folder.size()), folder)) {
        return false;
    }
    // A folder ending in '\', such as "D:\", holds anything that starts with it.
    return inner.size() == folder.size() || folder.back() == L'\\' || inner[folder.size()] == L'\\';
}

bool IsRoot(std::wstring_view fullPath) {
    if (IsDriveRoot(fullPath)) {
        return true;
    }
    if (!IsUnc(fullPath)) {
        return false;
    }
    // "\\server\share": a server name and a share name, nothing below them.
    std::wstring_view rest = fullPath.substr(2);
    if (!rest.empty() && rest.back() == L'\\') {
        rest.remove_suffix(1);
    }
    const size_t first = rest.find(L'\\');
    return first != std::wstring_view::npos && rest.find(L'\\', first + 1) == std::wstring_view::npos;
}

std::wstring LastName(std::wstring_view fullPath) {
    // A root has no last name and gives an empty string.
    if (IsRoot(fullPath)) {
        return {};
    }
    const size_t separator = fullPath.find_last_of(L'\\');
    return std::wstring(separator == std::wstring_view::npos ? fullPath : fullPath.substr(separator + 1));
}

std::wstring Parent(std::wstring_view fullPath) {
    // The root test uses the text without the prefix, but the cut is made on the text as given, so
    // the prefix survives: "\\?\D:\A" gives "\\?\D:\".
    const std::wstring plain = WithoutExtendedPrefix(fullPath);
    if (IsRoot(plain)) {
        return {};
    }
    const size_t separator = fullPath.find_last_of(L'\\');
    if (separator == std::wstring_view::npos) {
        return {};
    }
    std::wstring parent(fullPath.substr(0, separator));
    // "D:" alone is the current folder of drive D, not its root.
    if (parent.size() >= 2 && parent.back() == L':' && IsDriveRoot(WithoutExtendedPrefix(parent) + L"\\")) {
        parent += L'\\';
    }
    return parent;
}

bool SameIgnoringCase(std::wstring_view first, std::wstring_view second) {
    // Lengths are compared first; ordinal comparison ignoring case never equates texts of
    // different lengths.
    return first.size() == second.size() && CompareIgnoringCase(first, second) == CSTR_EQUAL;
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && SameIgnoringCase(text.substr(0, start.size()), start);
}

bool EndsWithIgnoringCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && SameIgnoringCase(text.substr(text.size() - end.size()), end);
}

bool NameBefore(std::wstring_view first, std::wstring_view second) {
    const int order = CompareIgnoringCase(first, second);
    // Ties ignoring case are broken by code units, so "A" sorts before "a" and the order stays
    // fixed.
    return order != CSTR_EQUAL ? order == CSTR_LESS_THAN : first < second;
}

// Upper case without linguistic rules: the simple mapping the file system folds names with.
std::wstring CaseKey(std::wstring_view text) {
    std::wstring key;
    FoldCaseInto(text, key);
    return key;
}

void FoldCaseInto(std::wstring_view text, std::wstring& key) {
    key.assign(text);
    // Plain ASCII, as most names are, folds without asking the system (which costs a locale
    // look-up per name, and reading a big archive folds every name of every entry).
    if (std::all_of(key.begin(), key.end(), [](wchar_t c) { return c < 0x80; })) {
        for (wchar_t& c : key) {
            if (c >= L'a' && c <= L'z') {
                c = static_cast<wchar_t>(c - L'a' + L'A');
            }
        }
        return;
    }
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()), key.data(),
                  static_cast<int>(key.size()), nullptr, nullptr, 0);
}

std::wstring Join(std::wstring_view folder, std::wstring_view name) {
    std::wstring joined(folder);
    // One '\' is put between the two parts; an empty folder gives "\name".
    if (joined.empty() || joined.back() != L'\\') {
        joined += L'\\';
    }
    joined += name;
    return joined;
}

std::wstring JoinRelative(std::wstring_view folder, std::wstring_view name) {
    // For relative '\'-paths where empty stands for the folder itself: "" and "panel" give
    // "panel".
    if (folder.empty()) {
        return std::wstring(name);
    }
    if (name.empty()) {
        return std::wstring(folder);
    }
    return Join(folder, name);
}

}  // namespace wingdock::path
