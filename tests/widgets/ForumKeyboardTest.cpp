#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/WendroConstants.h"
#include "tests/support/Harness.h"
#include "widgets/ForumKeyboardController.h"
#include "widgets/ForumKeyboardScreen.h"
#include "widgets/UiBuilder.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;

namespace {

// The forum screen, as far as its keyboard tells it anything: it notes each
// dismissal and whether the keyboard was hidden by then.
class TestForumScreen : public Component, public ForumKeyboardScreen {
public:
    std::vector<std::string>* calls = nullptr;
    Handle<SceneObject> keyboard;
    void VirtualKeyboardDismiss() override { calls->push_back(keyboard->ActiveSelf() ? "told while shown" : "told after hiding"); }
};

// The free-text keyboard typing a title with its placeholder, on the forum
// screen (with its two panels and the screen to tell) and in the lesson scene.
class ForumKeyboardTest : public ::testing::Test, public testing_support::Harness {
protected:
    ForumKeyboardTest()
    {
        for (std::string_view name : {WendroConstants::FORUM_SCENE, WendroConstants::LESSON_LEARNING_SCENE})
            Engine().Scenes().AddScene(std::string(name), [this](Scene& scene) { Build(scene); });
    }
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    void Build(Scene& scene)
    {
        SceneObject& canvas = UiBuilder::Canvas(scene);
        SceneObject& input = UiBuilder::Panel(canvas, "InputPanel");
        SceneObject& details = UiBuilder::Panel(canvas, "DetailsPanel");
        SceneObject& title = UiBuilder::Label(canvas, "Title", "");
        SceneObject& placeholder = UiBuilder::Label(canvas, "Placeholder", "Title");
        SceneObject& root = VeyariKeyboard::Build(canvas);
        auto& host = root.AddComponent<ForumKeyboardController>();
        host.mainCanvas = &canvas;
        host.Text = title.GetComponent<Text>();
        host.PlaceHolder = placeholder.GetComponent<Text>();
        if (scene.Name() == WendroConstants::FORUM_SCENE) {
            host.inputPannel = &input;
            host.detailsPannel = &details;
            auto& forum = canvas.CreateChild("Forum").AddComponent<TestForumScreen>();
            forum.calls = &calls;
            forum.keyboard = &root;
        }
        VeyariKeyboard::Connect(root, host);
    }

    void Open(std::string_view scene = WendroConstants::FORUM_SCENE)
    {
        Engine().Scenes().LoadSceneNow(scene);
        RunFrames(1);
        Root().SetActive(true);
        RunFrames(1);
    }
    SceneObject& Root() { return *Find("Canvas/KeyboardObj"); }
    SceneObject& Panel() { return *Find("Canvas/KeyboardObj/KeyPanel"); }
    ForumKeyboardController& Host() { return *Root().GetComponent<ForumKeyboardController>(); }
    void Press(std::string_view path) { Panel().Find(path)->GetComponent<Button>()->Press(); }
    std::string Title() { return Find("Canvas/Title")->GetComponent<Text>()->text; }
    bool PlaceholderShown() { return Find("Canvas/Placeholder")->ActiveSelf(); }
    Vec2 InputScale() { return Find("Canvas/InputPanel")->Rect().LocalScale(); }
    Vec2 DetailsScale() { return Find("Canvas/DetailsPanel")->Rect().LocalScale(); }

