#include "ui/DateText.h"

namespace wingdock {

SYSTEMTIME LocalTime(FILETIME utc) {
    ZoneRulesByYear zones;
    return LocalTime(utc, zones);
}

SYSTEMTIME LocalTime(FILETIME utc, ZoneRulesByYear& zones) {
    SYSTEMTIME universal{};
    FileTimeToSystemTime(&utc, &universal);
    return zones.LocalTime(universal);
}

std::wstring ShortDate(FILETIME utc) { return ShortDate(LocalTime(utc)); }

std::wstring ShortDate(const SYSTEMTIME& local) {
    constexpr const wchar_t* kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                          L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    const wchar_t* month = local.wMonth >= 1 && local.wMonth <= 12 ? kMonths[local.wMonth - 1] : L"?";
    return std::to_wstring(local.wDay) + L" " + month + L" " + std::to_wstring(local.wYear);
}

}  // namespace wingdock
