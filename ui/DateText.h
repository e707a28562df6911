#pragma once
// Days and times as the windows show them, in the user's own time zone.

#include <windows.h>

#include <string>

#include "engine/base/ZoneRules.h"

namespace wingdock {

// `utc` in the user's own time zone, by the zone's rules for that day (summer time may
// differ from today's).
SYSTEMTIME LocalTime(FILETIME utc);
// The same for one of many dates, with the zone's rules kept in `zones` for each year.
SYSTEMTIME LocalTime(FILETIME utc, ZoneRulesByYear& zones);
// "12 Dec 2026", the day in the user's own time zone, for messages and lists.
std::wstring ShortDate(FILETIME utc);
// The same for a day already in the user's time zone.
std::wstring ShortDate(const SYSTEMTIME& local);

}  // namespace wingdock
