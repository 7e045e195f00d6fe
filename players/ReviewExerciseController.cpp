/*
 * A request method packs its arguments and the stored ids into a form and gives it to Send, which
 * passes it to the model on the same object. The model brings the answer text back to
 * ReturnResponds under the service name of the request, and that name picks the handler from
 * Routes. The handlers read the parsed answer through the reader classes and report to the screen.
 * The class adds no fields of its own: what outlives a call sits in the shared preferences and in
 * the screen's queue.
 */
#include "players/ReviewExerciseController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/DebugLog.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/AnswerKeys.h"
#include "players/DailyStreakCheck.h"
#include "players/FormFields.h"
#include "players/LessonAnswerReader.h"
#include "players/ReviewAvailability.h"
#include "players/ReviewExerciseModel.h"
#include "players/ReviewExerciseUI.h"
#include "players/ReviewQueueReader.h"

namespace {

using Value = engine::Json::Value;
using AnswerKeys::DataMessage;
using AnswerKeys::OptionalResults;
using AnswerKeys::Results;

// The helpers below read the store on each call, so a form carries the ids stored at the moment it
// is built, not those from when the screen opened.
engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
std::string UserId() { return Prefs().GetString(WendroConstants::USERID); }
std::string PathId() { return std::to_string(Prefs().GetInt(WendroConstants::USER_LEARNING_PATH)); }
std::string UnitId() { return Prefs().GetString(WendroConstants::SELECTED_UNIT_ID); }
std::string LevelId() { return Prefs().GetString(WendroConstants::SELECTED_LEVEL_ID); }
// Only a stored 1 counts as a unit review; any other number means a general one.
bool IsUnitReview() { return Prefs().GetInt(WendroConstants::IS_UNIT_REVEW_EXERCISE) == 1; }

} // namespace

// Without a model on the object the request is logged and dropped. No answer handler runs then, so
// a screen waiting for its callback does not get one.
void ReviewExerciseController::Send(std::string_view path, engine::WebForm form, const std::string& serviceName)
{
    ReviewExerciseModel* model = GetComponent<ReviewExerciseModel>();
    if (!model) {
        engine::Log::Error("ReviewExerciseController: no ReviewExerciseModel on " + Owner().Name() + " to send " + serviceName);
        return;
    }
    // The header value is joined anew for each request, so a renewed token takes effect with the
    // next send.
    model->PostServiceMethod(WendroServiceConstants::BASE_URL + std::string(path), std::move(form), "Authorization",
        std::string(WendroConstants::PRE_ACCESS_TOKEN) + WendroConstants::ACCESS_TOKEN, serviceName);
}

// Only under the name REVIEW_EXERCISE_DETAILS does the answer reach ReviewQueue; the other request
// methods depend on their tags in the same way.
void ReviewExerciseController::ReviewExerciseDetailsAPICall(const std::string& _serviceName)
{
    // The stored unit goes with a general review too.
    Send(WendroServiceConstants::GET_REVIEW_EXERCISES_ENDPOINT, FormOf({{"user_id", UserId()}, {"unit_id", UnitId()}}), _serviceName);
}

// The review kind comes from the caller here, while ReviewPointAPICall reads the stored flag. With
// 1 the form runs user_id, activity_type, path_id, unit_id, level_id, card_id and so on; with 0
// card_id follows activity_type directly.
void ReviewExerciseController::ExerciseFrameComplete_UpdateAPICall(const std::string& _answertype, const std::string& _promtCardId,
    const std::string& _experiencecard_ids, const std::string& _prompt_type, const std::string& _response_type, const std::string& _exercise_type,
    int _is_unitReview, const std::string& _serviceName)
{
    engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "review"}});
    if (_is_unitReview == 1) {
        form.AddField("path_id", PathId());
        form.AddField("unit_id", UnitId());
        form.AddField("level_id", LevelId());
    }
    form.AddField("card_id", _promtCardId);
    // The key goes out spelled just so; another spelling would be a different form field.
    form.AddField("answar_type", _answertype);
    form.AddField("experiencecard_ids", _experiencecard_ids);
    form.AddField("prompt_type", _prompt_type);
    form.AddField("response_type", _response_type);
    form.AddField("exercise_type", _exercise_type);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, std::move(form), _serviceName);
}

