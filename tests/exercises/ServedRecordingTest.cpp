#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/net/WebService.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "exercises/ExerciseRows.h"
#include "exercises/RecordingExercise.h"
#include "foundation/WendroConstants.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/AppHarness.h"

using namespace engine;
using namespace std::chrono_literals;
using Report = TestExerciseHost::Report;

namespace {

constexpr const char* Upload = "exercise/saveRecordingAudioFile.json";

// The lesson client hands the upload's answer on to the recording exercise, as the lesson screen does.
class UploadAnswers : public lesson_test::RecordingLessonUI {
public:
    void CallBack_SaveRecordAudioAPI(const std::string& link, const std::string& id, bool forShare) override
    {
        // The base call puts the answer in the record that Answered counts; without it those waits
        // would run out.
        RecordingLessonUI::CallBack_SaveRecordAudioAPI(link, id, forShare);
        // The lookup works because the exercise components are added to the same canvas object as
        // this UI.
        if (auto* exercise = GetComponent<RecordingExercise>())
            exercise->CallBack_SaveRecordAudioAPI(link, id, forShare);
    }
};

// The course's recording exercise "Say it" as the devserver serves it, read
// by the lesson client's parser and shown on the tests' host (lesson
// options) with a fake microphone; the uploads go through the lesson client.
class ServedRecordingTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    ServedRecordingTest()
    {
        // The microphone service is in place before the scene with the recording exercise loads.
        // The generator returns a tenth of its argument, so the signal is not constant: 0.5 gives
        // 0.05.
        Engine().AddService(std::make_unique<Microphone>(
            std::make_unique<FakeMicrophone>(std::vector<std::string> {"Headset"}, MicrophoneCaps {}, [](double s) { return float(s / 10); })));
        // The builder runs when the scene is loaded below; host, ui and controller are null until
        // then.
        Engine().Scenes().AddScene("Exercise", [this](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            host = &TestExerciseHost::Build(canvas);
            ui = &canvas.AddComponent<UploadAnswers>();
            controller = &canvas.AddComponent<LessonLearningController>();
            auto& model = canvas.AddComponent<LessonLearningModel>();
            model.loadingPanel = &canvas.CreateChild("LoadingPanel");
        });
        Engine().Scenes().LoadSceneNow("Exercise");
        StoreDemoCredentials();
        FetchToken();
        // Without this hook the host would store the upload in its list and no request would
        // leave.
        host->sendUpload = [this](const TestExerciseHost::Upload& u) { controller->RecordAudio_APICall(u.audio, u.exerciseId, u.tag); };
        exercise = Find("Canvas")->GetComponent<RecordingExercise>();
        exercise->OnShareChoice.Subscribe([this] { ++shareChoices; });
        // The call below names just the exercise, so path, level and unit have to be in the
        // preferences first.
        auto& prefs = PreferenceStore::Shared();
        (void)prefs.SetInt(WendroConstants::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WendroConstants::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WendroConstants::SELECTED_UNIT_ID, "1");
        controller->ExerciseDetailsAPICall("7", "ExerciseDetailsAPI");
        // A fatal ASSERT returns from its function, which a constructor does not allow, so a
        // failed fetch is noted here and stops in Show.
        EXPECT_TRUE(RunUntil([&] { return !ui->calls.empty(); }));
        host->exercise = ui->currentExerciseDetailsObject;
    }

    void Show(std::size_t frame)
    {
        ASSERT_TRUE(host->exercise);
        // Frames count from 0, and at() throws for a frame the exercise does not have.
        FindExerciseRow("recording")->show(*Find("Canvas"), host->exercise->exerciseFrameList.at(frame));
        RunFrames(1);
    }
    Button& AnswerButton(std::string_view path) const { return *host->recordingPanelL->Child(2)->Find(path)->GetComponent<Button>(); }
    void Record()
    {
        // The same button starts and stops the recording; the second that passes between the
        // presses gives it its length.
        Button& record = AnswerButton("RecordingPanel/VoiceRecordBtn");
        record.Press();
        Advance(1s);
        record.Press();
    }
    std::vector<std::uint8_t> RecordBytes() const { return Files::ReadBytes(DataFolder() / "myRecordfile.wav").Value(); }
    std::size_t Uploads() { return Server().Recorder().Count(Upload); }
    // Runs until the screen holds the upload's answer.
    bool Answered(int n)
    {
        // The count runs over the whole test, so a second upload is awaited with 2. An upload that
        // fails does not add to it.
        return RunUntil([&] { return ui->Count("CallBack_SaveRecordAudioAPI") == n; });
    }

    TestExerciseHost* host = nullptr;
    UploadAnswers* ui = nullptr;
    LessonLearningController* controller = nullptr;
    RecordingExercise* exercise = nullptr;
    int shareChoices = 0;
};

