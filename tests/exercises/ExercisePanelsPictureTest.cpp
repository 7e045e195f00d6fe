/*
 * Shows each exercise on the test host, presses buttons as a learner would, then renders the
 * screen to a picture and checks colours at chosen points or the state of the buttons. Each test
 * runs once in landscape and once in portrait, and `wide` picks the copy of a panel that is on
 * screen. The host's exercise is set before the row's show call, which is handed the frame with
 * the cards. A press shows only in a picture drawn after it, so Draw follows the presses and its
 * texture is the one sampled.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/ExerciseRows.h"
#include "exercises/LetterButton.h"
#include "exercises/MatchPairExercise.h"
#include "exercises/MultipleChoiceExercise.h"
#include "exercises/RecordingExercise.h"
#include "foundation/UserMediaCache.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"
#include "widgets/ButtonIcon.h"
#include "widgets/SpriteLibrary.h"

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
        // The size is set before the scene loads, so the panels are built for the shape under
        // test.
        SetScreen(int(size.x), int(size.y));
        Load([this](SceneObject& c) { host = &TestExerciseHost::Build(c); });
        wide = size.x > size.y;
        // Only the panel of this shape is active; the other copy exists and is filled, but is not
        // in the picture.
        canvas->FindChild("LandscapePanel")->SetActive(wide);
        canvas->FindChild("PortraitPanel")->SetActive(!wide);
        RunFrames(1);
    }
    std::string Shape() const { return wide ? "landscape" : "portrait"; }
    SceneObject& Visible(const Handle<SceneObject>& landscape, const Handle<SceneObject>& portrait) const { return wide ? *landscape : *portrait; }
    // Runs a frame first so that changes made by the last press are in the picture. The shape ends
    // the file name, as in "truefalse-portrait.png", so the two runs do not overwrite each other.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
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
    // Takes a point two units inside the left edge, halfway up, where a thin border is drawn and
    // no label covers it. A rect from x 100 with its middle at y 300 gives (102, 300).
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
    // Only option 2, "the path", is right. Even options carry two response codes and odd ones a
    // single code, so option 1 is found under SinglePromtPanel and option 2 under
    // MultiplePromtPanel, and both kinds of button are looked at.
    for (int i = 0; i < 6; ++i)
        frame->respondsOptionList.push_back(cards::Option(
            cards::Card({.id = std::to_string(40 + i), .veyari = words[i][1], .english = words[i][0], .responseCodes = i % 2 ? "e" : "e,l"}), i == 2));
    host->exercise = cards::Exercise("multiple-choice");
    FindExerciseRow("multiple-choice")->show(*canvas, frame);
    SceneObject& answers = *Visible(host->multipleChoicePanelL, host->multipleChoicePanelP).Child(1);
    SceneObject& wrong = *answers.Find("SinglePromtPanel/1_Btn");
    // Before an answer every option shows its border in the resting colour, unlike the card under it.
    const Texture before = Draw("multiple-choice-unanswered");
    for (const char* border : {"SinglePromtPanel/1_Btn/border", "MultiplePromtPanel/2_Btn/border"}) {
        const Color ring = At(before, LeftEdgeMiddle(*answers.Find(border)));
        EXPECT_NEAR(ring.r, MultipleChoiceExercise::RestingColor.r, 0.05f) << border;
        EXPECT_NEAR(ring.b, MultipleChoiceExercise::RestingColor.b, 0.05f) << border;
    }
    wrong.GetComponent<Button>()->Press();
    const Texture shot = Draw("multiple-choice");
    const Color red = At(shot, LeftEdgeMiddle(*wrong.FindChild("border")));
    // Nobody pressed this option: a wrong answer also marks the right one.
    const Color green = At(shot, LeftEdgeMiddle(*answers.Find("MultiplePromtPanel/2_Btn/border")));
    // One channel must be high and the other low, so a white or yellow border, bright in both,
    // does not pass for red or green.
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
    // The cards are "water" and "bread", so the statement is false and pressing TrueBtn is the
    // wrong answer.
    frame->isTrue_ForTrueFalse = false;
    host->exercise = cards::Exercise("truefalse");
    FindExerciseRow("truefalse")->show(*canvas, frame);
    SceneObject& panel = Visible(host->trueFalsePanelL, host->trueFalsePanelP);
    panel.FindChild("TrueBtn")->GetComponent<Button>()->Press();
    const Texture shot = Draw("truefalse");
    // The pressed button's marker turns red, and the marker of the button that should have been
    // pressed turns green.
    EXPECT_GT(At(shot, LeftEdgeMiddle(*panel.Find("TrueBtn/Marker"))).r, 0.8f);
    EXPECT_GT(At(shot, LeftEdgeMiddle(*panel.Find("FalseBtn/Marker"))).g, 0.8f);
}

// One pair matched, its popup passed, prompt 1 focused: the focus colour on
// the prompt in view, the matched response faded.
TEST_P(ExercisePanelsPictureTest, MatchThePairWithOnePairMatched)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    const char* pairs[][3] = {{"1", "sela", "hello"}, {"2", "vunai", "friend"}, {"3", "tavu ren", "thank you"}, {"4", "kāla", "goodbye"}};
    for (const auto& pair : pairs) {
        auto prompt = std::const_pointer_cast<CardObj>(cards::Card({.id = pair[0], .veyari = pair[1], .promptCodes = "l", .sound = "s.ogg"}));
        // A prompt names its partner by id. Here both sides of a pair share one id, so prompt "1"
        // is answered by response "1".
        prompt->respondsId = pair[0];
        frame->FirstOptionList.push_back(prompt);
    }
    std::const_pointer_cast<CardObj>(frame->FirstOptionList[1])->prompt_preview_option = "l,a";
    // The responses stand in the order 2, 0, 3, 1, so their ids read 3, 1, 4, 2 and the partner of
    // prompt 0 is the response at index 1.
    for (const int i : {2, 0, 3, 1})
        frame->SecondOptionList.push_back(cards::Card({.id = pairs[i][0], .english = pairs[i][2], .responseCodes = "e"}));
    host->exercise = cards::Exercise("match-the-pair", std::string("l"), std::string("e"));
    FindExerciseRow("match-the-pair")->show(*canvas, frame);
    auto* match = canvas->GetComponent<MatchPairExercise>();
    auto& responses = wide ? match->responseObjList_ForMatchPairL : match->responseObjList_ForMatchPairP;
    responses[1]->GetComponent<Button>()->Press();
    // Called directly to move the focus on to prompt 1, so the test need not wait for the popup.
    match->NextFrameHighlighted_InMatchPair();
    const Texture shot = Draw("match-the-pair");
    auto& prompts = wide ? match->promtObjList_ForMatchPairL : match->promtObjList_ForMatchPairP;
    // Six more units to the right, eight from the edge in all, to sample the prompt's own surface
    // and not its rim.
    const Color focused = At(shot, LeftEdgeMiddle(*prompts[1]) + Vec2 {6, 0});
    const Color open = At(shot, LeftEdgeMiddle(*prompts[2]) + Vec2 {6, 0});
    EXPECT_NEAR(focused.r, host->enableColor.r, 0.05f);
    EXPECT_NEAR(focused.b, host->enableColor.b, 0.05f);
    EXPECT_NEAR(open.g, host->disableColor.g, 0.05f);
    EXPECT_FALSE(responses[1]->GetComponent<Button>()->Interactable());
}

// Three letters of "mañana" picked: they stay in their places, faded, and
// spell the start of the answer.
TEST_P(ExercisePanelsPictureTest, AnagramWithThreeLettersPicked)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = cards::Card({.id = "7", .veyari = "mañana", .english = "tomorrow", .promptCodes = "e,a", .sound = "w.ogg"});
    host->exercise = cards::Exercise("anagram", std::string("e,a"), std::string("l"));
    FindExerciseRow("anagram")->show(*canvas, frame);
    RunFrames(1);
    SceneObject& content = Visible(host->letterBtnScrollViewContentL, host->letterBtnScrollViewContentP);
    // "a" occurs three times in the word. The Interactable test passes over letters already
    // picked, and the break stops after one press, so each entry of the list picks a single
    // button.
    for (std::string_view letter : {"m", "a", "ñ"})
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            auto* button = content.Child(i)->GetComponent<Button>();
            if (content.Child(i)->GetComponent<LetterButton>()->letter == letter && button->Interactable()) {
                button->Press();
                break;
            }
        }
    // Read from the landscape text in both shapes: a pick writes to both layouts, so the portrait
    // run checks the hidden copy.
    EXPECT_EQ(host->typeTextL->text.Get(), "mañ");
    Draw("anagram");
}

TEST_P(ExercisePanelsPictureTest, RecordingBeforeAndAfterRecording)
{
    // The fake device gives a sine of amplitude 0.5 at 900 radians per second, about 143 Hz, so
    // the recording has sound in it and needs no real microphone.
    Engine().AddService(std::make_unique<Microphone>(std::make_unique<FakeMicrophone>(
        std::vector<std::string> {"Headset"}, MicrophoneCaps {}, [](double s) { return float(0.5 * std::sin(s * 900)); })));
    const std::string reference = "http://media.test/audio/welcome.wav";
    const std::filesystem::path cached = *UserMediaCache::PathFor(reference);
    ASSERT_TRUE(Files::CreateFolders(cached.parent_path()));
    // With the file already at its cache path, the reference sound is found without a download.
    // copy_file throws if the target exists, so each run has to start with this file absent from
    // the cache.
    std::filesystem::copy_file(std::filesystem::path(TAVUNAI_FIXTURE_AUDIO_DIR) / "welcome.wav", cached);
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = cards::Card({.id = "12", .veyari = "sela vunai", .english = "hello, friend", .promptCodes = "l,e"});
    // cards::Card gives a pointer to const, so the card is copied into one whose preview option
    // can still be set.
    auto response = std::make_shared<CardObj>(*cards::Card({.id = "30", .sound = reference}));
    response->audio_preview_option = "Y";
    frame->respondsCardObj = response;
    host->exercise = cards::Exercise("recording");
    FindExerciseRow("recording")->show(*canvas, frame);
    SceneObject& answer = *Visible(host->recordingPanelL, host->recordingPanelP).Child(2);
    SceneObject& waveform = *answer.Child(0)->FindChild(RecordingExercise::AudioBitPanelName)->Child(0);
    // The waveform's sprite arrives some frames after show; a picture drawn at once could lack it.
    ASSERT_TRUE(RunUntil([&] { return waveform.GetComponent<engine::Image>()->sprite.Get() != nullptr; }));
    auto* submit = answer.FindChild(RecordingExercise::SubmitButtonName)->GetComponent<Button>();
    EXPECT_FALSE(submit->Interactable());
    Draw("recording-before");

    auto* record
        = answer.Find(std::string(RecordingExercise::RecordingPanelName) + "/" + std::string(RecordingExercise::VoiceRecordButtonName))->GetComponent<Button>();
    // The first press starts the recording and the second ends it, with a second of clock time
    // between them to be recorded. Only then does the submit button open, and the same button
    // changes to the play icon.
    record->Press();
    Advance(std::chrono::seconds(1));
    record->Press();
    EXPECT_TRUE(submit->Interactable());
    EXPECT_EQ(ButtonIcon::Of(record), SpriteLibrary::Get("icon_play"));
    Draw("recording-after");
}

// Neither size is square, so `wide` is clear in both runs.
INSTANTIATE_TEST_SUITE_P(Shapes, ExercisePanelsPictureTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
