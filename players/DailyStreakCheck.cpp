/*
 * Fills in the forms of two requests and leaves sending them to the caller. The first form takes
 * the zone offset when it is built, so build it just before sending.
 */
#include "players/DailyStreakCheck.h"

#include "engine/platform/TimeZone.h"

engine::WebForm DailyStreakCheck::GlobalFireForm(std::string_view userId, std::string_view type)
{
    engine::WebForm form;
    form.AddField("user_id", std::string(userId));
    form.AddField("timestamp_offset", TimestampOffset());
    form.AddField("type", std::string(type));
    return form;
}

engine::WebForm DailyStreakCheck::ReviewHaveOrNotForm(std::string_view userId)
{
    engine::WebForm form;
    form.AddField("user_id", std::string(userId));
    return form;
}

std::string DailyStreakCheck::TimestampOffset() { return std::to_string(engine::StandardUtcOffsetSeconds()); }
