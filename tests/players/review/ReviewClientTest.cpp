/*
 * Drives the review screen's controller and model against the harness's server and checks both
 * directions: the forms that go out, and what the answers do to the screen, the popups and the
 * loading panel. The fixture builds a small Review scene with a recording screen, fetches a token
 * and stores the learner's path, level and unit. Most tests then send through the controller, run
 * frames until a condition holds, and read the server's recorder or the screen's call lines. Two
 * tests hand answer texts straight to ReturnResponds instead, with no request involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "players/review/ReviewExerciseController.h"
#include "players/review/ReviewExerciseModel.h"
#include "tests/players/review/RecordingReviewUI.h"
#include "tests/support/AppHarness.h"

namespace {

using WC = WendroConstants;
using Fields = std::vector<std::string>;

// The review screen's object with the client pair, a recording screen and a loading panel.
class ReviewClientTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    // The pointers are set while the scene is built, so the scene must be loaded before a test
    // uses them. A token is fetched here because the requests are checked for a bearer header made
    // from WC::ACCESS_TOKEN.
    ReviewClientTest()
    {
        Engine().Scenes().AddScene("Review", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Review");
            panel = &root.CreateChild("LoadingPanel");
            panel->SetActive(false);
            face = &root.CreateChild("Face").AddComponent<engine::Image>();
            ui = &root.AddComponent<review_test::RecordingReviewUI>();
            controller = &root.AddComponent<ReviewExerciseController>();
            model = &root.AddComponent<ReviewExerciseModel>();
            model->loadingPanel = panel;
        });
        Engine().Scenes().LoadSceneNow("Review");
        StoreDemoCredentials();
        FetchToken();
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetInt(WC::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WC::SELECTED_UNIT_ID, "1");
        WendroCommon::FolderCreate("Tavunai_1");
    }

    void WaitForCalls(std::size_t n)
    {
        // n counts from the start of the test, not from the last wait, and more calls than n also
        // satisfy it.
        ASSERT_TRUE(RunUntil([&] { return ui->calls.size() >= n; })) << "calls so far: " << ui->calls.size();
    }
    // Sends and waits until the endpoint has the request and the panel is down again.
    const devserver::RecordedRequest& SentTo(const char* endpoint, const std::function<void()>& send)
    {
        // Without this an earlier request to the same endpoint would be counted too, and the wait
        // for exactly 1 could not succeed.
        Server().Recorder().Clear();
        send();
        EXPECT_TRUE(RunUntil([&] { return Server().Recorder().Count(endpoint) == 1 && !panel->ActiveSelf(); })) << endpoint;
        // Copied out of the recorder, so that the returned reference survives a later Clear(). The
        // next SentTo overwrites the same member, though, so a result must be checked before
        // another request is sent.
        m_last = *Server().Recorder().Last(endpoint);
        return m_last;
    }

    engine::SceneObject* panel = nullptr;
    engine::Image* face = nullptr;
    review_test::RecordingReviewUI* ui = nullptr;
    ReviewExerciseController* controller = nullptr;
    ReviewExerciseModel* model = nullptr;
    engine::ScopedLogCapture quiet;

private:
    devserver::RecordedRequest m_last;
};

// One row of the request table: what to send, where it must arrive, the field names in their
// order, and whether the loading panel must be up straight after the call.
struct RequestCase {
    std::function<void(ReviewExerciseController&)> send;
    const char* endpoint;
    Fields fields;
    bool panel;
};

TEST_F(ReviewClientTest, EveryRequestIsAFormPostWithItsFieldsInOrderTheBearerHeaderAndItsPanel)
{
    auto& prefs = engine::PreferenceStore::Shared();
    // The two shapes of an answer report. The unit shape adds path_id, unit_id and level_id right
    // after activity_type; the rest is the same.
    const Fields general {"user_id", "activity_type", "card_id", "answar_type", "experiencecard_ids", "prompt_type", "response_type", "exercise_type"};
    const Fields unit {"user_id", "activity_type", "path_id", "unit_id", "level_id", "card_id", "answar_type", "experiencecard_ids", "prompt_type",
        "response_type", "exercise_type"};
    // Makes a sender for a given unitReview. Of the three values tried below, 1 alone gives the
    // unit shape; 2 shows that a non-zero value is not enough.
    auto report = [](int unitReview) {
        return [unitReview](ReviewExerciseController& c) {
            c.ExerciseFrameComplete_UpdateAPICall("wrong", "1", "1,4,2", "l, a", "e", "multiple-choice", unitReview, "ExerciseFrameCompleteUpdateAPICall");
        };
    };
    const RequestCase cases[] = {
        {[](auto& c) { c.ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI"); }, "Review/getReviewExercise.json", {"user_id", "unit_id"}, true},
        {report(0), "UserPoints/addUserActivity.json", general, true},
        {report(2), "UserPoints/addUserActivity.json", general, true},
        {report(1), "UserPoints/addUserActivity.json", unit, true},
        {[](auto& c) { c.AddProgressTimerAPI(1, "AddProgressTimerAPI"); }, "UserPoints/addProgressTimer.json",
            {"path_id", "level_id", "unit_id", "user_id", "timer_type", "minute_spent", "timestamp_offset"}, false},
        {[](auto& c) { c.GlobalFireServiceAPICall("globalFireServiceAPI", "nextuse"); }, "UserPoints/getGlobalFire.json",
            {"user_id", "timestamp_offset", "type"}, false},
        {[](auto& c) { c.GetReviewHaveOrNotAPICall("getReviewHaveOrNot"); }, "Review/getReviewHaveOrNot.json", {"user_id"}, false},
        {[](auto& c) { c.ReviewPointAPICall("reviewPointAPI"); }, "UserPoints/getReviewScoreByUserId.json", {"user_id"}, true},
        {[](auto& c) { c.RecordAudio_APICall("UklGRg==", "7", "RecordAudioSave_APICall_AfterSubmitBtnClick"); },
            "exercise/saveRecordingAudioFile.json", {"audio", "user_id", "is_app", "type"}, true},
        {[](auto& c) { c.EmailShareAPICall("a@b.test", "4", "EmailShareAPI"); }, "exercise/shareRecordingAudioFileByEmail.json", {"email_ids", "audio_id"}, true},
        {[](auto& c) { c.ForumShareAPICall("Sela", "My first word", "4", "ForumShareAPI"); }, "forum/shareRecordingAudioInForum.json",
            {"user_id", "title", "content", "audio_id", "unit_id"}, true},
    };
    for (const RequestCase& c : cases) {
        // The answer reports share one endpoint, so the count has to start from zero for each row.
        Server().Recorder().Clear();
        c.send(*controller);
        // Read before a frame has run, so it shows what the call itself did to the panel.
        EXPECT_EQ(panel->ActiveSelf(), c.panel) << c.endpoint;
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(c.endpoint) == 1 && !panel->ActiveSelf(); })) << c.endpoint;
        const auto sent = Server().Recorder().Last(c.endpoint);
        EXPECT_EQ(sent->method, "POST") << c.endpoint;
        EXPECT_EQ(sent->FieldNames(), c.fields) << c.endpoint;
        EXPECT_EQ(sent->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN) << c.endpoint;
        RunFrames(2);
        while (TopPopup()) // the recording and share endpoints come with their own screens
            ASSERT_TRUE(PressPopup("OK"));
    }

    // The stored values: the unit goes with a general queue too, "" when none is stored.
    (void)prefs.DeleteKey(WC::SELECTED_UNIT_ID);
    const auto& queue = SentTo("Review/getReviewExercise.json", [&] { controller->ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI"); });
    EXPECT_EQ(queue.form, (std::vector<std::pair<std::string, std::string>> {{"user_id", "1"}, {"unit_id", ""}}));
    (void)prefs.SetString(WC::SELECTED_UNIT_ID, "3");
    (void)prefs.SetString(WC::SELECTED_LEVEL_ID, "2");
    // The unit and level were changed after the scene was set up, and the form carries "3" and
    // "2", so they are read when the report is sent.
    const auto& answer = SentTo("UserPoints/addUserActivity.json", [&] { report(1)(*controller); });
    EXPECT_EQ(answer.form,
        (std::vector<std::pair<std::string, std::string>> {{"user_id", "1"}, {"activity_type", "review"}, {"path_id", "1"}, {"unit_id", "3"},
            {"level_id", "2"}, {"card_id", "1"}, {"answar_type", "wrong"}, {"experiencecard_ids", "1,4,2"}, {"prompt_type", "l, a"},
            {"response_type", "e"}, {"exercise_type", "multiple-choice"}}));
    (void)prefs.SetInt(WC::IS_UNIT_REVEW_EXERCISE, 1);
    // With the unit review flag stored as 1 the same request gains unit_id; in the table above,
    // before the flag was stored, it sent user_id alone.
    EXPECT_EQ(SentTo("UserPoints/getReviewScoreByUserId.json", [&] { controller->ReviewPointAPICall("reviewPointAPI"); }).FieldNames(),
        (Fields {"user_id", "unit_id"}));
    const auto& timer = SentTo("UserPoints/addProgressTimer.json", [&] { controller->AddProgressTimerAPI(1, "AddProgressTimerAPI"); });
    EXPECT_EQ(timer.Field("timer_type"), "review");
    EXPECT_EQ(timer.Field("minute_spent"), "1");
}

// The requests go one at a time, each waiting for its line, so that the answers cannot overtake
// one another and calls[0] to calls[4] have fixed meanings.
TEST_F(ReviewClientTest, TheQueueAndTheVerdictComeBackToTheScreen)
{
    controller->ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI");
    WaitForCalls(1);
    EXPECT_EQ(ui->calls[0], "ReviewExerciseSetup");
    ASSERT_EQ(ui->exerciseObjectList.size(), 6u) << "Greetings' six";
    EXPECT_EQ(ui->exerciseObjectList[4]->exerciseFrameList[0]->questionCardObj->fill_in_the_blank_type, "typing");

    controller->ExerciseFrameComplete_UpdateAPICall("right", "1", "1,4,2", "l, a", "e", "multiple-choice", 0, "ExerciseFrameCompleteUpdateAPICall");
    WaitForCalls(2);
    // Read in parameter order: reading 2, writing 0, speaking 0, listening 1, bonus 1, right
    // answer, show the modal, review count 1.
    EXPECT_EQ(ui->calls[1], "ExerciseComplete_Updated_Successfully 2 0 0 1 1 true true 1");

    controller->GlobalFireServiceAPICall("globalFireServiceAPI", "nextuse");
    WaitForCalls(3);
    controller->GetReviewHaveOrNotAPICall("getReviewHaveOrNot");
    WaitForCalls(4);
    controller->ReviewPointAPICall("reviewPointAPI");
    WaitForCalls(5);
    EXPECT_EQ(ui->calls[2], "CallBack_GlobalFireService_Complete");
    EXPECT_EQ(ui->calls[3], "CallBack_ReviewHaveOrNotService_Complete 4");
    EXPECT_EQ(ui->calls[4], "CallBack_ReviewPointAPI_Complete 2 0 0 1 1") << "skills first, the bonus last";
}

// Each popup is dismissed before the next failure is set up; otherwise the next wait for a popup
// would end at once on the old one.
TEST_F(ReviewClientTest, FailuresAlertOrSignOutAndARejectedTokenIsOnlyEmptied)
{
    Server().Script("Review/getReviewExercise.json").Status(502);
    controller->ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: 502 Bad Gateway");
    ASSERT_TRUE(PressPopup("OK"));

    Server().Script("UserPoints/addProgressTimer.json").Status(500);
    controller->AddProgressTimerAPI(1, "AddProgressTimerAPI");
    EXPECT_FALSE(panel->ActiveSelf()) << "a background request";
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: 500 Internal Server Error");
    ASSERT_TRUE(PressPopup("OK"));

    // Token requests made by the fixture must not count, as the check below expects none after the
    // rejection.
    Server().Recorder().Clear();
    Server().Script("UserPoints/addUserActivity.json").RejectToken();
    controller->ExerciseFrameComplete_UpdateAPICall("right", "1", "1", "l", "e", "anagram", 0, "ExerciseFrameCompleteUpdateAPICall");
    ASSERT_TRUE(RunUntil([&] { return WC::ACCESS_TOKEN.empty(); }));
    // Emptying the token is the first visible sign; three more frames give a renewal or a popup
    // the chance to show up before both are ruled out.
    RunFrames(3);
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 0u) << "no renewal from the client";
    EXPECT_FALSE(TopPopup());

    FetchToken();
    Server().Script("Review/getReviewExercise.json").Failure("Try again later.");
    controller->ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "Try again later.");
    ASSERT_TRUE(PressPopup("OK"));

    // Checked before the last step, because the screen belongs to the Review scene and the
    // deactivated answer leads to the login scene.
    EXPECT_TRUE(ui->calls.empty());

    Server().Script("Review/getReviewExercise.json").Deactivated();
    controller->ReviewExerciseDetailsAPICall("ReviewExerciseDetailsAPI");
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::LOGIN_SCENE; }));
}

TEST_F(ReviewClientTest, PicturesAndSoundsGoThroughTheCacheOnceEach)
{
    const std::string root = Server().Root() + "backend/";
    const std::string sound = root + "audio/card-sela.ogg";
    // The second call comes before a frame has run and must not start another download: the count
    // below stays at 1. The third comes after caching and must not ask the server again.
    controller->AudioDownloadAndSave(sound);
    controller->AudioDownloadAndSave(sound);
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(sound) && !panel->ActiveSelf(); }));
    controller->AudioDownloadAndSave(sound);
    controller->AudioDownloadAndSave("");
    RunFrames(2);
    EXPECT_EQ(Server().Recorder().Count("/backend/audio/card-sela.ogg"), 1u) << "one download per address, none once cached";

    // A picture arriving after its face was given another address is cached, not shown.
    const std::string first = root + "img/card-sela.png";
    const std::string second = root + "img/card-vunai.png";
    // Holds the first picture back by 200 ms so that it arrives after the second, although it was
    // asked for first.
    Server().Script("/backend/img/card-sela.png").Delay(std::chrono::milliseconds(200));
    controller->LessonImageSet(face, first);
    controller->LessonImageSet(face, second);
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(first) && UserMediaCache::IsCached(second) && !panel->ActiveSelf(); }));
    ASSERT_TRUE(face->sprite);
    const auto shown = face->sprite;
    RunFrames(3);
    EXPECT_EQ(face->sprite, shown);
    face->SetSprite(nullptr);
    const std::size_t asked = Server().Recorder().All().size();
    controller->LessonImageSet(face, first);
    EXPECT_TRUE(RunUntil([&] { return face->sprite != nullptr; })) << "from the cache, decoded on the picture worker";
    EXPECT_EQ(Server().Recorder().All().size(), asked) << "and asked for no more";
}

// ReturnResponds does its work before it returns, so these checks need no server and no frames.
TEST_F(ReviewClientTest, AQueueThatIsNoArrayCallsNothingAndAFaultyEntryStopsBeforeTheSetUp)
{
    // `results` is pasted in as raw JSON, so a text value must bring its own quotes, as "none"
    // does.
    auto answer = [](const std::string& results) {
        return R"({"message": "valid token", "data": {"status": true, "message": "", "results": )" + results + "}}";
    };
    controller->ReturnResponds(answer(R"({"a": 1})"), "ReviewExerciseDetailsAPI");
    controller->ReturnResponds(answer(R"("none")"), "ReviewExerciseDetailsAPI");
    EXPECT_TRUE(ui->calls.empty());
    // An empty array is a valid queue: the set-up is still called, which is the one call the later
    // counts of 1 refer to.
    controller->ReturnResponds(answer("[]"), "ReviewExerciseDetailsAPI");
    EXPECT_EQ(ui->calls, std::vector<std::string> {"ReviewExerciseSetup"});
    const std::string card = R"({"id": 5, "veyari": "sela", "english": "hello", "image": null, "FullAudioUrl": null, "video": null})";
    // The first entry is complete; the second has no "question", which stops the reading. The
    // set-up is skipped, but the first entry is already in the list.
    controller->ReturnResponds(
        answer(R"([{"exercise_type": "anagram", "instruction": null, "question": )" + card + R"(}, {"exercise_type": "anagram", "instruction": null}])"),
        "ReviewExerciseDetailsAPI");
    EXPECT_EQ(ui->calls.size(), 1u) << "no set-up";
    EXPECT_EQ(ui->exerciseObjectList.size(), 1u) << "the entry read before the faulty one stays";
    controller->ReturnResponds("<html>not JSON</html>", "ReviewExerciseDetailsAPI");
    // A modal without "review_counter" is a faulty verdict, so nothing reaches the screen.
    controller->ReturnResponds(answer(R"({"type": "right", "showModal": "True"})"), "ExerciseFrameCompleteUpdateAPICall");
    EXPECT_EQ(ui->calls.size(), 1u);
}

// The fuzz target's corpus (fuzz/corpus/ReviewAnswer) through the handler with
// every tag, whole and cut short: nothing is ever thrown out of it.
TEST_F(ReviewClientTest, TheFuzzCorpusGoesThroughTheHandlerWithEveryTagWithoutAFault)
{
    // The last tag matches no request, so the handler's way with an unknown tag is run too.
    const char* tags[] = {"ReviewExerciseDetailsAPI", "ExerciseFrameCompleteUpdateAPICall", "AddProgressTimerAPI", "globalFireServiceAPI",
        "getReviewHaveOrNot", "reviewPointAPI", "RecordAudioSave_APICall_AfterSubmitBtnClick", "RecordAudioSave_APICall_AfterShareBtnClick",
        "EmailShareAPI", "ForumShareAPI", "NotATagOfThisScreen"};
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAVUNAI_REVIEW_ANSWER_CORPUS)) {
        auto read = engine::Files::ReadText(entry.path().string());
        ASSERT_TRUE(read) << entry.path();
        const std::string text = read.Value();
        ++files;
        // The step is at least 1, so even an empty file ends the loop: a text under 20 bytes is
        // tried at every length, one of 1000 bytes at 20 lengths, 51 apart.
        for (const char* tag : tags)
            for (std::size_t cut = 0; cut <= text.size(); cut += 1 + text.size() / 20)
                EXPECT_NO_THROW(controller->ReturnResponds(text.substr(0, cut), tag)) << entry.path().filename() << " " << tag;
    }
    // Guards against a wrong or emptied corpus directory, where the loop would check nothing and
    // still pass.
    EXPECT_GE(files, 10);
}

} // namespace
