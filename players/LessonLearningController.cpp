/*
 * Turns calls from the lesson screen into form requests and their answers into calls back to that
 * screen. The request methods combine ids from the PreferenceStore with their own arguments and
 * pass them through Send to the model. The service name given with a request links the two halves:
 * it comes back with the answer in ReturnResponds, where the envelope is checked before Routes
 * picks the handler. User, path, unit and level must be stored before a request is built, since
 * they are read at that moment and not kept here.
 */
#include "players/LessonLearningController.h"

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
#include "players/LessonLearingUI.h"
#include "players/LessonLearningModel.h"
#include "players/ReviewAvailability.h"

namespace {

using Value = engine::Json::Value;
using AnswerKeys::DataMessage;
using AnswerKeys::OptionalResults;
using AnswerKeys::Results;

// The two activity reports write what they send to the debug log, one field a line.
void LogFields(const engine::WebForm& form)
{
    // Leaves before walking the fields, so no text is put together when debug logging is off.
    if (!engine::Log::DebugEnabled())
        return;
    for (const engine::WebForm::Field& field : form.Fields())
        engine::Log::Debug(field.name + ": " + field.value);
}

} // namespace

std::string LessonLearningController::UserId() { return engine::PreferenceStore::Shared().GetString(WendroConstants::USERID); }

// The path is stored as an integer, unlike the other ids, while a form field takes text: a stored
// 3 is sent as "3".
std::string LessonLearningController::PathId()
{
    return std::to_string(engine::PreferenceStore::Shared().GetInt(WendroConstants::USER_LEARNING_PATH));
}

std::string LessonLearningController::UnitId() { return engine::PreferenceStore::Shared().GetString(WendroConstants::SELECTED_UNIT_ID); }

std::string LessonLearningController::LevelId() { return engine::PreferenceStore::Shared().GetString(WendroConstants::SELECTED_LEVEL_ID); }

std::string LessonLearningController::TimestampOffset() { return DailyStreakCheck::TimestampOffset(); }

void LessonLearningController::Send(std::string_view path, const engine::WebForm& form, const std::string& serviceName)
{
    LessonLearningModel* model = GetComponent<LessonLearningModel>();
    if (!model) {
        // Without a model nothing is sent, so no answer and no screen callback will follow; this
        // log line is the one sign of it.
        engine::Log::Error("LessonLearningController: no LessonLearningModel on " + Owner().Name() + " to send " + serviceName);
        return;
    }
    // Built per request, so it carries the token held at this moment; a token replaced later does
    // not alter a request already handed over.
    LessonLearningModel::Header header {{"Authorization", std::string(WendroConstants::PRE_ACCESS_TOKEN) + WendroConstants::ACCESS_TOKEN}};
    model->SendRequest(WendroServiceConstants::BASE_URL + std::string(path), form.Encode(), std::move(header), serviceName);
}

void LessonLearningController::UnitDetailsAPICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_UNIT_DETAILS_ENDPOINT,
        FormOf({{"path_id", PathId()}, {"user_id", UserId()}, {"unit_id", UnitId()}, {"level_id", LevelId()}}), _serviceName);
}

void LessonLearningController::LessonDetailsAPICall(const std::string& lessonID, const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_Lessons_DETAILS_ENDPOINT,
        FormOf({{"lesson_id", lessonID}, {"unit_id", UnitId()}, {"level_id", LevelId()}, {"user_id", UserId()}}), _serviceName);
}

void LessonLearningController::ExerciseDetailsAPICall(const std::string& exerciseID, const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_Exercise_DETAILS_ENDPOINT,
        FormOf({{"exercise_id", exerciseID}, {"unit_id", UnitId()}, {"level_id", LevelId()}, {"user_id", UserId()}}), _serviceName);
}

// Shares its endpoint with the exercise report; activity_type, together with lesson_id or
// exercise_id, tells the two apart.
void LessonLearningController::LessonFrameComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _lessonFrameId, const std::string& _serviceName)
{
    const engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "lesson"}, {"path_id", PathId()}, {"lesson_id", _lessonID},
        {"unit_id", UnitId()}, {"level_id", LevelId()}, {"lessonframe_id", _lessonFrameId}});
    LogFields(form);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, form, _serviceName);
}

