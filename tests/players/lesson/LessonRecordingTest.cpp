// The course's recording exercise "Say it" as the only step of a unit, on the
// lesson screen against the devserver, recorded with the engine's fake
// microphone, in both shapes; pictures before and after recording are left in
// the test's build folder (lesson-recording-*.png) to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "exercises/RecordingExercise.h"
#include "tests/players/lesson/LessonScreen.h"

namespace {

using namespace lesson_test;
using namespace std::chrono_literals;
using engine::SceneObject;
using engine::Vec2;

constexpr const char* Upload = "exercise/saveRecordingAudioFile.json";

// Each test runs once per screen size. The shape, the drawing target, the microphone and the
// unit's answer are all set up before a test opens the screen.
class LessonRecordingTest : public ::testing::Test, public LessonScreen, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override
    {
        const Vec2 size = GetParam();
        SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
        target = std::make_unique<engine::OffscreenTarget>(static_cast<int>(size.x), static_cast<int>(size.y));
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws to a target
        // that could not be made.
        ASSERT_TRUE(*target);
        // One device named "Headset" that delivers a sine between -0.4 and 0.4, so the recording
        // is not silence and needs no real hardware.
        Engine().AddService(std::make_unique<engine::Microphone>(std::make_unique<engine::FakeMicrophone>(
            std::vector<std::string> {"Headset"}, engine::MicrophoneCaps {}, [](double s) { return static_cast<float>(0.4 * std::sin(s * 900)); })));
        Server().Script("LearningPath/getUnitDetails.json").Json(Unit({{"exercise", 7, "False"}}));
    }
    // Runs before the fixture's members are destroyed, so the scenes go while the drawing target
    // still exists.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    bool Wide() const { return GetParam().x > GetParam().y; }
    // The answer card of the copy the screen shows.
    SceneObject& Answer() { return *(Wide() ? Screen().recordingPanelL : Screen().recordingPanelP)->Child(2); }
    engine::Button& AnswerButton(const char* name) { return *Answer().FindChild(name)->GetComponent<engine::Button>(); }
    // The panel may not be set yet in the first frames, hence the null check. The loading panel
    // has to be gone too, as it covers the buttons the test taps.
    [[nodiscard]] bool RunUntilRecordingShown()
    {
        return RunUntil([&] {
            SceneObject* panel = (Wide() ? Screen().recordingPanelL : Screen().recordingPanelP).Get();
            return panel && panel->ActiveInHierarchy() && !Find("Canvas/LoadingPanel")->ActiveSelf();
        });
    }
    // The shape is part of the name, as in lesson-recording-before-portrait.png, so the two runs
    // do not overwrite each other's pictures.
    void Shoot(const std::string& what)
    {
        RunFrames(2);
        target->Render();
        const auto file = std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / ("lesson-recording-" + what + "-" + (Wide() ? "landscape" : "portrait") + ".png");
        EXPECT_TRUE(target->SavePng(file)) << file;
    }

    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(LessonRecordingTest, SubmitReportsARightAnswerUploadsTheRecordingOnceAndKeepsItsLinkAndId)
{
    Open();
    ASSERT_TRUE(RunUntilRecordingShown());
    EXPECT_TRUE(Answer().Child(0)->ActiveSelf()); // the first question offers the reference sound
    // Nothing is recorded yet, so there is nothing to submit; the same button must be open after
    // the recording.
    EXPECT_FALSE(AnswerButton("SubmitBtn").Interactable());
    EXPECT_TRUE(Answer().FindChild("ShareBtn")->ActiveSelf());
    Shoot("before");

    // One button starts and stops: the first tap begins the recording, the second ends it after a
    // second of game time.
    SceneObject& record = *Answer().Find("RecordingPanel/VoiceRecordBtn");
    ASSERT_TRUE(Tap(record));
    Advance(1s);
    ASSERT_TRUE(Tap(record));
    ASSERT_TRUE(AnswerButton("SubmitBtn").Interactable());
    Shoot("after");
    // Read before Submit, so the upload is compared with the file as the recording left it.
    const std::vector<std::uint8_t> saved = engine::Files::ReadBytes(DataFolder() / "myRecordfile.wav").Value();

    ASSERT_TRUE(Tap(*Answer().FindChild("SubmitBtn")));
    // The link is empty until the upload has been answered, so by then the request is in the
    // recorder and can be counted.
    ASSERT_TRUE(RunUntil([&] { return !Screen().recordAudioServerLink.empty(); }));
    EXPECT_FALSE(Screen().recordAudioId.empty());
    EXPECT_EQ(Server().Recorder().Count(Upload), 1u);
    const auto sent = Server().Recorder().Last(Upload);
    EXPECT_EQ(sent->method, "PUT");
    // Compared as a list, so a field that is added, missing or moved fails the test.
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"audio", "user_id", "exercise_id", "is_app", "type"}));
    EXPECT_EQ(sent->Field("exercise_id"), "7");
    // The audio travels as Base64 text and must decode to the saved file byte for byte.
    EXPECT_EQ(engine::Base64::Decode(*sent->Field("audio")).Value(), saved);
    // The right answer's report names the exercise (it may reach the server after the upload).
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/addUserActivity.json") > 0; }));
    const auto report = Server().Recorder().Last("UserPoints/addUserActivity.json");
    ASSERT_TRUE(report);
    // The same id as the unit's only step. The tone is no spoken answer, yet the report says
    // "right".
    EXPECT_EQ(report->Field("exercise_id"), "7");
    EXPECT_EQ(report->Field("answar_type"), "right");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LessonRecordingTest, ::testing::Values(Vec2 {1280, 720}, Vec2 {720, 1280}));

} // namespace
