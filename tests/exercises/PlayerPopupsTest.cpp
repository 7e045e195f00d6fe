#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "exercises/PlayerPopups.h"
#include "foundation/WendroMessage.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

TEST(PlayerPopupTexts, PointsInShortestFormAndTitlesByScore)
{
    EXPECT_EQ(PlayerPopups::PointsText(7.5f), "+7.5 XP");
    EXPECT_EQ(PlayerPopups::PointsText(10), "+10 XP");
    EXPECT_EQ(PlayerPopups::PointsText(0.1f), "+0.1 XP");
    struct Row {
        float score;
        std::size_t title;
    };
    for (const Row row : {Row {4, 0}, Row {4.5f, 1}, Row {7, 1}, Row {9, 2}, Row {12, 3}, Row {14, 4}, Row {14.5f, 5}, Row {std::nanf(""), 5}})
        EXPECT_EQ(PlayerPopups::PraiseTitle(row.score), WendroMessage::PraiseTitles[row.title]) << row.score;
    EXPECT_EQ(PlayerPopups::Wrap(0, -1, 3), 2);
    EXPECT_EQ(PlayerPopups::Wrap(2, 1, 3), 0);
}

// Every popup drawn off-screen in both shapes, to be looked at
// (build/<preset>/tests/exercises/popup-*.png).
class PlayerPopupsPictureTest : public testing_support::UiFixture, public ::testing::WithParamInterface<Vec2> {};

TEST_P(PlayerPopupsPictureTest, EveryPopupDraws)
{
    const Vec2 size = GetParam();
    SetScreen(int(size.x), int(size.y));
    const ScreenLayout layout = size.x > size.y ? ScreenLayout::Landscape : ScreenLayout::Portrait;
    std::vector<std::pair<std::string, SceneObject*>> popups;
    Load([&](SceneObject& c) {
        popups = {{"lesson", &PlayerPopups::LessonComplete(c, layout)}, {"set", &PlayerPopups::SetComplete(c, "SetPopUp", true, layout)},
            {"perfect", &PlayerPopups::SetComplete(c, "PerfectPopUp", false, layout)}, {"answer", &PlayerPopups::SingleExercisePoint(c, layout)},
            {"unit", &PlayerPopups::UnitComplete(c, layout)}};
    });
    for (auto& [name, popup] : popups) {
        PlayerPopups::SetShown(popup, true);
        PlayerPopups::ScoreRows(*popup, 2, 1, 0, 3.5f, 1);
        PlayerPopups::SetText(popup, "PointLb", "+10 XP");
        PlayerPopups::SetText(popup, "PointText", "+2.5 XP");
        PlayerPopups::SetText(popup, "TitleText", std::string(WendroMessage::PraiseTitles[5]));
        PlayerPopups::SetText(popup, "UnitNameText", "At the market");
        PlayerPopups::SetText(popup, "MessageText", "You finished the unit.");
        if (SceneObject* card = popup->FindChild("QuickReviewPanel")) {
            card->SetActive(true);
            PlayerPopups::SetText(card, "VeyariText", "tavu ren");
            PlayerPopups::SetText(card, "EnglishText", "fresh bread");
        }
        RunFrames(1);
        OffscreenTarget target(int(size.x), int(size.y));
        ASSERT_TRUE(target);
        target.Render();
        ASSERT_TRUE(target.SavePng(std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR)
            / ("popup-" + name + (layout == ScreenLayout::Landscape ? "-landscape" : "-portrait") + ".png")));
        PlayerPopups::SetShown(popup, false);
        EXPECT_FALSE(popup->Parent()->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayerPopupsPictureTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
