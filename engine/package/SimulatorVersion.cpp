#include "engine/package/SimulatorVersion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wingdock {
namespace {

// The words of `name`: its runs of ASCII letters and digits, in small letters. Anything
// else (spaces, '-', '_', '.', brackets) separates them.
std::vector<std::wstring> Words(std::wstring_view name) {
    std::vector<std::wstring> words(1);
    for (const wchar_t c : name) {
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z')) {
            words.back() += c;
        } else if (c >= L'A' && c <= L'Z') {
            words.back() += static_cast<wchar_t>(c - L'A' + L'a');
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

bool OneOf(const std::wstring& word, std::initializer_list<std::wstring_view> names) {
    return std::find(names.begin(), names.end(), word) != names.end();
}

}  // namespace

std::optional<Simulator> SimulatorNamedBy(std::wstring_view folderName) {
    const std::vector<std::wstring> words = Words(folderName);
    bool fs2004 = false;
    bool fsx = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        // "FS 2004", "FS 9", "FS X": the simulator's number as a word of its own.
        const std::wstring next = word == L"fs" && i + 1 < words.size() ? words[i + 1] : std::wstring();
        fs2004 = fs2004 || OneOf(word, {L"fs2004", L"fs9", L"fs2k4"}) || OneOf(next, {L"2004", L"9"});
        fsx = fsx || OneOf(word, {L"fsx", L"fsxse", L"fsxa"}) || next == L"x";
    }
    if (fs2004 == fsx) {
        return std::nullopt;
    }
    return fs2004 ? Simulator::FS2004 : Simulator::FSX;
}

}  // namespace wingdock