// Asks for the score of a whole lesson: the fields are those of the frame report without
// lessonframe_id, sent to the score endpoint that the exercise set uses too.
void LessonLearningController::LessonComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_SCORE_PER_SET_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"activity_type", "lesson"}, {"path_id", PathId()}, {"lesson_id", _lessonID}, {"unit_id", UnitId()}, {"level_id", LevelId()}}),
        _serviceName);
}

// The parameters are all strings, so swapped arguments still compile. The verdict comes before the
// card id here, while the form puts card_id first.
void LessonLearningController::ExerciseFrameComplete_UpdateAPICall(const std::string& _exerciseID, const std::string& _answertype,
    const std::string& _promtCardId, const std::string& _experiencecard_ids, const std::string& _serviceName)
{
    // The field name answar_type is part of the request exactly as spelled; renaming it changes
    // what the server receives.
    const engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "exercise"}, {"path_id", PathId()}, {"exercise_id", _exerciseID},
        {"unit_id", UnitId()}, {"level_id", LevelId()}, {"card_id", _promtCardId}, {"answar_type", _answertype}, {"experiencecard_ids", _experiencecard_ids}});
    LogFields(form);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, form, _serviceName);
}

// A set travels in the single exercise_id field: exercises 12 and 15 are passed as "12,15" and
// sent on unchanged, so the caller does the joining.
void LessonLearningController::ExerciseSetComplete_UpdateAPICall(const std::string& _exerciseIds_separated_by_comma, const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_SCORE_PER_SET_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"activity_type", "exercise"}, {"path_id", PathId()}, {"exercise_id", _exerciseIds_separated_by_comma},
            {"unit_id", UnitId()}, {"level_id", LevelId()}}),
        _serviceName);
}

void LessonLearningController::UnitComplete_APICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_UNIT_COMPLETE_SCORE_ENDPOINT, FormOf({{"unit_id", UnitId()}, {"level_id", LevelId()}, {"user_id", UserId()}}), _serviceName);
}

// The number goes out unscaled as minute_spent, so the caller passes minutes: 7 is sent as "7".
void LessonLearningController::AddProgressTimerAPI(int _spentTime, const std::string& _serviceName)
{
    Send(WendroServiceConstants::ADD_PROGRESS_TIMER_ENDPOINT,
        FormOf({{"path_id", PathId()}, {"level_id", LevelId()}, {"unit_id", UnitId()}, {"user_id", UserId()}, {"timer_type", "path"},
            {"minute_spent", std::to_string(_spentTime)}, {"timestamp_offset", TimestampOffset()}}),
        _serviceName);
}

// The service name comes first and the type second. Both are strings, so a swap compiles but sends
// the name as the type, and the answer then matches no entry in Routes.
void LessonLearningController::GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type)
{
    Send(WendroServiceConstants::GET_GLOBAL_FIRE_ENDPOINT, DailyStreakCheck::GlobalFireForm(UserId(), _type), _serviceName);
}

void LessonLearningController::GetReviewHaveOrNotAPICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_REVIEW_HAVE_OR_NOT_ENDPOINT, DailyStreakCheck::ReviewHaveOrNotForm(UserId()), _serviceName);
}

// The form is the same whether the recording is to be submitted or shared; the service name alone
// decides which handler gets the answer and so which flag the screen receives.
void LessonLearningController::RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName)
{
    Send(WendroServiceConstants::SAVE_RECORDING_AUDIO_FILE_ENDPOINT,
        FormOf({{"audio", _audioData}, {"user_id", UserId()}, {"exercise_id", _exerciseid}, {"is_app", "1"}, {"type", "exercise"}}), _serviceName);
}

void LessonLearningController::EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_EMAIL_SHARE_ENDPOINT, FormOf({{"email_ids", _email_ids}, {"audio_id", _audioId}}), _serviceName);
}

