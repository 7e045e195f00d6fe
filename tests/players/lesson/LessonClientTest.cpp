/*
 * Drives the lesson controller and model against the devserver, with a recording screen in place
 * of the real one that logs each callback as a line of text. A request goes out through the
 * controller, its answer is parsed and comes back as such a line, and the tests compare those
 * lines with what the server's recorder saw. The loading panel serves as the sign of work in
 * progress, so many waits end when it is hidden again. Pictures and sounds take a second path,
 * through the user's media cache, where a failure is reported but leaves no file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

// The lesson screen's object with the client pair, a recording screen and a loading panel.
class LessonClientTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    LessonClientTest()
    {
        // The scene is built by this function when it is loaded, and that is where the fixture's
        // pointers get their values.
        Engine().Scenes().AddScene("Lesson", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Lesson");
            panel = &root.CreateChild("LoadingPanel");
            // Hidden from the start, so a test that finds it active knows that a request raised
            // it.
            panel->SetActive(false);
            face = &root.CreateChild("Face").AddComponent<engine::Image>();
            ui = &root.AddComponent<lesson_test::RecordingLessonUI>();
            controller = &root.AddComponent<LessonLearningController>();
            model = &root.AddComponent<LessonLearningModel>();
            // The model gets its panel by hand here, since no scene file wires it up.
            model->loadingPanel = panel;
        });
        // Loads within the call, so the pointers are set before the constructor goes on.
        Engine().Scenes().LoadSceneNow("Lesson");
        // The credentials must be stored before the token is fetched with them; the requests of
        // the tests then carry that token.
        StoreDemoCredentials();
        FetchToken();
        // The path, level and unit chosen here are what the controller reads back into the
        // path_id, level_id and unit_id fields of its forms.
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetInt(WendroConstants::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WendroConstants::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WendroConstants::SELECTED_UNIT_ID, "1");
        WendroCommon::FolderCreate("Tavunai_1");
    }

    // Gives the full address under the devserver's root, while the recorder and the scripts know
    // the same file by its path, such as "/backend/img/card-sela.png". The cast is there because
    // Server() cannot be called on a const object.
    std::string Media(const std::string& path) const { return const_cast<LessonClientTest*>(this)->Server().Root() + "backend/" + path; }

    // Waits until the screen has `n` calls.
    void WaitForCalls(std::size_t n)
    {
        // At least n, not exactly n, so a test that must rule out extra calls compares the size
        // itself afterwards. Calls are counted since the list was last cleared.
        ASSERT_TRUE(RunUntil([&] { return ui->calls.size() >= n; })) << "calls so far: " << ui->calls.size();
    }

    // These point into the loaded scene, which owns the objects; the fixture never deletes them.
    engine::SceneObject* panel = nullptr;
    engine::Image* face = nullptr;
    lesson_test::RecordingLessonUI* ui = nullptr;
    LessonLearningController* controller = nullptr;
    LessonLearningModel* model = nullptr;
    engine::ScopedLogCapture quiet; // failed downloads are logged
};

// One row of the request table: the call to make, the endpoint it must reach, the form's field
// names in the order sent, and whether the loading panel covers the screen meanwhile.
struct RequestCase {
    std::function<void(LessonLearningController&)> send;
    const char* endpoint;
    std::vector<std::string> fields;
    bool panel;
};

TEST_F(LessonClientTest, EveryRequestIsAPutFormWithItsFieldsInOrderTheBearerHeaderAndItsPanel)
{
    const RequestCase cases[] = {
        {[](auto& c) { c.UnitDetailsAPICall("UnitDeatilsAPI"); }, "LearningPath/getUnitDetails.json", {"path_id", "user_id", "unit_id", "level_id"}, true},
        {[](auto& c) { c.LessonDetailsAPICall("1", "LessonDetailsAPI"); }, "Lessons/getLessons.json", {"lesson_id", "unit_id", "level_id", "user_id"}, true},
        {[](auto& c) { c.ExerciseDetailsAPICall("1", "ExerciseDetailsAPI"); }, "Exercise/GetExercise.json", {"exercise_id", "unit_id", "level_id", "user_id"}, true},
        {[](auto& c) { c.LessonFrameComplete_UpdateAPICall("1", "101", "lessonFrameCompleteUpdateAPI"); }, "UserPoints/addUserActivity.json",
            {"user_id", "activity_type", "path_id", "lesson_id", "unit_id", "level_id", "lessonframe_id"}, false},
        {[](auto& c) { c.LessonComplete_UpdateAPICall("1", "lessonCompleteUpdateAPI"); }, "UserPoints/getScorePerSet.json",
            {"user_id", "activity_type", "path_id", "lesson_id", "unit_id", "level_id"}, true},
        {[](auto& c) { c.ExerciseFrameComplete_UpdateAPICall("1", "wrong", "1", "1,4,2", "ExerciseFrameCompleteUpdateAPICall"); }, "UserPoints/addUserActivity.json",
            {"user_id", "activity_type", "path_id", "exercise_id", "unit_id", "level_id", "card_id", "answar_type", "experiencecard_ids"}, true},
        {[](auto& c) { c.ExerciseSetComplete_UpdateAPICall("1,2", "ExerciseSetCompleteUpdateAPICall"); }, "UserPoints/getScorePerSet.json",
            {"user_id", "activity_type", "path_id", "exercise_id", "unit_id", "level_id"}, true},
        {[](auto& c) { c.UnitComplete_APICall("unitCompleteAPI"); }, "UserPoints/getUnitCompleteScore.json", {"unit_id", "level_id", "user_id"}, true},
        {[](auto& c) { c.AddProgressTimerAPI(1, "AddProgressTimerAPI"); }, "UserPoints/addProgressTimer.json",
            {"path_id", "level_id", "unit_id", "user_id", "timer_type", "minute_spent", "timestamp_offset"}, false},
        {[](auto& c) { c.GlobalFireServiceAPICall("globalFireServiceAPI", "nextuse"); }, "UserPoints/getGlobalFire.json",
            {"user_id", "timestamp_offset", "type"}, false},
        {[](auto& c) { c.GetReviewHaveOrNotAPICall("getReviewHaveOrNot"); }, "Review/getReviewHaveOrNot.json", {"user_id"}, false},
        {[](auto& c) { c.RecordAudio_APICall("UklGRg==", "7", "RecordAudioSave_APICall_AfterSubmitBtnClick"); },
            "exercise/saveRecordingAudioFile.json", {"audio", "user_id", "exercise_id", "is_app", "type"}, true},
        {[](auto& c) { c.EmailShareAPICall("a@b.test", "4", "EmailShareAPI"); }, "exercise/shareRecordingAudioFileByEmail.json", {"email_ids", "audio_id"}, true},
        {[](auto& c) { c.ForumShareAPICall("Sela", "My first word", "4", "ForumShareAPI"); }, "forum/shareRecordingAudioInForum.json",
            {"user_id", "title", "content", "audio_id", "unit_id"}, true},
    };
    engine::ScopedLogCapture quiet;
    for (const RequestCase& c : cases) {
        // Some endpoints occur in two rows, so without clearing, the count of 1 below would fail
        // on the second or take the first row's request for it.
        Server().Recorder().Clear();
        c.send(*controller);
        // Checked before a frame runs: the panel must go up inside the call, not when the request
        // starts to move.
        EXPECT_EQ(panel->ActiveSelf(), c.panel) << c.endpoint;
        // Waiting for the panel to go down as well lets the answer be handled before the next row
        // sends its own request.
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(c.endpoint) == 1 && !panel->ActiveSelf(); })) << c.endpoint;
        const auto sent = Server().Recorder().Last(c.endpoint);
        EXPECT_EQ(sent->method, "PUT") << c.endpoint;
        // The whole list is compared, so a missing, added or moved field fails.
        EXPECT_EQ(sent->FieldNames(), c.fields) << c.endpoint;
        EXPECT_EQ(sent->Header("Authorization"), "Bearer " + WendroConstants::ACCESS_TOKEN) << c.endpoint;
        EXPECT_EQ(sent->Header("Content-Type"), "application/x-www-form-urlencoded") << c.endpoint;
        // Gives popups raised by the answer the time to appear, so that the loop below can close
        // them and none is left over the next row.
        RunFrames(2);
        while (TopPopup()) // the recording and share endpoints come with their own screens
            ASSERT_TRUE(PressPopup("OK"));
    }
}

TEST_F(LessonClientTest, TheFormCarriesTheStoredValuesAndTheAnswerComesBackWithItsTag)
{
    controller->ExerciseFrameComplete_UpdateAPICall("1", "right", "1", "1,4,2", "ExerciseFrameCompleteUpdateAPICall");
    WaitForCalls(1);
    const auto sent = Server().Recorder().Last("UserPoints/addUserActivity.json");
    EXPECT_EQ(sent->Field("user_id"), "1");
    EXPECT_EQ(sent->Field("path_id"), "1");
    EXPECT_EQ(sent->Field("activity_type"), "exercise");
    EXPECT_EQ(sent->Field("answar_type"), "right");
    EXPECT_EQ(sent->Field("experiencecard_ids"), "1,4,2");
    // The verdict reaches the screen as five numbers and a flag, in the order in which the answer
    // popup takes them.
    EXPECT_EQ(ui->calls.at(0), "ExerciseComplete_Updated_Successfully 2 0 0 1 1 true");
}

TEST_F(LessonClientTest, KeysNeverStoredAreSentAsTheEmptyTextAndZero)
{
    auto& prefs = engine::PreferenceStore::Shared();
    // Undoes what the fixture stored. The user's id is not among these keys, so it is still sent
    // as 1.
    for (std::string_view key : {WendroConstants::USER_LEARNING_PATH, WendroConstants::SELECTED_LEVEL_ID, WendroConstants::SELECTED_UNIT_ID})
        (void)prefs.DeleteKey(key);
    controller->UnitDetailsAPICall("UnitDeatilsAPI");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("LearningPath/getUnitDetails.json") == 1 && !panel->ActiveSelf(); }));
    const auto sent = Server().Recorder().Last("LearningPath/getUnitDetails.json");
    // The path is stored as a number and falls back to 0; the level and the unit are stored as
    // text and fall back to the empty text. The fields are sent all the same, not left out.
    EXPECT_EQ(sent->form, (std::vector<std::pair<std::string, std::string>> {{"path_id", "0"}, {"user_id", "1"}, {"unit_id", ""}, {"level_id", ""}}));
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Unit not found.");
}

using testing_support::ScopedTimeZone;

// A zone five hours west of UTC whose summer time is in force today: it runs
// from a month before today to a month after (by the day of the year).
std::string EasternZoneInSummerToday()
{
    // The rule is built around the current date because a fixed one would put summer time in force
    // for just a part of the year, and the test would then depend on the day it runs.
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    // tm_yday counts from 0, while the J form of a time zone rule counts from 1.
    const int day = utc.tm_yday + 1; // Julian day 1..366, February 29 not counted
    // Kept within the year at both ends. Day 200 gives 170 to 230, day 10 gives 1 to 40, and day
    // 350 gives 320 to 365.
    const int start = std::max(1, day - 30);
    const int end = std::min(365, day + 30);
    // On day 200 this makes "EST5EDT,J170,J230". In this notation a positive number lies west of
    // UTC, so EST5 is five hours behind.
    return "EST5EDT,J" + std::to_string(start) + ",J" + std::to_string(end);
}

TEST_F(LessonClientTest, TheTimestampOffsetIsTheStandardOffsetInSeconds)
{
    // The sign in a zone text runs against the offset sent: IST-5:30 lies east, and 5.5 * 3600
    // gives +19800. The last zone is at -14400 with summer time, but the standard offset, -5 *
    // 3600 = -18000, is what must be sent.
    const std::pair<std::string, std::string> cases[] = {
        {"UTC0", "0"},
        {"IST-5:30", "19800"},
        {EasternZoneInSummerToday(), "-18000"},
    };
    for (const auto& [zone, expected] : cases) {
        // Lives for one round of the loop, so each zone is set afresh.
        ScopedTimeZone scoped(zone);
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        if (expected == "-18000") {
            // Without summer time in force, -18000 would be right by either way of reckoning and
            // the case would prove nothing.
            ASSERT_GT(local.tm_isdst, 0) << "summer time must be in force in " << zone;
        }
        Server().Recorder().Clear();
        controller->GlobalFireServiceAPICall("globalFireServiceAPI", "nextuse");
        controller->AddProgressTimerAPI(1, "AddProgressTimerAPI");
        // Two calls, two requests: they go to different endpoints and must agree on the offset.
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().All().size() == 2; }));
        EXPECT_EQ(Server().Recorder().Last("UserPoints/getGlobalFire.json")->Field("timestamp_offset"), expected) << zone;
        EXPECT_EQ(Server().Recorder().Last("UserPoints/addProgressTimer.json")->Field("timestamp_offset"), expected) << zone;
    }
}

TEST_F(LessonClientTest, ATransportFailureShowsTheErrorTextAndCallsNothingBack)
{
    // The gateway error replaces the lesson's answer, so there is no body for the parser.
    Server().Script("Lessons/getLessons.json").Status(502);
    controller->LessonDetailsAPICall("1", "LessonDetailsAPI");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    // The fixed text is followed by the status code and its reason, so the user sees what kind of
    // failure it was.
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: 502 Bad Gateway");
    // A failure must lower the panel too, or it would go on covering the screen.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(ui->calls.empty());
}

TEST_F(LessonClientTest, ACachedPictureReportsAtOnceWithoutARequestAndAFailedOneReportsAndWritesNothing)
{
    const std::string picture = Media("img/card-sela.png");
    // Put into the cache by hand, under the path that the cache itself works out for this address,
    // so that the download finds it there.
    ASSERT_TRUE(engine::Files::AtomicWrite(*UserMediaCache::PathFor(picture), engine::EncodePng(engine::Texture(2, 2)).Value()));
    Server().Recorder().Clear();
    model->AssetDownload(picture, "image");
    // No frame has run since the call, so the report came from inside it. Code that counts
    // downloads must therefore be ready for a report before AssetDownload returns.
    EXPECT_EQ(ui->calls, std::vector<std::string> {"CallBack_AssetDownload"}) << "at once, inside the call";
    EXPECT_FALSE(panel->ActiveSelf());

    const std::string missing = Media("img/no-such-picture.png");
    const std::string sound = Media("audio/no-such-sound.ogg");
    model->AssetDownload(missing, "image");
    model->AssetDownload(sound, "audio");
    model->AssetDownload("", "audio");
    // One report from the cached picture and one from the empty address; the two failing downloads
    // are still on their way.
    EXPECT_EQ(ui->calls.size(), 2u) << "an empty address reports at once";
    model->AssetDownload(missing, "video");
    // Cached picture, empty address, missing picture and missing sound make four. The "video" call
    // adds none, so a caller that counts it would wait in vain.
    WaitForCalls(4);
    // Two further frames give a surplus fifth report the chance to show itself before the exact
    // count is checked.
    RunFrames(2);
    EXPECT_EQ(ui->calls.size(), 4u) << "one report per call, none for another type";
    EXPECT_FALSE(UserMediaCache::IsCached(missing));
    EXPECT_FALSE(UserMediaCache::IsCached(sound));
    // The cached picture was never asked for, which the report alone would not show.
    EXPECT_EQ(Server().Recorder().Count("/backend/img/card-sela.png"), 0u);
    EXPECT_FALSE(TopPopup()) << "a failed download shows nothing";
}

TEST_F(LessonClientTest, APictureThatDoesNotDecodeIsAFailedDownload)
{
    const std::string picture = Media("img/not-a-picture.png");
    // The server answers with a body, so the transfer itself succeeds; it is the decoding that
    // must turn it into a failure.
    Server().Script("/backend/img/not-a-picture.png").Body("GIF89a not really", "image/gif");
    model->AssetDownload(picture, "image");
    WaitForCalls(1);
    EXPECT_FALSE(UserMediaCache::IsCached(picture));
    // A scripted answer is used up by one request, so it is set again for the second.
    Server().Script("/backend/img/not-a-picture.png").Body("GIF89a not really", "image/gif");
    controller->LessonImageSet(face, picture);
    // The count of 2 shows that the failed first try left nothing in the cache: setting the
    // picture on a face had to fetch it again.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("/backend/img/not-a-picture.png") == 2 && !panel->ActiveSelf(); }));
    EXPECT_FALSE(face->sprite);
    EXPECT_FALSE(UserMediaCache::IsCached(picture));
}

TEST_F(LessonClientTest, APictureArrivingForAFaceThatMovedOnIsCachedButNotShown)
{
    const std::string first = Media("img/card-sela.png");
    const std::string second = Media("img/card-vunai.png");
    // Holding back the first picture makes the second overtake it, which is the order this test is
    // about.
    Server().Script("/backend/img/card-sela.png").Delay(std::chrono::milliseconds(200));
    controller->LessonImageSet(face, first);
    EXPECT_TRUE(panel->ActiveSelf());
    controller->LessonImageSet(face, second);
    // Waits for both to be cached, so the late picture has certainly arrived when the face is
    // looked at.
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(first) && UserMediaCache::IsCached(second) && !panel->ActiveSelf(); }));
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->texture->Width(), 160);
    // The sprite is kept and compared after some more frames, in case the late picture is applied
    // a little after it is cached.
    const auto shown = face->sprite;
    RunFrames(3);
    EXPECT_EQ(face->sprite, shown) << "the late first picture does not replace the second";

    // Cleared while its picture was on the way: the face stays empty.
    engine::Image& other = face->Owner().CreateChild("Other").AddComponent<engine::Image>();
    const std::string third = Media("img/card-eno.png");
    controller->LessonImageSet(&other, third);
    other.SetSprite(nullptr);
    // The empty address tells the controller that this face no longer waits for a picture. The
    // download still completes and fills the cache, but its picture is not put on the face.
    controller->LessonImageSet(&other, "");
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(third) && !panel->ActiveSelf(); }));
    EXPECT_FALSE(other.sprite);

    // From the cache: decoded on the picture worker, shown a frame or two later, asked for no more.
    const std::size_t asked = Server().Recorder().Count("/backend/img/card-eno.png");
    controller->LessonImageSet(&other, third);
    EXPECT_TRUE(RunUntil([&] { return other.sprite != nullptr; }));
    EXPECT_EQ(Server().Recorder().Count("/backend/img/card-eno.png"), asked);
}

TEST_F(LessonClientTest, ASoundIsDownloadedOnceCachedAndAgainAfterAFailure)
{
    const std::string sound = Media("audio/card-sela.ogg");
    // The first request fails; the script then has nothing left and later requests get the real
    // file.
    Server().Script("/backend/audio/card-sela.ogg").Status(500);
    controller->AudioDownloadAndSave(sound);
    // Asked again while it downloads: not fetched twice.
    controller->AudioDownloadAndSave(sound);
    // Two calls but one request: the second call joined the download already under way.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("/backend/audio/card-sela.ogg") == 1 && !panel->ActiveSelf(); }));
    EXPECT_FALSE(UserMediaCache::IsCached(sound));
    // The failure must also clear the mark of a running download, or this call would be taken for
    // a repeat and send nothing.
    controller->AudioDownloadAndSave(sound);
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(sound); }));
    controller->AudioDownloadAndSave(sound);
    RunFrames(3);
    // One failed request and one good one. The last call for the sound found it in the cache and
    // sent none.
    EXPECT_EQ(Server().Recorder().Count("/backend/audio/card-sela.ogg"), 2u);
    // An empty address starts nothing, so no panel goes up that would have to be lowered again.
    controller->AudioDownloadAndSave("");
    EXPECT_FALSE(panel->ActiveSelf());
}

// Every step of every unit of the course, through the client and the parser.
TEST_F(LessonClientTest, EveryLessonAndExerciseOfTheCourseParsesAndEveryAssetIsServed)
{
    std::set<std::string> typesWithFrames;
    std::vector<std::string> images, sounds;
    int lessons = 0, exercises = 0;
    auto& prefs = engine::PreferenceStore::Shared();
    // Every unit open: each step of the course done.
    Server().State().progress.Update(1, [&](devserver::LearnerProgress& learner) {
        // Lessons and exercises have separate sets of finished ids, because a lesson and an
        // exercise may carry the same number.
        for (const devserver::CoursePath& path : Server().State().course.Paths())
            for (const devserver::CourseLevel& level : path.levels)
                for (const devserver::CourseUnit& unit : level.units)
                    for (const devserver::CourseStep& step : unit.steps)
                        (step.isLesson ? learner.completedLessons : learner.completedExercises).insert(step.id);
    });
    for (const devserver::CoursePath& path : Server().State().course.Paths()) {
        for (const devserver::CourseLevel& level : path.levels) {
            for (const devserver::CourseUnit& unit : level.units) {
                (void)prefs.SetInt(WendroConstants::USER_LEARNING_PATH, path.id);
                (void)prefs.SetString(WendroConstants::SELECTED_LEVEL_ID, std::to_string(level.id));
                (void)prefs.SetString(WendroConstants::SELECTED_UNIT_ID, std::to_string(unit.id));
                // Cleared for each unit, since the wait below counts calls from zero and the steps
                // must be this unit's.
                ui->calls.clear();
                ui->unitResultList.clear();
                controller->UnitDetailsAPICall("UnitDeatilsAPI");
                // The unit's answer brings two calls to the screen, and both must be in before the
                // list of steps is read.
                WaitForCalls(2);
                // Fatal, because the walk below relies on this list: a short one would leave steps
                // untested without a word.
                ASSERT_EQ(ui->unitResultList.size(), unit.steps.size()) << unit.name;
                // The walk goes over the screen's own list, so nothing inside the loop may ask for
                // unit details again, as that could change the list under it.
                for (const auto& step : ui->unitResultList) {
                    ui->calls.clear();
                    const bool isLesson = step->flowtype == "lesson";
                    if (isLesson)
                        controller->LessonDetailsAPICall(*step->lesson_id, "LessonDetailsAPI");
                    else
                        controller->ExerciseDetailsAPICall(*step->exercise_id, "ExerciseDetailsAPI");
                    WaitForCalls(1);
                    // Fatal as well: the checks below dereference the details object of this kind,
                    // which is there only if the answer was parsed as such.
                    ASSERT_EQ(ui->calls[0], isLesson ? "CallBack_LessonExerciseDetailsAPICall lesson" : "CallBack_LessonExerciseDetailsAPICall exercise")
                        << unit.name;
                    if (isLesson) {
                        ++lessons;
                        EXPECT_EQ(ui->currentLessonDetailsObject->lessonId, step->lesson_id);
                        EXPECT_FALSE(ui->currentLessonDetailsObject->LessonFrameList.empty()) << *step->lesson_id;
                    } else {
                        ++exercises;
                        const ExerciseDetailsObject& exercise = *ui->currentExerciseDetailsObject;
                        EXPECT_EQ(exercise.exerciseId, step->exercise_id);
                        EXPECT_FALSE(exercise.exerciseFrameList.empty()) << *step->exercise_id;
                        // A type counts when at least one exercise of it has frames, so an empty
                        // exercise cannot stand in for its type.
                        if (!exercise.exerciseFrameList.empty())
                            typesWithFrames.insert(*exercise.exercise_type);
                    }
                    // Addresses are gathered with their repeats, so the number of downloads below
                    // equals the number of reports to wait for.
                    images.insert(images.end(), ui->imageAssetUrlList.begin(), ui->imageAssetUrlList.end());
                    sounds.insert(sounds.end(), ui->audioAssetUrlList.begin(), ui->audioAssetUrlList.end());
                }
            }
        }
    }
    // The six types must all occur in the course with frames, which keeps the parser's branch for
    // each of them in use here.
    EXPECT_EQ(typesWithFrames, (std::set<std::string> {"multiple-choice", "match-the-pair", "truefalse", "anagram", "fill_in_the_blanks", "recording"}));
    // Lower bounds, so the course may grow without breaking the test while a loop that skipped
    // steps would still be noticed.
    EXPECT_GE(lessons, 7);
    EXPECT_GE(exercises, 16);

    // The calls left from the last step would otherwise be counted as download reports.
    ui->calls.clear();
    for (const std::string& url : images)
        model->AssetDownload(url, "image");
    for (const std::string& url : sounds)
        model->AssetDownload(url, "audio");
    // One report comes for each call, whether the file is fetched, already cached or asked for
    // twice.
    WaitForCalls(images.size() + sounds.size());
    // A failed download reports in the same way as a good one, so the cache is what shows that the
    // file was really served.
    for (const std::string& url : images)
        EXPECT_TRUE(UserMediaCache::IsCached(url)) << url;
    for (const std::string& url : sounds)
        EXPECT_TRUE(UserMediaCache::IsCached(url)) << url;
    EXPECT_FALSE(TopPopup());
}

} // namespace
