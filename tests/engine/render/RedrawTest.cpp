// When a new picture is due: only once what is drawn changed, whatever made
// it change; a frame in which nothing did shows the last picture again.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>

#include "app/SampleScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/MoveTo.h"
#include "tests/support/Harness.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// A label that shows the whole seconds since it started, as a timer display does.
class SecondsDisplay : public Cloneable<SecondsDisplay> {
protected:
    void Start() override
    {
        InvokeRepeating("Tick", Seconds(1), Seconds(1), [this] { GetComponent<Text>()->text = std::to_string(++m_seconds) + " s"; });
    }

private:
    int m_seconds = 0;
};

class RedrawTest : public ::testing::Test, public testing_support::Harness {
public:
    RedrawTest()
    {
        SetScreen(640, 360);
        Engine().Scenes().AddScene("Main", [this](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", {640, 360});
            label = UiBuilder::Label(canvas, "Label", "Hello").GetComponent<Text>();
            label->Rect().Place({0, 1}, {300, 40}, {20, -20}, {0, 1});
            auto texture = std::make_shared<Texture>(4, 4, Color::White());
            pixels = texture.get();
            SceneObject& icon = UiBuilder::Image(canvas, "Icon", Sprite::FromTexture(texture), Color::White(), {40, 40});
            icon.Rect().Place({0, 1}, {40, 40}, {20, -80}, {0, 1});
            image = icon.GetComponent<Image>();
            UiBuilder::Button(canvas, "Button", "Press").Rect().Place({0, 0}, {200, 60}, {20, 20}, {0, 0});
            UiBuilder::InputField(canvas, "Field", "Name").Rect().Place({1, 0}, {260, 60}, {-20, 20}, {1, 0});
            canvas.CreateChild("Timer").AddComponent<Text>().text = "0 s";
            canvas.CreateChild("Sound").AddComponent<AudioSource>();
        });
        Engine().Scenes().LoadSceneNow("Main");
        RunFrames(2);
        Show();
    }
    ~RedrawTest() override { Engine().Scenes().UnloadAll(); }

    // Draws the picture as it stands, as the window does when one is due.
    void Show()
    {
        target.Render();
        EXPECT_FALSE(target.PictureChanged());
    }
    // The number of the next `frames` frames in which a new picture is due, showing each.
    int FramesWithANewPicture(int frames)
    {
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            if (target.PictureChanged()) {
                ++changed;
                target.Render();
            }
        }
        return changed;
    }

    OffscreenTarget target {640, 360};
    Text* label = nullptr;
    Image* image = nullptr;
    Texture* pixels = nullptr;
};

struct Edit {
    const char* what;
    std::function<void(RedrawTest&)> make;
    bool changesThePicture;
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.what; }

class RedrawEditTest : public RedrawTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(RedrawEditTest, ANewPictureIsDueOnlyWhenWhatIsDrawnChanged)
{
    const Edit& edit = GetParam();
    EXPECT_EQ(FramesWithANewPicture(10), 0) << "left alone";
    edit.make(*this);
    RunFrames(1);
    EXPECT_EQ(target.PictureChanged(), edit.changesThePicture) << edit.what;
    target.Render();
    EXPECT_EQ(FramesWithANewPicture(3), 0) << "after " << edit.what;
}

