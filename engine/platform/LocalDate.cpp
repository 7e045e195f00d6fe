/*
 * Gives today's date from the fixed day while one is held, otherwise from the system clock.
 */
#include "engine/platform/LocalDate.h"

#include <ctime>

#include "engine/core/ProcessWide.h"

namespace engine {

namespace {
ProcessWide<std::optional<CalendarDay>> g_fixed;
}

CalendarDay LocalDate::Today()
{
    if (*g_fixed)
        return **g_fixed;
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void LocalDate::Fix(std::optional<CalendarDay> day) { *g_fixed = day; }

} // namespace engine
