#pragma once
// The one error type for what the system refused or failed to do: the file layer's, the
// installer's, and the windows' (a window, a control, a picture, the message loop).

#include <stdexcept>
#include <string>
#include <vector>

namespace wingdock {

class SystemError : public std::runtime_error {
public:
    // operation: what failed, in plain words ("copy file"); paths: the path(s)
    // involved; reason: the system's own explanation; code: its error number (0 if none).
    SystemError(std::wstring operation, std::vector<std::wstring> paths, std::wstring reason, unsigned long code = 0);

    const std::wstring& Operation() const noexcept { return operation_; }
    const std::vector<std::wstring>& Paths() const noexcept { return paths_; }
    const std::wstring& Reason() const noexcept { return reason_; }
    unsigned long Code() const noexcept { return code_; }
    // Whole sentence for the user: operation, path(s) and reason.
    const std::wstring& Message() const noexcept { return message_; }

protected:
    // For an error that says more than the sentence its parts make: `message` is the whole text.
    SystemError(std::wstring operation, std::vector<std::wstring> paths, std::wstring reason, unsigned long code,
                std::wstring message);

private:
    std::wstring operation_;
    std::vector<std::wstring> paths_;
    std::wstring reason_;
    unsigned long code_;
    std::wstring message_;
};

// The sentence a SystemError of these parts shows: "Could not <operation> "<path>" to "<path>": <reason>."
std::wstring ComposeMessage(const std::wstring& operation, const std::vector<std::wstring>& paths,
                            const std::wstring& reason);

// The system's text for a Win32 error number, without the trailing line break.
std::wstring SystemReason(unsigned long code);

// The reason given when a call failed without setting an error.
inline constexpr const wchar_t* kNoReasonGiven =
    L"the system gave no reason; try again, and restart Windows if it keeps failing";

// A SystemError for the calling thread's last Win32 error; kNoReasonGiven when there is none.
[[noreturn]] void ThrowLastError(std::wstring operation, std::vector<std::wstring> paths);

// A SystemError for Win32 error `code`, with the system's reason.
SystemError ErrorFor(unsigned long code, std::wstring operation, std::vector<std::wstring> paths);

}  // namespace wingdock