void LessonLearningController::ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_FORUM_SHARE_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"title", _title}, {"content", _forumContent}, {"audio_id", _audioId}, {"unit_id", UnitId()}}), _serviceName);
}

// Without a model this does nothing and, unlike Send, logs nothing.
void LessonLearningController::LessonImageSet(engine::Image* _img, std::string_view _imageurl)
{
    if (LessonLearningModel* model = GetComponent<LessonLearningModel>())
        model->Downloads().ShowPicture(_img, _imageurl);
}

void LessonLearningController::AudioDownloadAndSave(std::string_view soundPath)
{
    if (LessonLearningModel* model = GetComponent<LessonLearningModel>())
        model->Downloads().CacheSound(soundPath);
}

// Maps a service name to its handler. The keys must equal, letter for letter, the names callers
// pass with their requests, including spellings such as UnitDeatilsAPI. A new request needs an
// entry here as well as a handler.
const AnswerRoutes<LessonLearningController, engine::Json::Value&> LessonLearningController::Routes {"LessonLearningController",
    {
        {"UnitDeatilsAPI", &LessonLearningController::UnitDetails},
        {"LessonDetailsAPI", &LessonLearningController::LessonDetails},
        {"ExerciseDetailsAPI", &LessonLearningController::ExerciseDetails},
        {"lessonFrameCompleteUpdateAPI", &LessonLearningController::NothingMore},
        {"lessonCompleteUpdateAPI", &LessonLearningController::LessonComplete},
        {"ExerciseFrameCompleteUpdateAPICall", &LessonLearningController::ExerciseFrameComplete},
        {"ExerciseSetCompleteUpdateAPICall", &LessonLearningController::ExerciseSetComplete},
        {"unitCompleteAPI", &LessonLearningController::UnitComplete},
        {"AddProgressTimerAPI", &LessonLearningController::NothingMore},
        {"globalFireServiceAPI", &LessonLearningController::GlobalFire},
        {"getReviewHaveOrNot", &LessonLearningController::ReviewHaveOrNot},
        {"RecordAudioSave_APICall_AfterSubmitBtnClick", &LessonLearningController::RecordAudioSavedToSubmit},
        {"RecordAudioSave_APICall_AfterShareBtnClick", &LessonLearningController::RecordAudioSavedToShare},
        {"EmailShareAPI", &LessonLearningController::EmailShared},
        {"ForumShareAPI", &LessonLearningController::ForumShared},
    }};

// The screen is looked up before anything is parsed because the handlers reach it through
// Screen(), which dereferences the pointer without a test.
void LessonLearningController::ReturnResponds(std::string_view jsonString, const std::string& serviceName)
{
    DebugLog::Answer(serviceName, jsonString);
    LessonLearingUI* ui = GetComponent<LessonLearingUI>();
    if (!ui) {
        engine::Log::Error("LessonLearningController: no LessonLearingUI on " + Owner().Name() + " for " + serviceName);
        return;
    }
    // The block spans the handler too, so a JsonError raised while a handler reads its records
    // also ends here, and the screen call that would have followed is not made.
    try {
        Value answer = ServiceResponseEnvelope::Parse(jsonString);
        switch (ServiceResponseEnvelope::Check(answer)) {
        case ServiceResponseEnvelope::Outcome::TokenRejected: ui->InvalidAccessTokenForService(serviceName); return;
        // A failed answer makes no call to the screen and leaves its records as they were.
        case ServiceResponseEnvelope::Outcome::Failed: return;
        case ServiceResponseEnvelope::Outcome::Passed: Routes.Dispatch(*this, serviceName, answer); return;
        }
    } catch (const engine::JsonError& error) {
        engine::Log::Debug("LessonLearningController: " + serviceName + " answer dropped: " + error.what());
    }
}

LessonLearingUI& LessonLearningController::Screen() const { return *GetComponent<LessonLearingUI>(); }

// The steps must be in unitResultList before UnitDetailsListing walks them. Results that are not
// an array end here, so neither screen call is made and the streak check does not start.
void LessonLearningController::UnitDetails(Value& answer)
{
    Value& results = Results(answer);
    if (!results.is_array())
        return;
    LessonLearingUI& ui = Screen();
    LessonAnswerReader::AppendUnitSteps(results, ui.unitResultList);
    ui.UnitDetailsListing(0);
    ui.GetGlobalFireServiceCall("nextuse");
}

