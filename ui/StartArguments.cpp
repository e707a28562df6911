#include "ui/StartArguments.h"

#include "engine/base/PathText.h"
#include "engine/base/SystemError.h"
#include "ui/CommandLine.h"

#include <algorithm>
#include <vector>

namespace wingdock {
namespace {

constexpr std::wstring_view kSimulatorOption = L"--simulator";
constexpr std::wstring_view kRootOption = L"--root";
constexpr std::wstring_view kAddonOption = L"--addon";

bool IsOption(const std::wstring& argument) { return argument.starts_with(L"--"); }

std::wstring Lowercase(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; });
    return text;
}

// The simulator's name on the command line.
const wchar_t* OptionName(Simulator simulator) { return simulator == Simulator::FSX ? L"fsx" : L"fs2004"; }

std::optional<Simulator> SimulatorNamed(const std::wstring& name) {
    for (const Simulator simulator : {Simulator::FSX, Simulator::FS2004}) {
        if (Lowercase(name) == OptionName(simulator)) {
            return simulator;
        }
    }
    return std::nullopt;
}

ParsedStart Problem(std::wstring problem) { return {.arguments = {}, .problem = std::move(problem)}; }

// What an option wants after it, in words; nullptr for a name that is no option.
const wchar_t* ValueWanted(const std::wstring& option) {
    if (option == kSimulatorOption) {
        return L"fsx or fs2004";
    }
    if (option == kRootOption) {
        return L"the simulator's folder";
    }
    if (option == kAddonOption) {
        return L"a folder or .zip";
    }
    return nullptr;
}

// Made absolute against the current folder; kept as it is when it is no path at all, so
// the list that opens it says it can't.
std::wstring Absolute(const std::wstring& path) {
    if (path.empty()) {
        return path;
    }
    try {
        return path::Full(path);
    } catch (const SystemError&) {
        return path;
    }
}

}  // namespace

ParsedStart ParseStartArguments(std::span<const std::wstring> arguments) {
    if (std::none_of(arguments.begin(), arguments.end(), IsOption)) {
        // A path alone. Several items dropped on the icon come as several: the first opens.
        return {.arguments = {.addon = arguments.empty() ? L"" : arguments.front()}, .problem = {}};
    }
    StartArguments read;
    std::vector<std::wstring> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (!IsOption(argument)) {
            return Problem(L"\"" + argument + L"\" stands where an option (such as --simulator) belongs.");
        }
        const std::wstring option = Lowercase(argument);
        const wchar_t* wanted = ValueWanted(option);
        if (wanted == nullptr) {
            return Problem(L"Wingdock knows no option \"" + argument + L"\".");
        }
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            return Problem(option + L" is given twice.");
        }
        given.push_back(option);
        if (i + 1 == arguments.size() || arguments[i + 1].empty() || IsOption(arguments[i + 1])) {
            return Problem(option + L" needs " + wanted + L" after it.");
        }
        const std::wstring& value = arguments[++i];
        if (option == kSimulatorOption) {
            read.simulator = SimulatorNamed(value);
            if (!read.simulator) {
                return Problem(L"\"" + value + L"\" is no simulator Wingdock knows: give fsx or fs2004.");
            }
        } else if (option == kRootOption) {
            read.root = value;
        } else {
            read.addon = value;
        }
    }
    if (!read.root.empty() && !read.simulator) {
        return Problem(L"--root needs --simulator, to say which simulator's folder it is.");
    }
    return {.arguments = std::move(read), .problem = {}};
}

std::wstring StartParameters(const StartArguments& arguments) {
    std::wstring parameters;
    const auto add = [&](std::wstring_view option, std::wstring_view value) {
        parameters += (parameters.empty() ? L"" : L" ") + std::wstring(option) + L" " + QuoteArgument(value);
    };
    if (arguments.simulator) {
        add(kSimulatorOption, OptionName(*arguments.simulator));
    }
    if (!arguments.root.empty()) {
        add(kRootOption, arguments.root);
    }
    if (!arguments.addon.empty()) {
        add(kAddonOption, arguments.addon);
    }
    return parameters;
}

ParsedStart ReadStartArguments(const wchar_t* commandLine) {
    const std::vector<std::wstring> split = SplitCommandLine(commandLine);
    ParsedStart read = ParseStartArguments(std::span(split).subspan(split.empty() ? 0 : 1));
    read.arguments.root = Absolute(read.arguments.root);
    read.arguments.addon = Absolute(read.arguments.addon);
    return read;
}

std::wstring StartProblemText(const std::wstring& problem) {
    return L"Wingdock does not understand its command line: " + problem +
           L"\n\nIt starts as it would without one. What it understands:\n"
           L"Wingdock.exe <folder-or-zip>\n"
           L"Wingdock.exe --simulator fsx|fs2004 [--root <folder>] [--addon <folder-or-zip>]";
}

}  // namespace wingdock
