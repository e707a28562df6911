/*
 * Turns the raw names of zip entries into Windows relative paths, and finds names that can't exist
 * side by side. DecodeName reads the bytes as UTF-8 or code page 437. ParseName splits the text on
 * separators, drops empty and "." parts, and applies the shared path rules and the depth and
 * length limits. FindNameClash then walks every parsed name through one NameTree, marks each node
 * as a file or as a folder some entry needs, and returns the first clash in entry order.
 */
#include "engine/zip/ZipNames.h"

#include <windows.h>

#include <algorithm>

#include "engine/base/PathText.h"
#include "engine/base/SafeRelativePath.h"
#include "engine/zip/NameTree.h"

namespace wingdock::zip {
namespace {

constexpr UINT kCodePage437 = 437;
// How much of a very long name a message shows.
constexpr std::size_t kShownLength = 120;

// The first call only asks for the length; when it fails or `raw` is empty, it returns 0 and the
// result is an empty string.
std::wstring Decode(UINT codePage, DWORD flags, std::string_view raw) {
    const int length = static_cast<int>(raw.size());
    const int size = MultiByteToWideChar(codePage, flags, raw.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(size, 0)), L'\0');
    if (size > 0) {
        MultiByteToWideChar(codePage, flags, raw.data(), length, text.data(), size);
    }
    return text;
}

// The reader's fault for a path the shared rules refuse.
ArchiveProblem Refused(std::wstring_view shown, const PathProblem& problem) {
    // Only a path leading outside counts as unsafe; every other refusal means the name doesn't
    // fit.
    const ArchiveFault fault = problem.fault == PathFault::LeadsOutside ? ArchiveFault::Unsafe : ArchiveFault::NameUnfit;
    return {fault, L"the entry " + QuotedName(shown) + L" " + problem.why};
}

// A name Windows can't hold.
ArchiveProblem Unfit(std::wstring_view shown, std::wstring_view why) {
    return {ArchiveFault::NameUnfit, L"the entry " + QuotedName(shown) + L" " + std::wstring(why)};
}

// What an archive's names need of one node of the tree they make.
struct NodeUse {
    const ZipEntry* file = nullptr;    // the entry that is a file of this name
    const ZipEntry* folder = nullptr;  // the first entry that needs a folder of this name
};

// An exact repeat is ambiguous; any other pair reaching one node is reported as differing only in
// letter case.
ArchiveProblem FileTwice(const ZipEntry& first, const ZipEntry& second) {
    if (first.name == second.name) {
        return {ArchiveFault::Ambiguous, L"the entry " + QuotedName(first.name) +
                                             L" is in the archive twice, so it is unclear which one to unpack"};
    }
    return {ArchiveFault::NameUnfit, L"the entries " + QuotedName(first.name) + L" and " + QuotedName(second.name) +
                                         L" differ only in letter case, and Windows can't hold both in one folder"};
}

ArchiveProblem FileWhereAFolderGoes(const ZipEntry& file, const ZipEntry& folder) {
    return {ArchiveFault::NameUnfit, L"the entry " + QuotedName(file.name) + L" is a file, but the entry " +
                                         QuotedName(folder.name) +
                                         L" needs a folder of that name, and Windows can't hold both"};
}

}  // namespace

// A 200-character name shows as its first 120 characters, then "..." inside the quotes.
std::wstring QuotedName(std::wstring_view name) {
    if (name.size() > kShownLength) {
        return L"\"" + std::wstring(name.substr(0, kShownLength)) + L"...\"";
    }
    return L"\"" + std::wstring(name) + L"\"";
}

// Code page 437 is decoded without an error flag, so it never fails; invalid UTF-8 gives nullopt.
std::optional<std::wstring> DecodeName(std::string_view raw, bool utf8) {
    if (!utf8) {
        return Decode(kCodePage437, 0, raw);
    }
    std::wstring text = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, raw);
    // An empty result from non-empty bytes means the UTF-8 was invalid; an empty name stays empty
    // text.
    if (text.empty() && !raw.empty()) {
        return std::nullopt;
    }
    return text;
}

