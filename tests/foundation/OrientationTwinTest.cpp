/*
 * Checks OrientationTwin, which drives the landscape and portrait copies of a control as one.
 * SetUp builds both panels with a title, an input field and a button in each, and pairs the
 * copies. The tests then write through the pair and read the copies one by one, change the screen
 * size to see which copy counts as visible, and type into one field to see the other follow.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/OrientationTwin.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class OrientationTwinTest : public UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) {
            Twin panels = UiBuilder::Panels(c);
            // Twins calls the builder for each panel with that panel's suffix, which is why later
            // paths end in L for landscape and P for portrait.
            title = OrientationTwin<Text>::Of(UiBuilder::Twins(panels,
                [](SceneObject& panel, const char* suffix) -> SceneObject& { return UiBuilder::Label(panel, std::string("Title") + suffix, ""); }));
            name = OrientationTwin<InputField>::Of(UiBuilder::Twins(panels, [](SceneObject& panel, const char* suffix) -> SceneObject& {
                SceneObject& field = UiBuilder::InputField(panel, std::string("Name") + suffix, "Name");
                field.Rect().Place({0.5f, 0.5f}, {420, 60}, {0, 100});
                return field;
            }));
            submit = OrientationTwin<Button>::Of(UiBuilder::Twins(panels,
                [](SceneObject& panel, const char* suffix) -> SceneObject& { return UiBuilder::Button(panel, std::string("Submit") + suffix, "Go"); }));
            // Looks the buttons up by name, so it has to follow the line that creates them. `row`
            // and `submit` therefore refer to the same two objects, one pair as scene objects and
            // the other as Buttons.
            row = OrientationTwin<SceneObject>::Of(panels.landscape.FindChild("SubmitL"), panels.portrait.FindChild("SubmitP"));
        });
    }

    OrientationTwin<Text> title;
    OrientationTwin<InputField> name;
    OrientationTwin<Button> submit;
    OrientationTwin<SceneObject> row;
};

TEST_F(OrientationTwinTest, OneCallFillsColoursAndEnablesBothCopies)
{
    title.SetText("Hello");
    title.SetColor(Color::Black());
    submit.SetInteractable(false);
    row.SetActive(false);
    for (Text* copy : {title.landscape.Get(), title.portrait.Get()}) {
        EXPECT_EQ(copy->text, "Hello");
        EXPECT_EQ(copy->color, Color::Black());
    }
    EXPECT_FALSE(submit.landscape->Interactable());
    EXPECT_FALSE(submit.portrait->Interactable());
    EXPECT_FALSE(Find("Canvas/LandscapePanel/SubmitL")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/PortraitPanel/SubmitP")->ActiveSelf());

    int changes = 0;
    name.Each([&](InputField& f) { f.OnValueChanged.Subscribe([&](const std::string&) { ++changes; }); });
    name.SetText("Ana");
    EXPECT_EQ(name.landscape->GetText(), "Ana");
    EXPECT_EQ(name.portrait->GetText(), "Ana");
    // SetText raises OnValueChanged in both fields, one change each.
    EXPECT_EQ(changes, 2);
}

TEST_F(OrientationTwinTest, VisibleCopyFollowsTheScreenShape)
{
    title.landscape->text = "wide";
    title.portrait->text = "tall";
    struct Case {
        int width, height;
        const char* shown;
    };
    // Landscape needs a width greater than the height, so the square 800 x 800 screen shows the
    // portrait copy.
    for (Case c : {Case {1280, 720, "wide"}, Case {720, 1280, "tall"}, Case {800, 800, "tall"}}) {
        SetScreen(c.width, c.height);
        EXPECT_EQ(title.GetText(), c.shown) << c.width << "x" << c.height;
        EXPECT_EQ(title.Visible()->text, c.shown);
    }

    // A copy that is gone is skipped, and reads as empty.
    SceneObject::Destroy(&title.portrait->Owner());
    RunFrames(1);
    title.SetText("still");
    EXPECT_EQ(title.landscape->text, "still");
    // The screen is still 800 x 800, so the portrait copy is the visible one. Once it is gone the
    // result is null; the landscape copy does not stand in for it.
    EXPECT_EQ(title.Visible(), nullptr);
    EXPECT_EQ(title.GetText(), "");
}

TEST_F(OrientationTwinTest, TypedTextIsCopiedIntoTheOtherField)
{
    name.MirrorInput();
    int portraitChanges = 0;
    name.portrait->OnValueChanged.Subscribe([&](const std::string&) { ++portraitChanges; });
    ASSERT_TRUE(Type("Canvas/LandscapePanel/NameL", "Ana"));
    EXPECT_EQ(name.portrait->GetText(), "Ana");
    // The mirrored text arrives without a change event, unlike text set with SetText. An event
    // here would also set off the mirroring in the other direction.
    EXPECT_EQ(portraitChanges, 0);

    // The portrait field takes its turn at being typed into, so its panel has to be the active
    // one.
    Find("Canvas/LandscapePanel")->SetActive(false);
    Find("Canvas/PortraitPanel")->SetActive(true);
    RunFrames(1);
    ASSERT_TRUE(Type("Canvas/PortraitPanel/NameP", "!"));
    // The "!" was added to the mirrored "Ana", and the whole text came back, so mirroring works
    // both ways and keeps what was there.
    EXPECT_EQ(name.landscape->GetText(), "Ana!");
}

} // namespace
