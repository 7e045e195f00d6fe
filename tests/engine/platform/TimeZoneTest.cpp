#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/TimeZone.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using testing_support::ScopedTimeZone;

struct ZoneCase {
    const char* zone;
    long expected;
};

TEST(TimeZoneTest, StandardOffsetIgnoresDaylightSavingInEitherHemisphere)
{
    // POSIX rules, so the table needs no zone database; the DST rules make every
    // case have daylight saving in force for part of the year.
    const ZoneCase cases[] = {
        {"UTC0", 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 3600},
        {"EST5EDT,M3.2.0,M11.1.0", -18000},
        {"IST-5:30", 19800},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 36000},
        {"<-03>3", -10800},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(engine::StandardUtcOffsetSeconds(), c.expected) << c.zone;
    }
}

} // namespace