TEST_F(ServedRecordingTest, SubmitReportsAndUploadsTheRecordingOnceAndKeepsItsLinkAndId)
{
    ASSERT_EQ(host->exercise->exerciseFrameList.size(), 2u);
    Show(0); // with the reference sound
    EXPECT_TRUE(host->recordingPanelL->Child(2)->Child(0)->ActiveSelf());
    Record();
    // Read before Submit, so the upload is compared with the file as the recording left it.
    const std::vector<std::uint8_t> saved = RecordBytes();
    AnswerButton("SubmitBtn").Press();
    // The report is made at once, before the upload has been answered.
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "1", "1"}}));
    ASSERT_TRUE(Answered(1));
    ASSERT_EQ(Uploads(), 1u);
    const auto sent = Server().Recorder().Last(Upload);
    EXPECT_EQ(sent->method, "PUT");
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"audio", "user_id", "exercise_id", "is_app", "type"}));
    EXPECT_EQ(sent->Field("exercise_id"), "7");
    EXPECT_EQ(sent->Field("type"), "exercise");
    EXPECT_EQ(Base64::Decode(*sent->Field("audio")).Value(), saved);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(ui->calls.back().rfind("CallBack_SaveRecordAudioAPI ", 0), 0u);
    EXPECT_TRUE(host->recordAudioServerLink.ends_with(".wav")) << host->recordAudioServerLink;
    EXPECT_FALSE(host->recordAudioId.empty());
    EXPECT_EQ(shareChoices, 0);

    // Uploaded: Submit reports again and sends nothing more.
    AnswerButton("SubmitBtn").Press();
    // A few frames give a second request the time to show up in the server's count.
    RunFrames(5);
    EXPECT_EQ(host->reports.size(), 2u);
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(ServedRecordingTest, TheNextQuestionSharesFirstThenSubmitsWithOneUploadEach)
{
    Show(0);
    Record();
    AnswerButton("SubmitBtn").Press();
    ASSERT_TRUE(Answered(1));
    const std::string first = host->recordAudioId;

    Show(1); // no reference sound
    EXPECT_FALSE(host->recordingPanelL->Child(2)->Child(0)->ActiveSelf());
    // A new question drops the id of the last upload, so its own recording has to be uploaded
    // again.
    EXPECT_EQ(host->recordAudioId, "");
    Record();
    AnswerButton("ShareBtn").Press();
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(shareChoices, 1);
    EXPECT_NE(host->recordAudioId, first);
    // Sharing has already uploaded this recording. Submit adds the second report but no third
    // request: two questions, two uploads.
    AnswerButton("SubmitBtn").Press();
    RunFrames(5);
    EXPECT_EQ(Uploads(), 2u);
    EXPECT_EQ(host->reports.size(), 2u);
    // Submit without the reference block plays the response card's sound.
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_TRUE(host->plays[0].soundPath.ends_with("audio/card-tavu-ren.ogg")) << host->plays[0].soundPath;
}

TEST_F(ServedRecordingTest, AFailedUploadLeavesTheLinkEmptyAndTheNextShareUploadsAgain)
{
    Show(0);
    Record();
    // One upload is answered with status 500; the one after it gets the normal answer.
    Server().Script(Upload).Status(500).Times(1);
    ScopedLogCapture quiet;
    AnswerButton("ShareBtn").Press();
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    ASSERT_TRUE(PressPopup("OK"));
    EXPECT_EQ(host->recordAudioServerLink, "");
    EXPECT_EQ(shareChoices, 0);
    AnswerButton("ShareBtn").Press();
    // This is the second request but the first answer, since the failed one ended in a popup and
    // no callback.
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(Uploads(), 2u);
    EXPECT_EQ(shareChoices, 1);
}

// An upload's answer that comes after a later upload was sent is not the
// latest: it is dropped, and the link stays the later upload's.
TEST_F(ServedRecordingTest, AnOldUploadsAnswerArrivingAfterTheNextWasSentIsDropped)
{
    Show(0);
    Record();
    Server().Script(Upload).Delay(std::chrono::milliseconds(400)).Times(1);
    AnswerButton("SubmitBtn").Press(); // upload 1, slow
    ASSERT_TRUE(RunUntil([&] { return Uploads() == 1; }));
    AnswerButton("ShareBtn").Press(); // no link yet: upload 2
    ASSERT_TRUE(Answered(1));
    ASSERT_TRUE(RunUntil([&] { return Uploads() == 2; }));
    const std::string latest = host->recordAudioServerLink;
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(shareChoices, 1);
    Advance(std::chrono::milliseconds(600)); // the slow answer arrives now
    ASSERT_TRUE(RunUntil([&] { return engine::WebService::Current().InFlightCount() == 0; }));
    RunFrames(2);
    EXPECT_EQ(ui->Count("CallBack_SaveRecordAudioAPI"), 1);
    EXPECT_EQ(host->recordAudioServerLink, latest);
}

} // namespace
