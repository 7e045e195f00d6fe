/*
 * Drives the sample scene through the test harness and checks how command lines are parsed. The
 * scene tests share a fixture that loads the scene and runs one frame; they then find objects by
 * path, type and tap, and read back the state. The settings tests touch no scene: they hand
 * argument lists to the parser and check the values it yields and the lists it refuses.
 */
#include <gtest/gtest.h>

#include "app/AppSettings.h"
#include "app/SampleScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class SampleSceneTest : public ::testing::Test, public testing_support::Harness {
protected:
    // The harness is a base class, so it is built before this body and Engine() can be used here.
    SampleSceneTest()
    {
        Engine().Scenes().AddScene(SampleSceneName, BuildSampleScene);
        Engine().Scenes().LoadSceneNow(SampleSceneName);
        RunFrames(1);
    }
    void TearDown() override { Engine().Scenes().UnloadAll(); }
};

TEST_F(SampleSceneTest, TwinsStayAlikeAndTheShapePicksTheLayout)
{
    EXPECT_TRUE(Find("Canvas/LandscapePanel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/PortraitPanel")->ActiveSelf());
    ASSERT_TRUE(Type("Canvas/LandscapePanel/NameInputL", "Ana"));
    EXPECT_EQ(Find("Canvas/PortraitPanel/NameInputP")->GetComponent<InputField>()->GetText(), "Ana");

    SetScreen(720, 1280);
    RunFrames(1);
    EXPECT_TRUE(Find("Canvas/PortraitPanel")->ActiveSelf());
    // The sensor wins over the shape.
    SetOrientation(DeviceOrientation::LandscapeRight);
    // The screen is still 720 by 1280, so its shape alone would keep the portrait panel.
    RunFrames(1);
    EXPECT_TRUE(Find("Canvas/LandscapePanel")->ActiveSelf());
    EXPECT_EQ(Find("Canvas/LandscapePanel/RowListL/Viewport/Content")->ChildCount(), 201u); // the template and 200 rows
}

TEST_F(SampleSceneTest, PopupButtonGreetsAndPopupsStack)
{
    Type("Canvas/LandscapePanel/NameInputL", "Ana");
    Tap("Canvas/LandscapePanel/PopupBtnL");
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Hello, Ana! This is a popup with two buttons.");
    EXPECT_TRUE(PressPopup("Another"));
    EXPECT_EQ(TopPopup()->message, "Popups stack: this one is on top.");
    EXPECT_TRUE(PressPopup("OK"));
    // One OK empties the stack, so the first popup did not stay open beneath the second.
    EXPECT_EQ(Popups::Count(), 0);
}

TEST(AppSettingsTest, CommandLine)
{
    auto s = AppSettings::Parse({"--portrait", "--backend", "http://127.0.0.1:8080/", "--screenshot", "a.png", "--frames", "5"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shape, AppSettings::Shape::Portrait);
    EXPECT_EQ(s->WindowWidth(), 540);
    EXPECT_EQ(s->backendUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(s->screenshotPath, "a.png");
    EXPECT_EQ(s->frames, 5);
    // Only the first list names its type; the bare braces after it take theirs from it.
    for (std::vector<std::string> bad : {std::vector<std::string> {"--frames", "0"}, {"--frames"}, {"--backend", "ftp://x"}, {"--screenshot"}, {"-x"}})
        EXPECT_FALSE(AppSettings::Parse(bad)) << bad[0];
}

TEST(AppSettingsTest, SignInOpenAndTheSceneList)
{
    // The password is everything after the first colon.
    auto s = AppSettings::Parse({"--sign-in", "ana@mail.test:pa:ss", "--open", "DashBoardScene", "--scenes"});
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->signIn);
    EXPECT_EQ(s->signIn->email, "ana@mail.test");
    EXPECT_EQ(s->signIn->password, "pa:ss");
    EXPECT_EQ(s->openScene, "DashBoardScene");
    EXPECT_TRUE(s->listScenes);
    // Refused in turn: no colon, an empty email, an empty password, a missing value twice, and an
    // empty scene name.
    for (std::vector<std::string> bad : {std::vector<std::string> {"--sign-in", "ana@mail.test"}, {"--sign-in", ":secret"},
             {"--sign-in", "ana@mail.test:"}, {"--sign-in"}, {"--open"}, {"--open", ""}})
        EXPECT_FALSE(AppSettings::Parse(bad)) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
}

} // namespace