    std::vector<std::string> calls;
};

// The placeholder shows exactly while the text is empty: gone at the first
// character, back after the last one's delete; DELETE on an empty text
// changes nothing; a delete takes a whole character.
TEST_F(ForumKeyboardTest, ThePlaceholderShowsExactlyWhileTheTextIsEmpty)
{
    Open();
    Press("DELETE");
    EXPECT_EQ(Title(), "");
    EXPECT_TRUE(PlaceholderShown());
    Press("Lower/Row2/a");
    EXPECT_EQ(Title(), "a");
    EXPECT_FALSE(PlaceholderShown());
    Press("Lower/Row1/ā");
    Press("DELETE");
    EXPECT_EQ(Title(), "a");
    Press("DELETE");
    EXPECT_EQ(Title(), "");
    EXPECT_TRUE(PlaceholderShown());
}

// RETURN breaks the line and the keyboard stays, so a title can hold lines.
TEST_F(ForumKeyboardTest, ReturnAddsALineBreakAndTheKeyboardStays)
{
    Open();
    Press("BottomRow/RETURN");
    EXPECT_EQ(Title(), "\n");
    EXPECT_FALSE(PlaceholderShown());
    Press("Lower/Row2/a");
    Press("BottomRow/RETURN");
    EXPECT_EQ(Title(), "\na\n");
    EXPECT_TRUE(Root().ActiveSelf());
}

// DISMISS resets the panels and hides the keyboard; only in "ForumScene" is
// the forum screen told, after the hiding.
TEST_F(ForumKeyboardTest, DismissHidesTheKeyboardAndTellsOnlyTheForumScreenAfterwards)
{
    for (std::string_view scene : {WendroConstants::FORUM_SCENE, WendroConstants::LESSON_LEARNING_SCENE}) {
        SCOPED_TRACE(scene);
        calls.clear();
        Open(scene);
        Press("BottomRow/DISMISS");
        EXPECT_FALSE(Root().ActiveSelf());
        EXPECT_EQ(InputScale(), (Vec2 {1, 1}));
        EXPECT_EQ(DetailsScale(), (Vec2 {1, 1}));
        EXPECT_TRUE(PlaceholderShown());
        EXPECT_EQ(calls, scene == WendroConstants::FORUM_SCENE ? std::vector<std::string> {"told after hiding"} : std::vector<std::string> {});
    }
}

// The keys are fitted as the answer keyboard's; in landscape the details
// panel shrinks, and the input panel too from an aspect ratio of 2.
TEST_F(ForumKeyboardTest, LandscapeShrinksTheDetailsPanelAndFromARatioOfTwoTheInputPanel)
{
    struct Case {
        int width, height;
        float details, input;
    };
    for (const Case& c : {Case {2400, 1080, 0.75f, 0.85f}, Case {2160, 1080, 0.75f, 0.85f}, Case {2150, 1080, 0.75f, 1}, Case {1280, 720, 0.75f, 1},
             Case {720, 1280, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreen(c.width, c.height);
        Open();
        float r = Host().ScreenRatio();
        EXPECT_NEAR(Panel().Rect().LocalScale().y, 1 / (r * 1.3f), 1e-4);
        EXPECT_FLOAT_EQ(DetailsScale().y, c.details);
        EXPECT_FLOAT_EQ(InputScale().y, c.input);
        EXPECT_FLOAT_EQ(DetailsScale().x, 1);
    }
}

// A turn while the keyboard shows first puts both panels back, then fits
// again by the new ratio, replacing the scale the forum share had set.
TEST_F(ForumKeyboardTest, ATurnResetsThePanelsThenRescales)
{
    SetScreen(2400, 1080);
    Open();
    Host().AdjustScale(Panel(), 1, 1); // as the forum share does in landscape
    EXPECT_FLOAT_EQ(Panel().Rect().LocalScale().y, 1);
    SetScreen(1080, 2400);
    RunFrames(1);
    OrientationAdjust::OnOrientationChanged.Raise();
    EXPECT_EQ(InputScale(), (Vec2 {1, 1}));
    EXPECT_EQ(DetailsScale(), (Vec2 {1, 1}));
    EXPECT_NEAR(Panel().Rect().LocalScale().y, 1 / (Host().ScreenRatio() * 1.3f), 1e-4);
    EXPECT_GT(Panel().Rect().LocalScale().y, 1.5f);

    Root().SetActive(false); // hidden: no longer follows, panels reset
    EXPECT_EQ(OrientationAdjust::OnOrientationChanged.ListenerCount(), 0u);
}

} // namespace
