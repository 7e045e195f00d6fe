/*
 * Pins the point totals 5, 100, 250, 1000 and 5000 at which the highest badge changes, and checks
 * that the listed badges have pictures and share none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "account/SocialPointTiers.h"

namespace {

TEST(SocialPointTiersTest, TheHighestBadgeAtEveryBoundary)
{
    struct Case {
        int points;
        std::optional<int> badge;
    };
    // Totals on both sides of a step catch an off-by-one: 249 still gives 100, while 250 gives
    // 250.
    for (const Case& c : std::vector<Case> {{INT_MIN, std::nullopt}, {-1, std::nullopt}, {0, std::nullopt}, {4, std::nullopt}, {5, 5}, {99, 5},
             {100, 100}, {249, 100}, {250, 250}, {999, 250}, {1000, 1000}, {4999, 1000}, {5000, 5000}, {INT_MAX, 5000}})
        EXPECT_EQ(SocialPointTiers::Highest(c.points), c.badge) << c.points;
    EXPECT_TRUE(SocialPointTiers::Reached(250, 250));
    EXPECT_FALSE(SocialPointTiers::Reached(250, 249));
}

TEST(SocialPointTiersTest, FiveDistinctPicturesAndNoneForAnotherNumber)
{
    std::vector<const engine::Sprite*> seen;
    for (int badge : SocialPointTiers::Badges) {
        ASSERT_TRUE(SocialPointTiers::Picture(badge)) << badge;
        seen.push_back(SocialPointTiers::Picture(badge).get());
    }
    // std::unique drops only neighbouring equals, so sorting must bring a shared picture's
    // pointers together first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_FALSE(SocialPointTiers::Picture(50));
}

} // namespace
