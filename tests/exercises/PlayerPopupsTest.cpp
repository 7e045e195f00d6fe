/*
 * Tests the player popups in two ways: the static text helpers by value and the finished popups as
 * pictures. The title test joins two sources, the course's JSON and the title lists of
 * WendroMessage, so a change to either can break it. The picture test runs per screen shape: it
 * builds five popups in a single scene, keeps pointers to them, then shows, fills, saves and hides
 * them in turn, so that a PNG holds one popup.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "exercises/PlayerPopups.h"
#include "foundation/WendroMessage.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

TEST(PlayerPopupTexts, PointsInShortestFormAndTitlesByScore)
{
    EXPECT_EQ(PlayerPopups::PointsText(7.5f), "+7.5 XP");
    EXPECT_EQ(PlayerPopups::PointsText(10), "+10 XP");
    // 0.1f has no exact binary form and would read 0.100000001 with more digits, so this value
    // proves that the shortest text is used.
    EXPECT_EQ(PlayerPopups::PointsText(0.1f), "+0.1 XP");
    struct Row {
        float score;
        std::size_t title;
    };
    // The rows sit on and just past the limits: 4 still gets title 0 while 4.5 gets title 1, and
    // 14 gets title 4 while 14.5 gets title 5. NaN compares false with every limit and must still
    // end at a valid index, the last one tested.
    for (const Row row : {Row {4, 0}, Row {4.5f, 1}, Row {7, 1}, Row {9, 2}, Row {12, 3}, Row {14, 4}, Row {14.5f, 5}, Row {std::nanf(""), 5}})
        EXPECT_EQ(PlayerPopups::PraiseTitle(row.score), WendroMessage::PraiseTitles[row.title]) << row.score;
    // In C++ (0 - 1) % 3 is -1, so stepping back from the first entry needs more than a plain
    // remainder to land on 2.
    EXPECT_EQ(PlayerPopups::Wrap(0, -1, 3), 2);
    EXPECT_EQ(PlayerPopups::Wrap(2, 1, 3), 0);
}

// Every popup drawn off-screen in both shapes, to be looked at
// (build/<preset>/tests/exercises/popup-*.png).
class PlayerPopupsPictureTest : public testing_support::UiFixture, public ::testing::WithParamInterface<Vec2> {};

// A popup's title says what it means to a learner of the course: the course
// teaches each title, and no word of one is a word the course's cards teach
// in another sense ("Sela nūr!" read "hello no!").
TEST(PlayerPopupTexts, TheCourseTeachesEveryTitleAndNoTitleReusesACardsWord)
{
    auto course = engine::Files::ReadText(TAVUNAI_FIXTURE_COURSE);
    ASSERT_TRUE(course);
    auto json = engine::Json::Parse(course.Value());
    ASSERT_TRUE(json);
    std::string taught;
    for (const auto& [id, lesson] : json.Value().at("lessons").items())
        for (const auto& frame : lesson.at("frames"))
            for (const auto& block : frame.at("blocks"))
                if (block.value("type", "") == "html")
                    taught += block.at("html").get<std::string>();
    std::set<std::string> cardWords;
    for (const auto& [id, card] : json.Value().at("cards").items()) {
        std::istringstream words(card.at("veyari").get<std::string>());
        for (std::string word; words >> word;)
            cardWords.insert(word);
    }
    std::vector<std::string_view> titles(WendroMessage::PraiseTitles.begin(), WendroMessage::PraiseTitles.end());
    titles.insert(titles.end(), WendroMessage::WrongExclamations.begin(), WendroMessage::WrongExclamations.end());
    for (std::string_view title : titles) {
        // The title must stand in bold exactly as listed, punctuation included; the same words
        // outside a b element do not count as taught.
        EXPECT_NE(taught.find("<b>" + std::string(title) + "</b>"), std::string::npos) << title << " is taught nowhere";
        std::istringstream words {std::string(title)};
        for (std::string word; words >> word;) {
            std::erase_if(word, [](char c) { return c == '!' || c == ','; });
            // Lower case of the first letter: ASCII, or a letter with a macron
            // (U+0100 to U+017F: a capital's code point is even, its small letter's the next).
            const auto lead = static_cast<unsigned char>(word[0]);
            if ((lead == 0xC4 || lead == 0xC5) && word.size() > 1) {
                // Decodes the two UTF-8 bytes: C4 80 gives (4 << 6) | 0 = 0x100, which is even, so
                // the second byte becomes 81 for 0x101. Adding one to an even code never carries
                // out of the low six bits, so the lead byte can stay as it is.
                const int code = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(word[1]) & 0x3F);
                if (code % 2 == 0)
                    word[1] = static_cast<char>(0x80 | ((code + 1) & 0x3F));
            } else {
                word[0] = static_cast<char>(std::tolower(lead));
            }
            EXPECT_FALSE(cardWords.count(word)) << title << ": \"" << word << "\" is a card's word";
        }
    }
}

TEST_P(PlayerPopupsPictureTest, EveryPopupDraws)
{
    const Vec2 size = GetParam();
    SetScreen(int(size.x), int(size.y));
    const ScreenLayout layout = size.x > size.y ? ScreenLayout::Landscape : ScreenLayout::Portrait;
    std::vector<std::pair<std::string, SceneObject*>> popups;
    Load([&](SceneObject& c) {
        popups = {{"lesson", &PlayerPopups::LessonComplete(c, layout)},
            {"set", &PlayerPopups::SetComplete(c, "SetPopUp", PlayerPopups::SetOutcome::CardsMissed, layout)},
            {"perfect", &PlayerPopups::SetComplete(c, "PerfectPopUp", PlayerPopups::SetOutcome::Perfect, layout)},
            {"answer", &PlayerPopups::SingleExercisePoint(c, layout)}, {"unit", &PlayerPopups::UnitComplete(c, layout)}};
    });
    for (auto& [name, popup] : popups) {
        PlayerPopups::SetShown(popup, true);
        PlayerPopups::ScoreRows(*popup, 2, 1, 0, 3.5f, 1);
        PlayerPopups::SetText(popup, "PointLb", "+10 XP");
        PlayerPopups::SetText(popup, "PointText", "+2.5 XP");
        PlayerPopups::SetText(popup, "TitleText", std::string(WendroMessage::PraiseTitles[5]));
        PlayerPopups::SetText(popup, "UnitNameText", "At the market");
        PlayerPopups::SetText(popup, "MessageText", "You finished the unit.");
        // A popup without this panel skips the block. The panel is switched on so that the picture
        // includes its two texts.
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
        // Hiding comes before the next pass, or this popup would also be in the next picture. The
        // check reads the parent's own flag, because SetShown has to switch off the parent and not
        // just the popup.
        PlayerPopups::SetShown(popup, false);
        EXPECT_FALSE(popup->Parent()->ActiveSelf());
    }
}

// The size sets both the screen and the layout: 1280 by 720 is Landscape and 720 by 1280 is
// Portrait. A second size of the same shape would overwrite the first one's pictures, since the
// file name holds just the shape.
INSTANTIATE_TEST_SUITE_P(Shapes, PlayerPopupsPictureTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
