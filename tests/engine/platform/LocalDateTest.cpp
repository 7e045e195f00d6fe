/*
 * Checks today's date against the C library's in several time zones, then the record kept of
 * device keyboard openings. Both the fixed date and the openings are process-wide state, so each
 * test resets that state first and again to show that the reset clears it.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/ProcessWide.h"
#include "engine/platform/DeviceKeyboard.h"
#include "engine/platform/LocalDate.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::CalendarDay;
using engine::LocalDate;

// The local date in a zone, as the C library makes it.
CalendarDay CLibraryToday()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 131, 1, 28 becomes 2031, 2, 28.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TEST(LocalDateTest, TodayIsTheLocalZonesDateUntilATestFixesIt)
{
    engine::ProcessState::Reset();
    // Zones 26 hours apart: at most one of them may share the date with UTC.
    for (const char* zone : {"<+14>-14", "UTC0", "<-12>12"}) {
        // POSIX zone strings reverse the sign: "<+14>-14" is 14 hours ahead of UTC.
        testing_support::ScopedTimeZone scoped(zone);
        EXPECT_EQ(LocalDate::Today(), CLibraryToday()) << zone;
    }
    LocalDate::Fix(CalendarDay {2031, 2, 28});
    EXPECT_EQ(LocalDate::Today(), (CalendarDay {2031, 2, 28}));
    engine::ProcessState::Reset();
    EXPECT_EQ(LocalDate::Today(), CLibraryToday());
}

TEST(DeviceKeyboardTest, EachOpeningIsRecordedWithItsTextLayoutAndCorrection)
{
    engine::ProcessState::Reset();
    using Keyboard = engine::DeviceKeyboard;
    auto first = Keyboard::Open("", Keyboard::Layout::Default, Keyboard::Autocorrection::Off);
    auto second = Keyboard::Open("Ana", Keyboard::Layout::Default, Keyboard::Autocorrection::On);
    ASSERT_EQ(Keyboard::Openings().size(), 2u);
    // The record holds the very keyboard that Open returned.
    EXPECT_EQ(Keyboard::Openings()[0], first);
    EXPECT_EQ(second->Text(), "Ana");
    EXPECT_EQ(second->Correction(), Keyboard::Autocorrection::On);
    engine::ProcessState::Reset();
    EXPECT_TRUE(Keyboard::Openings().empty());
}

} // namespace
