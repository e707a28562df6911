/*
 * Decides whether a relative path names exactly one place under a folder and whether Windows can
 * hold each of its names, returning a PathProblem that says why not. RelativePathProblem first
 * rejects rooted forms through RootedPathProblem, then splits the path on either separator and
 * passes each name to NameProblem, returning the first problem found. The two small helpers fix
 * the fault kind, so each check supplies only the ending of the sentence.
 */
#include "engine/base/SafeRelativePath.h"

#include <algorithm>

namespace wingdock {
namespace {

bool Separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool ForbiddenCharacter(wchar_t c) {
    // Control characters below 0x20 and the seven characters in the list are refused.
    return c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 (also with a superscript 1, 2 or 3) name devices,
// with any extension, and with spaces before it.
bool DeviceName(std::wstring_view name) {
    // The stem is the text before the first dot, without trailing spaces, upper-cased for ASCII
    // letters only: "con .txt" gives "CON", which matches.
    std::wstring stem(name.substr(0, name.find(L'.')));
    while (stem.ends_with(L' ')) {
        stem.pop_back();
    }
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; });
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (stem == device) {
            return true;
        }
    }
    // Only four-character stems count, so "COM1" and "LPT9" match while "COM0" and "COM10" do not.
    const bool numbered = stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT"));
    return numbered && ((stem[3] >= L'1' && stem[3] <= L'9') ||
                        std::wstring_view(L"\u00B9\u00B2\u00B3").find(stem[3]) != std::wstring_view::npos);
}

PathProblem Outside(std::wstring_view why) { return {PathFault::LeadsOutside, std::wstring(why)}; }

PathProblem Unfit(std::wstring why) { return {PathFault::NameUnfit, std::move(why)}; }

}  // namespace

std::optional<PathProblem> RootedPathProblem(std::wstring_view path) {
    // Two separators are checked before one, so "\\server" gets the network wording rather than
    // the absolute one.
    if (path.size() >= 2 && Separator(path[0]) && Separator(path[1])) {
        return Outside(L"is a network or device path, so it would land outside the folder it belongs in");
    }
    if (!path.empty() && Separator(path[0])) {
        return Outside(L"has an absolute name, so it would land outside the folder it belongs in");
    }
    const auto letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    // "C:x" is refused too, since it is relative to that drive's current folder rather than to the
    // folder.
    if (path.size() >= 2 && letter(path[0]) && path[1] == L':') {
        return Outside(L"names a drive, so it would land outside the folder it belongs in");
    }
    return std::nullopt;
}

std::optional<PathProblem> NameProblem(std::wstring_view name) {
    // Only an exact ".." is refused here; "." is left to RelativePathProblem, and "a.." fails the
    // trailing-dot rule below.
    if (name == L"..") {
        return Outside(L"climbs out of the folder it belongs in with \"..\"");
    }
    const auto bad = std::find_if(name.begin(), name.end(), ForbiddenCharacter);
    if (bad != name.end()) {
        const std::wstring character =
            *bad < 0x20 ? std::wstring(L"a control character") : L"\"" + std::wstring(1, *bad) + L"\"";
        return Unfit(L"holds " + character + L", which Windows does not allow in names");
    }
    if (name.ends_with(L'.') || name.ends_with(L' ')) {
        return Unfit(L"has a name ending in a dot or a space, which Windows does not keep");
    }
    if (DeviceName(name)) {
        return Unfit(L"uses a name Windows keeps for a device (such as CON or NUL)");
    }
    // The length is counted in UTF-16 code units.
    if (name.size() > kLongestName) {
        return Unfit(L"has a name " + std::to_wstring(name.size()) + L" characters long, longer than the " +
                     std::to_wstring(kLongestName) + L" Windows holds");
    }
    return std::nullopt;
}

std::optional<PathProblem> RelativePathProblem(std::wstring_view path) {
    if (std::optional<PathProblem> rooted = RootedPathProblem(path)) {
        return rooted;
    }
    // An empty path passes the rooted checks, since each needs at least one character, so it is
    // caught here.
    if (path.empty()) {
        return Unfit(L"is empty");
    }
    for (std::size_t start = 0;;) {
        // Each pass takes the name from `start` to the next separator or the end: "a\b" gives "a",
        // then "b" at the end and no problem; "a\" and "a\\b" each reach an empty name and are
        // refused.
        const auto separator = std::find_if(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(), Separator);
        const std::size_t end = static_cast<std::size_t>(separator - path.begin());
        const std::wstring_view name = path.substr(start, end - start);
        if (name.empty() || name == L".") {
            return Unfit(L"has an empty or \".\" name between its separators, so it names no one place");
        }
        if (std::optional<PathProblem> problem = NameProblem(name)) {
            return problem;
        }
        if (end == path.size()) {
            return std::nullopt;
        }
        start = end + 1;
    }
}

}  // namespace wingdock
