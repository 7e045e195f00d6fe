/*
 * Checks that the fill-in-the-blank widgets hand their events to a lesson screen found in the
 * scene. A test builds its widgets through UiFixture::Load, drives them with text changes or
 * pointer input, and then reads what TestLessonScreen wrote. The screen turns a callback into a
 * line of text in the fixture's `events` list, so its pointer has to be set while the scene is
 * built, before the first text change or drop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DrawOnTop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"
#include "widgets/BlankPos.h"
#include "widgets/CustomTextInputHelper.h"
#include "widgets/DragDropScript.h"
#include "widgets/FillInBlankItemsScreen.h"
#include "widgets/InputFieldWithoutKeyboard.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

// The lesson screen's side of the items, until the lesson screen takes them.
class TestLessonScreen : public Component, public FillInBlankItemsScreen {
public:
    std::vector<std::string>* events = nullptr;
    void UpdateTypeText_inFillInBlank(SceneObject& obj) override { events->push_back("text " + obj.Name()); }
    void PlaceTheDragObj_in_ProperPlace(SceneObject& dragObj, Vec2 pointer) override
    {
        // The coordinates lose their fractions, so a drop at (500, 400) reads "drop Chip 500,400".
        events->push_back("drop " + dragObj.Name() + " " + std::to_string(int(pointer.x)) + "," + std::to_string(int(pointer.y)));
    }
};

class ExerciseItemsTest : public UiFixture {
protected:
    // A blank input template: a button showing dashes, with a field that takes
    // the focus and a label for the typed text.
    static SceneObject& BlankTemplate(SceneObject& parent)
    {
        SceneObject& blank = UiBuilder::Label(parent, "Blank", "____");
        blank.AddComponent<Button>();
        SceneObject& field = parent.CreateChild("Field");
        field.SetParent(&blank);
        field.Rect().Stretch();
        // The clear colour keeps the dashes beneath visible.
        field.AddComponent<Image>().color = Color::Clear();
        auto& input = field.AddComponent<InputFieldWithoutKeyboard>();
        SceneObject& typed = UiBuilder::Label(blank, "Typed", "");
        typed.GetComponent<Text>()->raycastTarget = false; // taps reach the field
        auto& helper = blank.AddComponent<CustomTextInputHelper>();
        // These point at the template's own children, so a copy must have them turned to its own.
        helper.typingIF = &input;
        helper.inputText = typed.GetComponent<Text>();
        helper.rightAnswer = "ren";
        helper.index = 1;
        return blank;
    }
    std::vector<std::string> events;
};

TEST_F(ExerciseItemsTest, ACopiedBlankKeepsItsFactsAndForwardsItsTextChangesToTheLessonScreen)
{
    SceneObject* copy = nullptr;
    Load([&](SceneObject& c) {
        c.AddComponent<TestLessonScreen>().events = &events;
        SceneObject& original = BlankTemplate(c);
        // The copy starts hidden like its original, and is shown after it has its name, which the
        // events report.
        original.SetActive(false);
        copy = &SceneObject::Instantiate(original, &c);
        copy->SetName("Copy");
        copy->SetActive(true);
    });
    auto* helper = copy->GetComponent<CustomTextInputHelper>();
    EXPECT_EQ(helper->rightAnswer, "ren");
    EXPECT_EQ(helper->index, 1);
    // The copy's helper must refer to the copy's children; still pointing at the original's, it
    // would type into a hidden blank.
    EXPECT_EQ(&helper->inputText->Owner(), copy->FindChild("Typed"));
    EXPECT_EQ(&helper->typingIF->Owner(), copy->FindChild("Field"));
    // The event names the blank, "Copy", and not "Field": the helper passes on the object it sits
    // on.
    helper->typingIF->SetText("r");
    EXPECT_EQ(events, (std::vector<std::string> {"text Copy"}));

    // The field takes the focus on a tap, and no desktop typing.
    EXPECT_TRUE(Tap(*copy->FindChild("Field")));
    EXPECT_TRUE(helper->typingIF->IsFocused());
    TypeText("x");
    EXPECT_EQ(helper->typingIF->GetText(), "r");
}

TEST_F(ExerciseItemsTest, WithoutALessonScreenATextChangeDoesNothing)
{
    Load([](SceneObject& c) { BlankTemplate(c); });
    // No screen is there to take the change, so the call has to return quietly.
    Find("Canvas/Blank")->GetComponent<CustomTextInputHelper>()->Textupdate();
    EXPECT_TRUE(events.empty());
}

// A chip in a masked options area: it follows the pointer, lifted above the
// clip while dragged, and its drop goes to the lesson screen with where the
// pointer was; the drag is no tap.
TEST_F(ExerciseItemsTest, ADraggedChipFollowsThePointerLiftedAndItsDropGoesToTheLessonScreen)
{
    int taps = 0;
    SceneObject* chip = nullptr;
    Load([&](SceneObject& c) {
        c.AddComponent<TestLessonScreen>().events = &events;
        SceneObject& options = c.CreateChild("Options");
        options.Rect().Place({0.5f, 0.5f}, {300, 200}, {-400, 0});
        options.AddComponent<Mask>();
        chip = &UiBuilder::Button(options, "Chip", "  Sela  ", [&taps] { ++taps; }, ButtonStyle::Outline, {160, 40});
        auto& script = chip->AddComponent<DragDropScript>();
        script.originPosOnOptionArea = chip->Rect().LocalPosition();
        script.position = 1;
    });
    SceneObject& options = *Find("Canvas/Options");
    Vec2 from = WorldRect(*chip).Center();
    // Pressed at the chip's centre, and given a frame, so that the moves that follow belong to a
    // drag.
    Input().PushMouseButton(0, true, from);
    RunFrames(1);
    // The options area spans x 90 to 390 (640 - 400 ± 150). At 300 the chip, 160 wide, is still
    // inside it; at 500 it is wholly outside, where the mask would hide it if it were not lifted.
    for (Vec2 at : {Vec2 {300, 360}, Vec2 {500, 400}}) {
        Input().PushMouseMove(at);
        RunFrames(1);
        EXPECT_EQ(WorldRect(*chip).Center(), at);
        ASSERT_NE(chip->GetComponent<DrawOnTop>(), nullptr);
        EXPECT_TRUE(chip->GetComponent<DrawOnTop>()->Enabled());
        // The lift comes from DrawOnTop and not from a new parent, so the chip still belongs to
        // the options area.
        EXPECT_EQ(chip->Parent(), &options);
    }
    Input().PushMouseButton(0, false, {500, 400});
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string> {"drop Chip 500,400"}));
    // The component stays on the chip after the drop and is just switched off.
    EXPECT_FALSE(chip->GetComponent<DrawOnTop>()->Enabled());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(chip->GetComponent<DragDropScript>()->position, 1);
    // The test screen records the drop without placing the chip, and the script does not mark it
    // placed by itself.
    EXPECT_FALSE(chip->GetComponent<DragDropScript>()->isAlreadyPlacedOn_BlankPos);

    // A copied blank block keeps its number.
    SceneObject& block = UiBuilder::Label(*canvas, "Block", "___");
    block.AddComponent<BlankPos>().blank_position = 3;
    EXPECT_EQ(SceneObject::Instantiate(block, canvas).GetComponent<BlankPos>()->blank_position, 3);
}

} // namespace
