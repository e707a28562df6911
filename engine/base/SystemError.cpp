/*
 * Builds SystemError values and the sentence they show. The public constructor composes the
 * message from the operation, paths and reason, then forwards to the protected one, which keeps
 * every part and hands a UTF-8 copy of the message to std::runtime_error, so what() carries the
 * same text. ThrowLastError reads the thread's last error and either throws with kNoReasonGiven or
 * goes through ErrorFor, which looks up the system's text with SystemReason.
 */
#include "engine/base/SystemError.h"

#include "engine/base/Utf8.h"

#include <windows.h>

namespace wingdock {

std::wstring ComposeMessage(const std::wstring& operation, const std::vector<std::wstring>& paths,
                            const std::wstring& reason) {
    std::wstring message = L"Could not " + operation;
    for (size_t i = 0; i < paths.size(); ++i) {
        // The first path follows the operation and each later one follows "to": ("copy file",
        // {"a", "b"}) gives Could not copy file "a" to "b".
        message += (i == 0 ? L" \"" : L" to \"") + paths[i] + L"\"";
    }
    if (!reason.empty()) {
        message += L": " + reason;
    }
    // The message always starts with "Could not", so back() has a character; a reason already
    // ending in a period gets no second one.
    if (message.back() != L'.') {
        message += L'.';
    }
    return message;
}

SystemError::SystemError(std::wstring operation, std::vector<std::wstring> paths, std::wstring reason,
                         unsigned long code)
    : SystemError(operation, paths, reason, code, ComposeMessage(operation, paths, reason)) {}

SystemError::SystemError(std::wstring operation, std::vector<std::wstring> paths, std::wstring reason,
                         unsigned long code, std::wstring message)
    : std::runtime_error(ToUtf8(message)),
      operation_(std::move(operation)),
      paths_(std::move(paths)),
      reason_(std::move(reason)),
      code_(code),
      message_(std::move(message)) {}

std::wstring SystemReason(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring reason;
    if (length != 0 && buffer != nullptr) {
        reason.assign(buffer, length);
        LocalFree(buffer);
    }
    // System texts end in a line break, which is trimmed along with spaces.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
        reason.pop_back();
    }
    // When no text is found, the number itself serves as the reason.
    if (reason.empty()) {
        reason = L"system error " + std::to_wstring(code);
    }
    return reason;
}

void ThrowLastError(std::wstring operation, std::vector<std::wstring> paths) {
    // Read first, before any other call can change the thread's last error.
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) {
        // Some calls fail without saying why; "completed successfully" would be a wrong reason.
        throw SystemError(std::move(operation), std::move(paths), kNoReasonGiven, 0);
    }
    throw ErrorFor(code, std::move(operation), std::move(paths));
}

SystemError ErrorFor(unsigned long code, std::wstring operation, std::vector<std::wstring> paths) {
    return SystemError(std::move(operation), std::move(paths), SystemReason(code), code);
}

}  // namespace wingdock
