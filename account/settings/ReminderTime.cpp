/*
 * Converts the reminder's time between its stored text, the picker's entries and the text shown on
 * the labels. Stored text is split at its colons and first tried as 24-hour text; only when that
 * fails is it taken as hour, minutes and meridiem. In the other direction, clamped picker indexes
 * become either the request's text or the label's.
 */
#include "account/settings/ReminderTime.h"

#include <algorithm>
#include <vector>

#include "engine/core/WholeNumber.h"

namespace {

// Returns at least one part, so parts[0] exists even for an empty text; "07:30:PM" gives "07",
// "30" and "PM", and a trailing colon adds an empty last part.
std::vector<std::string_view> SplitAtColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t colon = text.find(':');
        parts.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos)
            return parts;
        text.remove_prefix(colon + 1);
    }
}

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

// The 24-hour text the picker sends ("19:30:00"): three whole numbers.
std::optional<ReminderTime::PickerTime> TwentyFourHour(const std::vector<std::string_view>& parts)
{
    if (parts.size() != 3)
        return std::nullopt;
    const auto hours = engine::WholeNumber(parts[0]), minutes = engine::WholeNumber(parts[1]), seconds = engine::WholeNumber(parts[2]);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    // For "19:30:00", 19 % 12 gives 7 and 19 is at least 12, so the result is 7, 30, "PM"; hour 0
    // becomes 12 "AM".
    const int hour = *hours % 12 == 0 ? 12 : *hours % 12;
    return ReminderTime::PickerTime {hour, *minutes, *hours % 24 >= 12 ? "PM" : "AM"};
}

} // namespace

std::string ReminderTime::Label(std::string_view stored)
{
    if (stored.empty())
        return ".. : .. : ..";
    const std::vector<std::string_view> parts = SplitAtColons(stored);
    // DisplayText takes an index and adds 1 again, hence hour - 1: "19:30:00" passes 6 and shows
    // "07:30 PM".
    if (auto time = TwentyFourHour(parts))
        return DisplayText(time->hour - 1, time->minutes, time->meridiem == "PM");
    std::string label = std::string(parts[0]) + ":" + std::string(parts.size() > 1 ? parts[1] : std::string_view()) + " ";
    for (std::size_t i = 2; i < parts.size(); ++i)
        label += parts[i];
    return label;
}

std::optional<ReminderTime::PickerTime> ReminderTime::Opening(std::string_view stored)
{
    if (stored.empty())
        return PickerTime {0, 0, "AM"};
    const std::vector<std::string_view> parts = SplitAtColons(stored);
    if (auto time = TwentyFourHour(parts))
        return time;
    if (parts.size() < 3)
        return std::nullopt;
    const auto hour = engine::WholeNumber(parts[0]), minutes = engine::WholeNumber(parts[1]);
    if (!hour || !minutes)
        return std::nullopt;
    return PickerTime {*hour, *minutes, std::string(parts[2])};
}

std::string ReminderTime::RequestText(int hourIndex, int minuteIndex, bool pm)
{
    const int hour = std::clamp(hourIndex, 0, 11) + 1; // 1 to 12
    // Twelve is the exception in both halves: index 11 gives 12 with PM and 0 with AM, while index
    // 6 with PM gives 19.
    const int hours = pm ? (hour == 12 ? 12 : hour + 12) : (hour == 12 ? 0 : hour);
    return TwoDigits(hours) + ":" + TwoDigits(std::clamp(minuteIndex, 0, 59)) + ":00";
}

std::string ReminderTime::DisplayText(int hourIndex, int minuteIndex, bool pm)
{
    return TwoDigits(std::clamp(hourIndex, 0, 11) + 1) + ":" + TwoDigits(std::clamp(minuteIndex, 0, 59)) + (pm ? " PM" : " AM");
}
