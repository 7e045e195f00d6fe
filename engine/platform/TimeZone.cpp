#include "engine/platform/TimeZone.h"

#include <ctime>
#include <initializer_list>

namespace engine {

long StandardUtcOffsetSeconds()
{
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    if (local.tm_isdst <= 0)
        return local.tm_gmtoff;
    // Daylight saving is in force now: half a year away it is not (either hemisphere).
    const std::time_t halfYear = 182 * 24 * 3600;
    for (std::time_t probe : {now - halfYear, now + halfYear}) {
        std::tm other {};
        localtime_r(&probe, &other);
        if (other.tm_isdst == 0)
            return other.tm_gmtoff;
    }
    // A zone on permanent summer time: its offset less the usual hour.
    return local.tm_gmtoff - 3600;
}

} // namespace engine
