#include "ui/DateText.h"

namespace wingdock {

SYSTEMTIME LocalTime(FILETIME utc) {
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&utc, &universal);
    // The time zone's rules for that day, not today's (summer time may differ).
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return universal;
    }
    return local;
}

std::wstring ShortDate(FILETIME utc) {
    const SYSTEMTIME time = LocalTime(utc);
    constexpr const wchar_t* kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                          L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    const wchar_t* month = time.wMonth >= 1 && time.wMonth <= 12 ? kMonths[time.wMonth - 1] : L"?";
    return std::to_wstring(time.wDay) + L" " + month + L" " + std::to_wstring(time.wYear);
}

}  // namespace wingdock