// The number is sent unconverted as "minute_spent", so the caller must pass it in the unit of that
// field.
void ReviewExerciseController::AddProgressTimerAPI(int _spentTime, const std::string& _serviceName)
{
    Send(WendroServiceConstants::ADD_PROGRESS_TIMER_ENDPOINT,
        FormOf({{"path_id", PathId()}, {"level_id", LevelId()}, {"unit_id", UnitId()}, {"user_id", UserId()}, {"timer_type", "review"},
            {"minute_spent", std::to_string(_spentTime)}, {"timestamp_offset", DailyStreakCheck::TimestampOffset()}}),
        _serviceName);
}

// The service name comes before the type here. Both are strings, so swapped arguments would
// compile unnoticed.
void ReviewExerciseController::GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type)
{
    Send(WendroServiceConstants::GET_GLOBAL_FIRE_ENDPOINT, DailyStreakCheck::GlobalFireForm(UserId(), _type), _serviceName);
}

void ReviewExerciseController::GetReviewHaveOrNotAPICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_REVIEW_HAVE_OR_NOT_ENDPOINT, DailyStreakCheck::ReviewHaveOrNotForm(UserId()), _serviceName);
}

void ReviewExerciseController::ReviewPointAPICall(const std::string& _serviceName)
{
    engine::WebForm form = FormOf({{"user_id", UserId()}});
    // In a general review the form holds the user alone, so no unit narrows the request.
    if (IsUnitReview())
        form.AddField("unit_id", UnitId());
    Send(WendroServiceConstants::GET_REVIEW_SCORE_BY_USERID_ENDPOINT, std::move(form), _serviceName);
}

// Submitting and sharing send the same form. Only the service name, RECORD_AUDIO_SUBMIT or
// RECORD_AUDIO_SHARE, decides which handler gets the answer and so which flag the screen receives.
void ReviewExerciseController::RecordAudio_APICall(const std::string& _audioData, const std::string&, const std::string& _serviceName)
{
    Send(WendroServiceConstants::SAVE_RECORDING_AUDIO_FILE_ENDPOINT,
        FormOf({{"audio", _audioData}, {"user_id", UserId()}, {"is_app", "1"}, {"type", "review"}}), _serviceName);
}

// An audio id reaches the screen with the answer to the upload, through
// CallBack_SaveRecordAudioAPI, so the upload comes before either kind of share.
void ReviewExerciseController::EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_EMAIL_SHARE_ENDPOINT, FormOf({{"email_ids", _email_ids}, {"audio_id", _audioId}}), _serviceName);
}

void ReviewExerciseController::ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_FORUM_SHARE_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"title", _title}, {"content", _forumContent}, {"audio_id", _audioId}, {"unit_id", UnitId()}}), _serviceName);
}

void ReviewExerciseController::LessonImageSet(engine::Image* _img, std::string_view _imageurl)
{
    // Without a model nothing is loaded and, unlike in Send, nothing is logged.
    if (ReviewExerciseModel* model = GetComponent<ReviewExerciseModel>())
        model->ImageDownloadAndSave(_img, _imageurl);
}

void ReviewExerciseController::AudioDownloadAndSave(std::string_view soundPath)
{
    if (ReviewExerciseModel* model = GetComponent<ReviewExerciseModel>())
        model->AudioDownloadAndSave(soundPath);
}

bool ReviewExerciseController::HasKey(const Value* data, std::string_view key) { return LessonAnswerReader::HasKey(data, key); }

// One constant table serves all instances; Dispatch is given the controller to call the member on.
// A new request needs its tag here as well as a handler, and the tag must equal the service name
// it is sent with.
const AnswerRoutes<ReviewExerciseController, engine::Json::Value&> ReviewExerciseController::Routes {"ReviewExerciseController",
    {
        {REVIEW_EXERCISE_DETAILS, &ReviewExerciseController::ReviewQueue},
        {EXERCISE_FRAME_COMPLETE, &ReviewExerciseController::ExerciseFrameComplete},
        {DailyStreakCheck::GLOBAL_FIRE_SERVICE, &ReviewExerciseController::GlobalFire},
        {DailyStreakCheck::REVIEW_HAVE_OR_NOT_SERVICE, &ReviewExerciseController::ReviewHaveOrNot},
        {REVIEW_POINT, &ReviewExerciseController::ReviewPoints},
        {RECORD_AUDIO_SUBMIT, &ReviewExerciseController::RecordAudioSavedToSubmit},
        {RECORD_AUDIO_SHARE, &ReviewExerciseController::RecordAudioSavedToShare},
        {EMAIL_SHARE, &ReviewExerciseController::EmailShared},
        {FORUM_SHARE, &ReviewExerciseController::ForumShared},
        {ADD_PROGRESS_TIMER, &ReviewExerciseController::NothingMore},
    }};

