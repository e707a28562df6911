#pragma once
// The machine's time-zone rules, each year's read once. Asking the system for them on every
// conversion costs a registry read each time, which over thousands of dates (a zip
// archive's entries, the installed add-ons' list) is most of the work. A date converts with
// the rules of its own year, as the clocks then were. One object serves one thread.

#include <windows.h>

#include <optional>
#include <vector>

namespace wingdock {

class ZoneRulesByYear {
public:
    // The rules for `year`; null when they can't be read (a conversion then asks for the
    // machine's zone itself).
    const TIME_ZONE_INFORMATION* For(WORD year);

    // `utc` in the machine's own time zone; `utc` itself when it can't be converted.
    SYSTEMTIME LocalTime(const SYSTEMTIME& utc);

private:
    struct Year {
        WORD year;
        std::optional<TIME_ZONE_INFORMATION> rules;
    };
    std::vector<Year> years_;  // few: the years the dates fall in
};

}  // namespace wingdock