const Edit Edits[] = {
    Edit {"the same text again", [](RedrawTest& test) { test.label->text = "Hello"; }, false},
    Edit {"another text", [](RedrawTest& test) { test.label->text = "Hello again"; }, true},
    Edit {"a text's size", [](RedrawTest& test) { test.label->fontSize = 30; }, true},
    Edit {"an image's colour", [](RedrawTest& test) { test.image->color = Color::FromBytes(200, 0, 0); }, true},
    Edit {"the same colour again", [](RedrawTest& test) { test.image->color = Color::White(); }, false},
    Edit {"a fill amount", [](RedrawTest& test) { test.image->SetFillAmount(0.5f); }, true},
    Edit {"a move",
        [](RedrawTest& test) {
            test.image->Rect().SetAnchoredPosition({30, -80});
        },
        true},
    Edit {"an object hidden", [](RedrawTest& test) { test.image->Owner().SetActive(false); }, true},
    Edit {"an image switched off", [](RedrawTest& test) { test.image->SetEnabled(false); }, true},
    Edit {"a new object",
        [](RedrawTest& test) {
            UiBuilder::Image(*test.Find("Canvas"), "New", nullptr, Color::Black(), {10, 10});
        },
        true},
    Edit {"an object destroyed", [](RedrawTest& test) { SceneObject::Destroy(&test.image->Owner()); }, true},
    Edit {"the pixels of a shown picture",
        [](RedrawTest& test) {
            test.pixels->SetPixel(0, 0, Color::Black());
            test.pixels->MarkChanged();
        },
        true},
    Edit {"a button pressed",
        [](RedrawTest& test) { test.Input().PushMouseButton(0, true, WorldFrame::Of(*test.Find("Canvas/Button")).rect.Center()); }, true},
    Edit {"a press on nothing",
        [](RedrawTest& test) {
            test.Input().PushMouseButton(0, true, {320, 180});
        },
        false},
    Edit {"a popup",
        [](RedrawTest&) {
            Popups::Show("Tavunai", "Hello", {{"OK", {}}});
        },
        true},
    Edit {"the screen turned", [](RedrawTest& test) { test.SetScreen(360, 640); }, true},
    Edit {"a sound playing",
        [](RedrawTest& test) {
            auto* source = test.Find("Canvas/Sound")->GetComponent<AudioSource>();
            source->SetClip(AudioClip::Create("tone", 48000, 1, 48000).Value());
            source->Play();
        },
        false},
    Edit {"two seconds passing", [](RedrawTest& test) { test.Advance(Seconds(2)); }, false},
};

std::string EditName(const ::testing::TestParamInfo<Edit>& param)
{
    std::string name;
    for (const char* c = param.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, RedrawEditTest, ::testing::ValuesIn(Edits), EditName);

// A timer display changes the picture once a second, not in every frame.
TEST_F(RedrawTest, ATimerDisplayMakesANewPictureEachTimeItShowsAnotherValue)
{
    Find("Canvas/Timer")->AddComponent<SecondsDisplay>();
    RunFrames(1);
    target.Render();
    EXPECT_EQ(FramesWithANewPicture(64 * 3), 3); // three seconds at 64 frames each
    EXPECT_EQ(Find("Canvas/Timer")->GetComponent<Text>()->text, "3 s");
}

// The caret of a focused field blinks: a new picture at each turn, half a second apart.
TEST_F(RedrawTest, ABlinkingCaretMakesANewPictureAtEachTurn)
{
    ASSERT_TRUE(Tap("Canvas/Field"));
    target.Render();
    EXPECT_EQ(FramesWithANewPicture(64 * 2), 4);
}

// A sliding object makes a new picture in each frame of its move, and none once it has arrived.
TEST_F(RedrawTest, ASlideMakesANewPictureInEachFrameOfItsMove)
{
    SceneObject& icon = image->Owner();
    const Vec2 end = icon.Rect().LocalPosition() + Vec2 {200, 0};
    icon.AddComponent<Component>().StartTask(MoveTo(icon.Rect().LocalPosition(), end, Seconds(0.5), &icon));
    target.Render();
    // Half a second at 64 frames a second: 32 steps, the first taken at once, before that picture.
    EXPECT_EQ(FramesWithANewPicture(64), 31);
    EXPECT_EQ(icon.Rect().LocalPosition(), end);
}

// The sample scene, with its lists, layouts and links, left alone draws nothing new.
TEST_F(RedrawTest, TheSampleSceneLeftAloneNeedsNoNewPicture)
{
    Engine().Scenes().AddScene(SampleSceneName, BuildSampleScene);
    Engine().Scenes().LoadSceneNow(SampleSceneName);
    RunFrames(2);
    EXPECT_TRUE(target.PictureChanged());
    target.Render();
    EXPECT_EQ(FramesWithANewPicture(64 * 5), 0);
    Find("Canvas/LandscapePanel/RowListL")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(FramesWithANewPicture(10), 1);
}

} // namespace