void ReviewExerciseController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    DebugLog::Answer(serviceName, jsonString);
    // Screen() dereferences its lookup unchecked, so this test has to come before any handler
    // runs.
    if (!GetComponent<ReviewExerciseUI>()) {
        engine::Log::Error("ReviewExerciseController: no ReviewExerciseUI on " + Owner().Name() + " for " + serviceName);
        return;
    }
    // The handler runs inside the try as well, so a JsonError thrown deep in a reader ends here.
    // What was done before it stays done: if the third queue entry throws, two records may already
    // be in the list, yet ReviewExerciseSetup is not called. Other exception types pass on to the
    // caller.
    try {
        Value answer = ServiceResponseEnvelope::Parse(jsonString);
        // A rejected token has emptied ACCESS_TOKEN; the screen renews at its next check.
        if (ServiceResponseEnvelope::Check(answer) == ServiceResponseEnvelope::Outcome::Passed)
            Routes.Dispatch(*this, serviceName, answer);
    } catch (const engine::JsonError& error) {
        engine::Log::Debug("ReviewExerciseController: " + serviceName + " answer dropped: " + error.what());
    }
}

// To be called only from handlers, after ReturnResponds has found the screen.
ReviewExerciseUI& ReviewExerciseController::Screen() const { return *GetComponent<ReviewExerciseUI>(); }

void ReviewExerciseController::ReviewQueue(Value& answer)
{
    Value& results = Results(answer);
    // Results of another kind leave the queue as it is and the screen without a callback.
    if (!results.is_array())
        return;
    ReviewExerciseUI& ui = Screen();
    ReviewQueueReader::AppendEntries(results, ui.exerciseObjectList);
    // An empty array gets here too, so the screen learns that the request has ended even when no
    // exercise came.
    ui.ReviewExerciseSetup();
}

void ReviewExerciseController::ExerciseFrameComplete(Value& answer)
{
    const ReviewQueueReader::Verdict v = ReviewQueueReader::ReviewVerdict(OptionalResults(answer));
    // The scores go by position, reading, writing, speaking, listening, then bonus. All are
    // floats, so a changed order would compile and show wrong scores.
    Screen().ExerciseComplete_Updated_Successfully(
        v.readingScore, v.writingScore, v.speakingScore, v.listeningScore, v.bonus, v.answerType, v.showModal, v.reviewCount);
}

// The time report needs no callback, but its answer still passes the envelope check, where a
// rejected token is noticed.
void ReviewExerciseController::NothingMore(Value&) {}

// The content is not read: passing the envelope check is all that the callback reports.
void ReviewExerciseController::GlobalFire(Value&) { Screen().CallBack_GlobalFireService_Complete(); }

void ReviewExerciseController::ReviewHaveOrNot(Value& answer)
{
    // When no availability can be read the screen is not called; otherwise it gets the fire days
    // alone.
    if (const std::optional<ReviewAvailability> availability = ReviewAvailability::Read(Results(answer)))
        Screen().CallBack_ReviewHaveOrNotService_Complete(availability->fire_days);
}

void ReviewExerciseController::ReviewPoints(Value& answer)
{
    const ReviewQueueReader::Points p = ReviewQueueReader::ReviewPoints(OptionalResults(answer));
    Screen().CallBack_ReviewPointAPI_Complete(p.total_readingScore, p.total_writingScore, p.total_speakingScore, p.total_listeningScore, p.bonus);
}

void ReviewExerciseController::RecordAudioSavedToSubmit(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(Results(answer));
    // The last argument tells the screen why the recording was saved: false after submit, true
    // when a share is to follow.
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, false);
}

void ReviewExerciseController::RecordAudioSavedToShare(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(Results(answer));
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, true);
}

void ReviewExerciseController::EmailShared(Value& answer) { Screen().CallBack_EmailShare(DataMessage(answer)); }

void ReviewExerciseController::ForumShared(Value& answer) { Screen().CallBack_ForumShare(DataMessage(answer)); }
