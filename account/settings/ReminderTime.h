#pragma once

#include <optional>
#include <string>
#include <string_view>

// The daily reminder's time as the settings screen reads and writes it. The
// stored "userMotivationTime" is the back end's "FormatedMotivationTime"
// ("07:30:PM": the hour, the minutes and "AM" or "PM", joined by ":"), or,
// until that answer arrives, the 24-hour text the picker sent ("19:30:00").
struct ReminderTime {
    // What the picker opens on: the hour as read (1 to 12), the minutes, the meridiem text.
    struct PickerTime {
        int hour = 0;
        int minutes = 0;
        std::string meridiem;
    };

    // The labels' text: ".. : .. : .." for an empty time; the 24-hour text as
    // the picker shows a time ("07:30 PM"); any other text as its first part,
    // ":", its second, a blank and every further part joined ("07:30:PM" gives
    // "07:30 PM", "07:30 PM" gives "07:30 PM ").
    static std::string Label(std::string_view stored);
    // What the picker opens on: an empty time 0, 0, "AM" (the first entries);
    // the 24-hour text in 12-hour parts; none for a text of fewer than three
    // parts or whose first two are no whole numbers (the picker stays as it was).
    static std::optional<PickerTime> Opening(std::string_view stored);

    // The picked entries (hour index 0 to 11 for 01 to 12, minute index, PM or
    // not) as the request sends them: 24-hour "HH:MM:00" (12 AM is 00, 12 PM 12).
    static std::string RequestText(int hourIndex, int minuteIndex, bool pm);
    // As the labels show them: "hh:mm AM" or "hh:mm PM".
    static std::string DisplayText(int hourIndex, int minuteIndex, bool pm);
};
