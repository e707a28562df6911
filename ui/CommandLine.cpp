#include "ui/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

namespace wingdock {
namespace {

// Frees what CommandLineToArgvW returned.
class SplitArguments {
public:
    explicit SplitArguments(const wchar_t* commandLine) : list_(CommandLineToArgvW(commandLine, &count_)) {}
    SplitArguments(const SplitArguments&) = delete;
    SplitArguments& operator=(const SplitArguments&) = delete;
    ~SplitArguments() { LocalFree(list_); }
    int Count() const noexcept { return list_ != nullptr ? count_ : 0; }
    const wchar_t* operator[](int index) const noexcept { return list_[index]; }

private:
    int count_ = 0;
    wchar_t** list_;
};

}  // namespace

std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine) {
    const SplitArguments split(commandLine);
    std::vector<std::wstring> arguments;
    for (int i = 0; i < split.Count(); ++i) {
        arguments.emplace_back(split[i]);
    }
    return arguments;
}

std::wstring QuoteArgument(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote: there they are doubled, and
        // one more escapes the quote itself.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');  // before the closing quote
    quoted += L'"';
    return quoted;
}

}  // namespace wingdock
