#pragma once
// A livery's entries: the [fltsim.N] sections its painter wrote for the user to paste into
// the aircraft's aircraft.cfg, found in the download's text files (a readme, a small .cfg
// or .txt). An entry is a stranger's input: only [fltsim.*] sections are taken, only
// lines that are keys, and a folder value that would lead anywhere but a folder of the
// aircraft's own is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/aircraft/CfgDocument.h"

namespace wingdock {

// The largest text file searched for entries; a larger one is no readme.
inline constexpr std::uint64_t kLargestEntryText = 256 * 1024;

struct LiveryEntry {
    std::wstring foundIn;             // the text file, relative to the download's tree
    std::vector<std::wstring> lines;  // its keys as "key=value", in their order
    std::wstring title;

    // The value of `key` among its lines (letter case ignored); nothing when absent.
    std::optional<std::wstring> Get(std::wstring_view key) const;
    // Sets `key` to `value`, in its place, or as a new line after the title.
    void Set(std::wstring_view key, const std::wstring& value);
};

struct EntrySearch {
    std::vector<LiveryEntry> entries;
    std::vector<std::wstring> refused;  // why an entry was not taken, one sentence each
};

// Why a texture=, model=, panel= or sound= value can't name a folder of the aircraft's
// own: a path separator, "..", or a folder name Windows can't hold. Nothing when it can.
std::optional<std::wstring> FolderValueProblem(std::wstring_view key, std::wstring_view value);

// The entries in one text (`foundIn` names it), added to `search`.
void CollectEntries(const CfgDocument& text, const std::wstring& foundIn, EntrySearch& search);

// The entries in the download's text files (.cfg, .txt, and files named readme) outside
// the folders listed in `skipped` (relative to the tree: the livery's own folders, which
// hold the simulator's files, not entries). A file larger than kLargestEntryText, or one
// that is not text, is not searched. Throws SystemError when a folder can't be read.
EntrySearch FindLiveryEntries(const AddonTree& tree, const std::vector<std::wstring>& skipped);

}  // namespace wingdock
