#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/ExerciseRows.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// The exercise panels drawn off-screen after a wrong answer, in both shapes
// (build/<preset>/tests/exercises/*.png, to be looked at), with a check that
// the marks of the answer are where the learner sees them.
class ExercisePanelsPictureTest : public testing_support::UiFixture, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(int(size.x), int(size.y));
        Load([this](SceneObject& c) { host = &TestExerciseHost::Build(c); });
        wide = size.x > size.y;
        canvas->FindChild("LandscapePanel")->SetActive(wide);
        canvas->FindChild("PortraitPanel")->SetActive(!wide);
        RunFrames(1);
    }
    std::string Shape() const { return wide ? "landscape" : "portrait"; }
    SceneObject& Visible(const Handle<SceneObject>& landscape, const Handle<SceneObject>& portrait) const { return wide ? *landscape : *portrait; }
    Texture Draw(const std::string& name)
    {
        RunFrames(1);
        OffscreenTarget target(int(GetParam().x), int(GetParam().y));
        EXPECT_TRUE(target);
        target.Render();
        EXPECT_TRUE(target.SavePng(std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / (name + "-" + Shape() + ".png")));
        return target.Capture();
    }
    // The pixel at a point of an object, as the UI places it (y upwards).
    static Color At(const Texture& shot, Vec2 p) { return shot.GetPixel(int(p.x), shot.Height() - 1 - int(p.y)); }
    static Vec2 LeftEdgeMiddle(const SceneObject& o)
    {
        const Rect r = WorldFrame::Of(o).rect;
        return {r.x + 2, r.Center().y};
    }

    TestExerciseHost* host = nullptr;
    bool wide = true;
};

TEST_P(ExercisePanelsPictureTest, MultipleChoiceAfterAWrongAnswer)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = cards::Card({.id = "12", .veyari = "tavunai", .english = "the path", .promptCodes = "l,a", .sound = "p.mp3"});
    const char* words[][2] = {{"bread", "tavu"}, {"water", "nai"}, {"the path", "tavunai"}, {"the house", "oru"}, {"a friend", "veli"}, {"the sea", "mari"}};
    for (int i = 0; i < 6; ++i)
        frame->respondsOptionList.push_back(cards::Option(
            cards::Card({.id = std::to_string(40 + i), .veyari = words[i][1], .english = words[i][0], .responseCodes = i % 2 ? "e" : "e,l"}), i == 2));
    host->exercise = cards::Exercise("multiple-choice");
    FindExerciseRow("multiple-choice")->show(*canvas, frame);
    SceneObject& answers = *Visible(host->multipleChoicePanelL, host->multipleChoicePanelP).Child(1);
    SceneObject& wrong = *answers.Find("SinglePromtPanel/1_Btn");
    wrong.GetComponent<Button>()->Press();
    const Texture shot = Draw("multiple-choice");
    const Color red = At(shot, LeftEdgeMiddle(*wrong.FindChild("border")));
    const Color green = At(shot, LeftEdgeMiddle(*answers.Find("MultiplePromtPanel/2_Btn/border")));
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.2f);
    EXPECT_GT(green.g, 0.8f);
    EXPECT_LT(green.r, 0.2f);
}

TEST_P(ExercisePanelsPictureTest, TrueFalseAfterAWrongAnswer)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = cards::Card({.id = "12", .veyari = "nai", .english = "water", .promptCodes = "l,a", .sound = "p.mp3"});
    frame->respondsCardObj = cards::Card({.id = "30", .veyari = "tavu", .english = "bread", .responseCodes = "e"});
    frame->isTrue_ForTrueFalse = false;
    host->exercise = cards::Exercise("truefalse");
    FindExerciseRow("truefalse")->show(*canvas, frame);
    SceneObject& panel = Visible(host->trueFalsePanelL, host->trueFalsePanelP);
    panel.FindChild("TrueBtn")->GetComponent<Button>()->Press();
    const Texture shot = Draw("truefalse");
    EXPECT_GT(At(shot, LeftEdgeMiddle(*panel.Find("TrueBtn/Marker"))).r, 0.8f);
    EXPECT_GT(At(shot, LeftEdgeMiddle(*panel.Find("FalseBtn/Marker"))).g, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ExercisePanelsPictureTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
