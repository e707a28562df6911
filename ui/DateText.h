#pragma once
// Days and times as the windows show them, in the user's own time zone.

#include <windows.h>

#include <string>

namespace wingdock {

// `utc` in the user's own time zone.
SYSTEMTIME LocalTime(FILETIME utc);
// "12 Dec 2026", the day in the user's own time zone, for messages and lists.
std::wstring ShortDate(FILETIME utc);

}  // namespace wingdock
