/*
 * Finds the [fltsim.*] entries a livery's painter wrote in the download's text files.
 * FindLiveryEntries walks the tree folder by folder and reads each small text file it allows. It
 * parses each one as a CfgDocument and passes it to CollectEntries. CollectEntries keeps each
 * titled fltsim section whose folder values pass FolderValueProblem, and writes one sentence for
 * each section it refuses. LiveryEntry's Get and Set then read and rewrite a kept entry's lines by
 * key, ignoring letter case.
 */
#include "engine/livery/LiveryEntries.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/base/PathText.h"
#include "engine/base/SafeRelativePath.h"

namespace wingdock {
namespace {

// How many text files a download may have searched: a scenery-sized download is no livery.
constexpr std::size_t kMostTextFiles = 200;

// A key as the simulators write them: letters, digits, '_' and '.'; a line of prose that
// happens to hold '=' is none.
bool LooksLikeKey(std::string_view name) {
    // Bytes are tested as plain ASCII, so an empty name, or one with a space such as "Please
    // note", is no key, while "texture" and "fltsim.0" are.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

// A name ending in .cfg or .txt counts unless it is one of the four simulator files. Any other
// name counts only when it begins with "readme", whatever its ending.
bool IsTextName(std::wstring_view name) {
    constexpr std::array<std::wstring_view, 2> kEndings = {L".cfg", L".txt"};
    if (std::any_of(kEndings.begin(), kEndings.end(),
                    [&](std::wstring_view end) { return path::EndsWithIgnoringCase(name, end); })) {
        // The simulator's own configuration files hold no entry to paste.
        constexpr std::array<std::wstring_view, 4> kSimulators = {L"panel.cfg", L"sound.cfg", L"model.cfg",
                                                                  L"texture.cfg"};
        // A shipped aircraft.cfg is not in this list, so it is searched; texture.cfg is not
        // searched.
        return std::none_of(kSimulators.begin(), kSimulators.end(),
                            [&](std::wstring_view own) { return path::SameIgnoringCase(name, own); });
    }
    return path::StartsWithIgnoringCase(name, L"readme");
}

std::string ReadSmallFile(const AddonTree& tree, const std::wstring& folder, const TreeEntry& file) {
    std::string bytes;
    // The 64 KiB buffer is only the chunk size. The whole file gathers in `bytes`, so callers keep
    // files below kLargestEntryText.
    std::vector<char> buffer(64 * 1024);
    tree.Source(folder, file)->Deliver(buffer, [&](std::span<const char> chunk) {
        bytes.append(chunk.data(), chunk.size());
    });
    return bytes;
}

}  // namespace

// Only the first line whose text before its first '=' matches is used. Its value is everything
// after that '=', including any later '='. Lines without '=' are passed over.
std::optional<std::wstring> LiveryEntry::Get(std::wstring_view key) const {
    for (const std::wstring& line : lines) {
        const std::size_t equals = line.find(L'=');
        if (equals != std::wstring::npos && path::SameIgnoringCase(std::wstring_view(line).substr(0, equals), key)) {
            return line.substr(equals + 1);
        }
    }
    return std::nullopt;
}

// The key is written as spelled by the caller. For example, Set("model", "x") on {"title=A",
// "texture=1"} gives {"title=A", "model=x", "texture=1"}; with no title line the new line goes
// last.
void LiveryEntry::Set(std::wstring_view key, const std::wstring& value) {
    const std::wstring line = std::wstring(key) + L"=" + value;
    for (std::wstring& existing : lines) {
        const std::size_t equals = existing.find(L'=');
        if (equals != std::wstring::npos &&
            path::SameIgnoringCase(std::wstring_view(existing).substr(0, equals), key)) {
            existing = line;
            return;
        }
    }
    const auto titleLine = std::find_if(
        lines.begin(), lines.end(), [](const std::wstring& l) { return path::StartsWithIgnoringCase(l, L"title="); });
    lines.insert(titleLine == lines.end() ? lines.end() : titleLine + 1, line);
}

std::optional<std::wstring> FolderValueProblem(std::wstring_view key, std::wstring_view value) {
    const std::wstring shown = std::wstring(key) + L"=" + std::wstring(value);
    // For example, "texture=..\Other" is refused. Any ".." is refused, even inside a plain name
    // such as "a..b".
    if (value.find_first_of(L"\\/") != std::wstring_view::npos || value.find(L"..") != std::wstring_view::npos) {
        return L"its line \"" + shown + L"\" leads out of the aircraft's folder";
    }
    if (const std::optional<PathProblem> problem = NameProblem(VariationFolder(key, value))) {
        return L"its line \"" + shown + L"\" names a folder that " + problem->why;
    }
    return std::nullopt;
}

void CollectEntries(const CfgDocument& text, const std::wstring& foundIn, EntrySearch& search) {
    for (const CfgSection& section : text.Sections()) {
        // Only a variation is taken: no other section may change the aircraft. Painters
        // number theirs as they like ("[fltsim.X]", "[fltsim.xx]"); it gets the next number.
        if (!path::StartsWithIgnoringCase(text.Decode(section.name), L"fltsim.")) {
            continue;
        }
        LiveryEntry entry;
        entry.foundIn = foundIn;
        // Only the first bad folder value is kept, so the refusal names one line.
        std::optional<std::wstring> problem;
        for (const CfgKey& key : section.keys) {
            // A skipped line is dropped from the entry altogether, not kept as text.
            if (!LooksLikeKey(key.name)) {
                continue;
            }
            const std::wstring name = text.Decode(key.name);
            const std::wstring value = text.Decode(key.value);
            entry.lines.push_back(name + L"=" + value);
            for (const std::wstring_view folder : {L"texture", L"model", L"panel", L"sound"}) {
                if (path::SameIgnoringCase(name, folder) && !problem) {
                    problem = FolderValueProblem(folder, value);
                }
            }
        }
        entry.title = entry.Get(L"title").value_or(L"");
        // The folder problem is checked first, so an untitled entry with a bad value is reported
        // with an empty title in its quotes.
        if (problem) {
            search.refused.push_back(L"The entry \"" + entry.title + L"\" in " + foundIn + L" was not taken: " +
                                     *problem + L".");
        } else if (entry.title.empty()) {
            search.refused.push_back(L"An entry in " + foundIn + L" has no title, so it was not taken.");
        } else {
            search.entries.push_back(std::move(entry));
        }
    }
}

EntrySearch FindLiveryEntries(const AddonTree& tree, const std::vector<std::wstring>& skipped) {
    EntrySearch search;
    std::size_t searched = 0;
    // Walked breadth-first: `folders` grows while it is scanned, starting from the tree's top.
    std::vector<std::wstring> folders{L""};
    for (std::size_t i = 0; i < folders.size() && searched < kMostTextFiles; ++i) {
        // The name is copied because push_back on `folders` may reallocate it.
        const std::wstring folder = folders[i];
        const std::optional<std::vector<TreeEntry>> entries = tree.List(folder);
        if (!entries) {
            continue;
        }
        for (const TreeEntry& entry : *entries) {
            const std::wstring relative = path::JoinRelative(folder, entry.name);
            if (entry.folder) {
                // The whole relative path is compared, so a skipped folder hides everything below
                // it too.
                if (std::none_of(skipped.begin(), skipped.end(),
                                 [&](const std::wstring& skip) { return path::SameIgnoringCase(skip, relative); })) {
                    folders.push_back(relative);
                }
                continue;
            }
            // Once the cap is reached, the rest of this folder's files are passed over, and the
            // outer loop stops before the next folder.
            if (!IsTextName(entry.name) || entry.size > kLargestEntryText || searched == kMostTextFiles) {
                continue;
            }
            ++searched;
            CfgRead read = CfgDocument::Parse(ReadSmallFile(tree, folder, entry));
            // A file that does not parse is silently passed over.
            if (read.document) {
                CollectEntries(*read.document, relative, search);
            }
        }
    }
    return search;
}

}  // namespace wingdock
