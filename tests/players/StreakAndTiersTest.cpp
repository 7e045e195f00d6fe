/*
 * Checks the steps that turn raw numbers and server answers into what the streak screens show. Day
 * counts and percentages are mapped to a Tier, tiers to pictures, a user id to the fields of a
 * request form, and a JSON answer to a flag with a day count. Tables of inputs sit next to the
 * expected result, with values on both sides of the thresholds. The form test depends on the
 * process time zone, which it sets through a scoped object before building a form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebForm.h"
#include "engine/platform/TimeZone.h"
#include "players/DailyStreakCheck.h"
#include "players/ReviewAvailability.h"
#include "players/UnitMasteryTiers.h"
#include "tests/support/ScopedTimeZone.h"
#include "widgets/FireDayTiers.h"
#include "widgets/TierPictures.h"

using nlohmann::json;

namespace {

TEST(FireDayTiersTest, EveryBoundary)
{
    // The values sit on both sides of a change: 2 is low and 3 medium, 6 medium and 7 high, 13
    // high and 14 ultra. The smallest int is written as a subtraction because 2147483648 is no int
    // literal, so a plain minus sign in front of it would give a wider type.
    struct Case {
        int days;
        Tier tier;
    };
    for (const Case& c : std::vector<Case> {{-3, Tier::dead}, {0, Tier::dead}, {1, Tier::low}, {2, Tier::low}, {3, Tier::medium}, {6, Tier::medium},
             {7, Tier::high}, {13, Tier::high}, {14, Tier::ultra}, {2147483647, Tier::ultra}, {-2147483647 - 1, Tier::dead}})
        EXPECT_EQ(FireDayTiers::For(c.days), c.tier) << c.days;
}

TEST(UnitMasteryTiersTest, EveryBoundaryAndNoneBelowZero)
{
    struct Case {
        int percentage;
        // An empty optional means no tier at all, which differs from Tier::dead: 0 percent is
        // dead, while -1 gives nothing. FireDayTiers has no such case and calls negative days
        // dead.
        std::optional<Tier> tier;
    };
    for (const Case& c : std::vector<Case> {{-1, std::nullopt}, {-100, std::nullopt}, {0, Tier::dead}, {1, Tier::low}, {19, Tier::low},
             {20, Tier::medium}, {59, Tier::medium}, {60, Tier::high}, {89, Tier::high}, {90, Tier::ultra}, {100, Tier::ultra}})
        EXPECT_EQ(UnitMasteryTiers::For(c.percentage), c.tier) << c.percentage;
}

TEST(TierPicturesTest, FiveDistinctPicturesInEachSet)
{
    const TierPictures sets[] = {TierPictures::WithBackground(), TierPictures::WithoutBackground()};
    for (const TierPictures& set : sets) {
        std::vector<const engine::Sprite*> seen;
        for (Tier tier : {Tier::dead, Tier::low, Tier::medium, Tier::high, Tier::ultra}) {
            // A missing picture ends the test here, before its null address could join the list
            // and show up later as a puzzling duplicate.
            ASSERT_TRUE(set.Pick(tier)) << static_cast<int>(tier);
            seen.push_back(set.Pick(tier).get());
        }
        // std::unique drops equal neighbours only, so the addresses are sorted first. It returns
        // the old end exactly when nothing was dropped, that is, when the five pictures differ.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    }
    // Five different pictures inside a set would still allow both sets to be the same five, so one
    // tier is compared across the sets.
    EXPECT_NE(sets[0].ultra, sets[1].ultra);
}

// The Part's order of fields, and the offset read from the zone of the moment.
TEST(DailyStreakCheckTest, FormsInOrderWithTheStandardOffsetOfTheZoneAtEachRequest)
{
    // Flattens the fields to "name=value" in form order, so one vector comparison checks names,
    // values and order together.
    auto names = [](const engine::WebForm& form) {
        std::vector<std::string> out;
        for (const auto& field : form.Fields())
            out.push_back(field.name + "=" + field.value);
        return out;
    };
    {
        // In a POSIX zone text the sign counts westward, so "-5:30" lies east of UTC: 5 * 3600 +
        // 30 * 60 = 19800 seconds. The braces end this zone before the next one is set.
        testing_support::ScopedTimeZone india("IST-5:30");
        EXPECT_EQ(names(DailyStreakCheck::GlobalFireForm("7", DailyStreakCheck::NextUse)),
            (std::vector<std::string> {"user_id=7", "timestamp_offset=19800", "type=nextuse"}));
    }
    {
        // This zone has daylight saving from March to November, yet the expected offset is the
        // standard one, -5 * 3600 = -18000, so the test gives the same result in summer and
        // winter.
        testing_support::ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(names(DailyStreakCheck::GlobalFireForm("7", DailyStreakCheck::Achievement)),
            (std::vector<std::string> {"user_id=7", "timestamp_offset=-18000", "type=achievement"}));
    }
    EXPECT_EQ(names(DailyStreakCheck::ReviewHaveOrNotForm("7")), (std::vector<std::string> {"user_id=7"}));
}

struct AvailabilityCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    json results;
    ReviewAvailability::Progress progress;
    std::optional<std::pair<bool, int>> read; // none: dropped
};

class ReviewAvailabilityTest : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(ReviewAvailabilityTest, Reads)
{
    const AvailabilityCase& c = GetParam();
    auto read = ReviewAvailability::Read(c.results, c.progress);
    // Stops on a mismatch, so that c.read is not dereferenced below while it is empty.
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (read) {
        EXPECT_EQ(read->haveReviewExercise, c.read->first);
        EXPECT_EQ(read->fire_days, c.read->second);
    }
}

using P = ReviewAvailability::Progress;
const json Minutes = {{"pathTimeMinute", 12}, {"reviewTimeMinute", 3}};
// The text "True" and the boolean true switch the flag on; "true" in small letters does not. With
// the flag off the days are 0 and neither "FireData" nor the progress is needed, even when
// required. With it on, the days must be a whole number or its text within 32 bits: 4294967296 is
// 2^32, which would become 0 if its upper bits were cut off.
INSTANTIATE_TEST_SUITE_P(Answers, ReviewAvailabilityTest,
    ::testing::Values(AvailabilityCase {"reviews", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 5}}}}, P::NotRead, {{true, 5}}},
        AvailabilityCase {"boolean_true", {{"haveReviewExercise", true}, {"FireData", {{"fire_days", "9"}}}}, P::NotRead, {{true, 9}}},
        AvailabilityCase {"negative_days", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", -3}}}}, P::NotRead, {{true, -3}}},
        AvailabilityCase {"false_takes_zero", {{"haveReviewExercise", "False"}, {"FireData", {{"fire_days", 5}}}}, P::NotRead, {{false, 0}}},
        AvailabilityCase {"other_text_is_none", {{"haveReviewExercise", "true"}}, P::NotRead, {{false, 0}}},
        AvailabilityCase {"null_is_none", {{"haveReviewExercise", nullptr}}, P::NotRead, {{false, 0}}},
        AvailabilityCase {"false_without_fire_data", {{"haveReviewExercise", "False"}}, P::Required, {{false, 0}}},
        AvailabilityCase {"missing_flag", {{"FireData", {{"fire_days", 5}}}}, P::NotRead, std::nullopt},
        AvailabilityCase {"results_not_an_object", json::array({1}), P::NotRead, std::nullopt},
        AvailabilityCase {"missing_fire_data", {{"haveReviewExercise", "True"}}, P::NotRead, std::nullopt},
        AvailabilityCase {"fire_data_not_an_object", {{"haveReviewExercise", "True"}, {"FireData", 5}}, P::NotRead, std::nullopt},
        AvailabilityCase {"fraction", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 2.5}}}}, P::NotRead, std::nullopt},
        AvailabilityCase {"beyond_32_bits", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 4294967296LL}}}}, P::NotRead, std::nullopt},
        AvailabilityCase {"text_not_a_number", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", "five"}}}}, P::NotRead, std::nullopt},
        AvailabilityCase {"progress_not_read", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 1}}}, {"progressData", "x"}}, P::NotRead, {{true, 1}}},
        AvailabilityCase {"progress_required", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 1}}}, {"progressData", Minutes}},
            P::Required, {{true, 1}}},
        AvailabilityCase {"progress_required_missing", {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 1}}}}, P::Required, std::nullopt},
        AvailabilityCase {"progress_minute_not_whole",
            {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 1}}}, {"progressData", {{"pathTimeMinute", 1}, {"reviewTimeMinute", 0.5}}}},
            P::Required, std::nullopt}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST(ReviewAvailabilityMinutesTest, RequiredMinutesAreKept)
{
    // The table above compares just the flag and the days, so the minutes themselves are checked
    // here.
    auto read = ReviewAvailability::Read({{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 1}}}, {"progressData", Minutes}}, P::Required);
    ASSERT_TRUE(read && read->progressData);
    EXPECT_EQ(read->progressData->pathTimeMinute, 12);
    EXPECT_EQ(read->progressData->reviewTimeMinute, 3);
}

} // namespace