EntryName ParseName(std::wstring_view decoded) {
    std::wstring shown(decoded);
    std::replace(shown.begin(), shown.end(), L'/', L'\\');

    EntryName result;
    // The whole name is checked before it is split.
    if (const std::optional<PathProblem> rooted = RootedPathProblem(shown)) {
        result.problem = Refused(shown, *rooted);
        return result;
    }
    // Taken from the text before empty and "." parts are dropped, so ".\" still counts as a
    // folder.
    result.isFolder = shown.ends_with(L'\\');

    // "a\b\c.txt" gives depth 2 (two joins), and "a\b\" gives 1 join plus 1 for the folder itself,
    // also 2.
    std::size_t depth = 0;  // the folders it lies in, and for a folder itself
    for (size_t start = 0; start < shown.size();) {
        // The last part has no separator after it, so find gives npos and min caps it at the size.
        const size_t end = std::min(shown.find(L'\\', start), shown.size());
        const std::wstring_view component = std::wstring_view(shown).substr(start, end - start);
        start = end + 1;
        // Doubled, leading and trailing separators leave empty parts; with "." they are skipped,
        // so "a\\.\b" becomes "a\b".
        if (component.empty() || component == L".") {
            continue;
        }
        if (const std::optional<PathProblem> problem = NameProblem(component)) {
            result.problem = Refused(shown, *problem);
            return result;
        }
        if (!result.path.empty()) {
            result.path += L'\\';
            ++depth;
        }
        result.path += component;
    }
    depth += result.isFolder ? 1 : 0;
    // "./" names the archive's top; "" or "." has no name.
    if (result.path.empty()) {
        if (result.isFolder && !shown.empty()) {
            result.namesTop = true;
        } else {
            result.problem = Unfit(shown, L"has no name");
        }
    } else if (depth > kDeepestEntry) {
        result.problem = Unfit(shown, L"lies " + std::to_wstring(depth) + L" folders deep, deeper than the " +
                                          std::to_wstring(kDeepestEntry) +
                                          L" that the simulators and most Windows programs can open");
    } else if (result.path.size() > kLongestEntryPath) {
        result.problem = Unfit(shown, L"has a path " + std::to_wstring(result.path.size()) +
                                          L" characters long, longer than any path Windows can hold (" +
                                          std::to_wstring(kLongestEntryPath) + L" characters here)");
    }
    return result;
}

std::optional<ArchiveProblem> FindNameClash(const std::vector<ZipEntry>& entries) {
    NameTree tree;
    // Holds one element for the top, and each new node appends one, so uses[node.node] relies on
    // the tree numbering nodes in the order it adds them.
    std::vector<NodeUse> uses(1);
    for (const ZipEntry& entry : entries) {
        std::optional<ArchiveProblem> problem;
        std::size_t folder = NameTree::kTop;
        ForEachName(entry.name, [&](std::wstring_view name, bool last) {
            // After a clash the remaining parts of the name are skipped.
            if (problem) {
                return;
            }
            const NameTree::Added node = tree.Add(folder, name);
            if (node.isNew) {
                uses.emplace_back();
            }
            NodeUse& use = uses[node.node];
            folder = node.node;
            // Every part but a file's last needs a folder; a folder listed twice is no clash, and
            // only its first entry is kept.
            if (!last || entry.isFolder) {
                if (use.file != nullptr) {
                    problem = FileWhereAFolderGoes(*use.file, entry);
                } else if (use.folder == nullptr) {
                    use.folder = &entry;
                }
            } else if (use.file != nullptr) {
                problem = FileTwice(*use.file, entry);
            } else if (use.folder != nullptr) {
                // Both orders report the file first and the entry that needs the folder second.
                problem = FileWhereAFolderGoes(entry, *use.folder);
            } else {
                use.file = &entry;
            }
        });
        if (problem) {
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace wingdock::zip
