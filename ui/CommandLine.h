#pragma once
// Windows' rules for a command line: how CommandLineToArgvW splits one into arguments,
// and how an argument is written so that it comes back whole.

#include <string>
#include <string_view>
#include <vector>

namespace wingdock {

// The arguments of `commandLine` as CommandLineToArgvW splits them, the program's own
// name first; none when it can't be split.
std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine);

// `argument` written for a command line, so that CommandLineToArgvW gives it back exactly:
// as it is when it holds no space, tab or quote and is not empty; otherwise in quotes, with
// each quote escaped and the backslashes before a quote (or before the closing quote)
// doubled. Not for the program's own name, which is split by other rules.
std::wstring QuoteArgument(std::wstring_view argument);

}  // namespace wingdock
