/*
 * Caches each year's time-zone rules in a small vector, reading them from the system only the
 * first time a year is asked for.
 */
#include "engine/base/ZoneRules.h"

#include <algorithm>

namespace wingdock {

const TIME_ZONE_INFORMATION* ZoneRulesByYear::For(WORD year) {
    const auto known =
        std::find_if(years_.begin(), years_.end(), [year](const Year& one) { return one.year == year; });
    if (known != years_.end()) {
        return known->rules ? &*known->rules : nullptr;
    }
    // A failed read is stored too, with no rules, so an unreadable year is asked for only once.
    Year read{year, std::nullopt};
    TIME_ZONE_INFORMATION rules{};
    if (GetTimeZoneInformationForYear(year, nullptr, &rules)) {
        read.rules = rules;
    }
    years_.push_back(read);
    // The pointer is into the vector, so adding a later year may move it.
    return years_.back().rules ? &*years_.back().rules : nullptr;
}

SYSTEMTIME ZoneRulesByYear::LocalTime(const SYSTEMTIME& utc) {
    SYSTEMTIME local{};
    if (!SystemTimeToTzSpecificLocalTime(For(utc.wYear), &utc, &local)) {
        // The conversion failed, so the UTC time is returned unchanged.
        return utc;
    }
    return local;
}

}  // namespace wingdock
