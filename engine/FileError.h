#pragma once
// The one error type of the file layer and the installer.

#include <stdexcept>
#include <string>
#include <vector>

namespace wingdock {

class FileError : public std::runtime_error {
public:
    // operation: what failed, in plain words ("copy file"); paths: the path(s)
    // involved; reason: the system's own explanation; code: its error number (0 if none).
    FileError(std::wstring operation, std::vector<std::wstring> paths, std::wstring reason,
              unsigned long code = 0);

    const std::wstring& Operation() const noexcept { return operation_; }
    const std::vector<std::wstring>& Paths() const noexcept { return paths_; }
    const std::wstring& Reason() const noexcept { return reason_; }
    unsigned long Code() const noexcept { return code_; }
    // Whole sentence for the user: operation, path(s) and reason.
    const std::wstring& Message() const noexcept { return message_; }

    // Set by the installer when some copies were made before this failure.
    bool CopiesMadeBefore() const noexcept { return copiesMadeBefore_; }
    void SetCopiesMadeBefore(bool made) noexcept { copiesMadeBefore_ = made; }

private:
    std::wstring operation_;
    std::vector<std::wstring> paths_;
    std::wstring reason_;
    unsigned long code_;
    std::wstring message_;
    bool copiesMadeBefore_ = false;
};

// The system's text for a Win32 error number, without the trailing line break.
std::wstring SystemReason(unsigned long code);

// A FileError for the calling thread's last Win32 error.
[[noreturn]] void ThrowLastError(std::wstring operation, std::vector<std::wstring> paths);

}  // namespace wingdock
