/*
 * Checks the popup stack, which lives apart from the loaded scene: popups cover one another, take
 * taps away from the screen beneath and survive a scene change. Pressing a button closes the top
 * popup and runs its callback, unless the popup was shown for an owner that no longer exists. The
 * callbacks append to local vectors, so the tests can verify both the order and the number of
 * runs.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class PopupTest : public UiFixture {};

TEST_F(PopupTest, PopupsStackAndEachCallbackRunsOnce)
{
    int behindClicks = 0;
    // The button fills the whole canvas, so a tap anywhere that got past the popup would be
    // counted.
    Load([&](SceneObject& c) { UiBuilder::Button(c, "Behind", "Behind", [&] { ++behindClicks; }).Rect().Stretch(); });
    std::vector<std::string> pressed;
    Popups::Show("Tavunai", "First", {{"OK", [&] { pressed.push_back("first OK"); }}});
    Popups::Show(
        "Tavunai", "Are you sure to go next unit?", {{"Cancel", [&] { pressed.push_back("cancel"); }}, {"Yes", [&] { pressed.push_back("yes"); }}});
    RunFrames(1);

    ASSERT_EQ(Popups::Count(), 2);
    auto top = TopPopup();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->title, "Tavunai");
    EXPECT_EQ(top->message, "Are you sure to go next unit?");
    EXPECT_EQ(top->labels, (std::vector<std::string> {"Cancel", "Yes"}));

    // The overlay keeps taps from the screen beneath.
    TapAt({5, 5});
    EXPECT_EQ(behindClicks, 0);

    // Two presses within one frame (a double tap): the callback runs once.
    SceneObject* yes = Popups::TopButton("Yes");
    ASSERT_NE(yes, nullptr);
    // No frame runs between the two presses, so the second one hits a button whose popup has
    // already left the stack. It must neither repeat the callback nor close the popup below.
    yes->GetComponent<Button>()->Press();
    yes->GetComponent<Button>()->Press();
    EXPECT_EQ(pressed, (std::vector<std::string> {"yes"}));
    ASSERT_EQ(Popups::Count(), 1);
    EXPECT_EQ(TopPopup()->message, "First");

    // Only the top popup is searched. That is now the first one, which has no such button, so the
    // press reports false and changes nothing.
    EXPECT_FALSE(Popups::Press("Yes"));
    EXPECT_TRUE(PressPopup("OK"));
    EXPECT_EQ(Popups::Count(), 0);
    EXPECT_EQ(pressed, (std::vector<std::string> {"yes", "first OK"}));
    Tap("Canvas/Behind");
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(PopupTest, APopupWhoseOwnerIsGoneOnlyCloses)
{
    std::vector<std::string> pressed;
    Load([&](SceneObject& c) { c.CreateChild("Screen").AddComponent<Button>(); });
    // Passing a component ties the callbacks to its lifetime. Here they capture a local vector,
    // but a real screen's callbacks may use the screen itself, which is gone after the reload.
    Popups::Show(*Find("Canvas/Screen")->GetComponent<Button>(), "Tavunai", "The link was sent.", {{"OK", [&] { pressed.push_back("OK"); }}});
    Load({}); // the screen that showed it is unloaded
    ASSERT_TRUE(TopPopup());
    EXPECT_TRUE(PressPopup("OK"));
    EXPECT_EQ(Popups::Count(), 0);
    EXPECT_TRUE(pressed.empty());

    // While the owner lives, its popup's buttons act.
    Load([&](SceneObject& c) { c.CreateChild("Screen").AddComponent<Button>(); });
    Popups::Show(*Find("Canvas/Screen")->GetComponent<Button>(), "Tavunai", "The link was sent.", {{"OK", [&] { pressed.push_back("OK"); }}});
    EXPECT_TRUE(PressPopup("OK"));
    EXPECT_EQ(pressed, (std::vector<std::string> {"OK"}));
}

TEST_F(PopupTest, PopupsOutliveTheSceneThatOpenedThem)
{
    Load({});
    // An empty callback is allowed: the press then just closes the popup.
    Popups::Show("Tavunai", "This unit has no exercises or lessons.", {{"OK", {}}});
    Load({});
    ASSERT_TRUE(TopPopup());
    EXPECT_TRUE(PressPopup("OK"));
    EXPECT_EQ(Popups::Count(), 0);
}

} // namespace