// The record and both asset lists are filled before the callback, which tells the screen they are
// ready. An exercise answer fills the same two lists, so their content belongs to whichever answer
// came last.
void LessonLearningController::LessonDetails(Value& answer)
{
    Value& results = Results(answer);
    LessonLearingUI& ui = Screen();
    ui.currentLessonDetailsObject = LessonAnswerReader::Lesson(results);
    LessonAnswerReader::AssetLists(results, ui.imageAssetUrlList, ui.audioAssetUrlList);
    ui.CallBack_LessonExerciseDetailsAPICall("lesson");
}

// Leaves currentLessonDetailsObject untouched; the "exercise" argument tells the screen which of
// the two records has just been replaced.
void LessonLearningController::ExerciseDetails(Value& answer)
{
    Value& results = Results(answer);
    LessonLearingUI& ui = Screen();
    ui.currentExerciseDetailsObject = LessonAnswerReader::Exercise(results);
    LessonAnswerReader::AssetLists(results, ui.imageAssetUrlList, ui.audioAssetUrlList);
    ui.CallBack_LessonExerciseDetailsAPICall("exercise");
}

// Handles the lesson frame and time reports. Their answers still pass the envelope check first, so
// a rejected token is reported to the screen for them too.
void LessonLearningController::NothingMore(Value&) {}

void LessonLearningController::LessonComplete(Value& answer)
{
    Screen().LessonComplete_Updated_Successfully(LessonAnswerReader::LessonScore(OptionalResults(answer)));
}

// The scores become neighbouring float arguments, so their order must stay as the screen declares
// it: a swap of reading and writing would compile unnoticed.
void LessonLearningController::ExerciseFrameComplete(Value& answer)
{
    const LessonAnswerReader::ExerciseVerdict v = LessonAnswerReader::Verdict(OptionalResults(answer));
    Screen().ExerciseComplete_Updated_Successfully(v.readingScore, v.writingScore, v.speakingScore, v.listeningScore, v.bonus, v.answerType);
}

void LessonLearningController::ExerciseSetComplete(Value& answer)
{
    const LessonAnswerReader::SetTotals t = LessonAnswerReader::ExerciseSetTotals(OptionalResults(answer));
    Screen().ExerciseSetComplete_Updated_Successfully(
        t.total_readingScore, t.total_writingScore, t.total_speakingScore, t.total_listeningScore, t.bonus, t.is_exerciseSetComplete);
}

void LessonLearningController::UnitComplete(Value& answer)
{
    const LessonAnswerReader::UnitScore s = LessonAnswerReader::UnitComplete(OptionalResults(answer));
    Screen().CallBack_UnitCompleteAPI(s.totalScore, s.unitName, s.unitCompleteMessage, s.unitReviewPercentage, s.isReviewBtnBig);
}

// The body is not read: passing the envelope check is enough to tell the screen that the request
// is done.
void LessonLearningController::GlobalFire(Value&) { Screen().CallBack_GlobalFireService_Complete(); }

void LessonLearningController::ReviewHaveOrNot(Value& answer)
{
    // Without reviews waiting the fire days count as 0; an unreadable count draws nothing.
    if (const std::optional<ReviewAvailability> availability = ReviewAvailability::Read(Results(answer)))
        Screen().CallBack_ReviewHaveOrNotService_Complete(availability->fire_days);
}

// Differs from the share handler in the last argument alone, where false tells the screen that the
// upload is not for sharing.
void LessonLearningController::RecordAudioSavedToSubmit(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(Results(answer));
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, false);
}

void LessonLearningController::RecordAudioSavedToShare(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(Results(answer));
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, true);
}

void LessonLearningController::EmailShared(Value& answer) { Screen().CallBack_EmailShare(DataMessage(answer)); }

void LessonLearningController::ForumShared(Value& answer) { Screen().CallBack_ForumShare(DataMessage(answer)); }
