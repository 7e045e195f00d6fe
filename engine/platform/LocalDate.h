#pragma once

#include <optional>

namespace engine {

// A day of the calendar: a year, a month from 1 to 12 and a day from 1 to 31.
struct CalendarDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    bool operator==(const CalendarDay&) const = default;
};

// The device's local date: the day its clock and time zone make today, or the
// day a test fixed. What a test fixed goes with the process state's reset.
class LocalDate {
public:
    static CalendarDay Today();
    // Fixes Today() to `day`; nothing: the device's clock again.
    static void Fix(std::optional<CalendarDay> day);
};

} // namespace engine
