/*
 * Turns the lesson screen's actions into form requests and their answers into records and
 * callbacks on the screen. A request method fills a form with ids and passes it to Send, which
 * adds the authorization and hands it to the model on the same object. The service name travels
 * with the request and comes back to ReturnResponds, where Routes uses it to choose the handler.
 * Handlers that store records do so before they call the screen, because the callback is the
 * signal that the data is in place.
 */
#include "players/lesson/LessonLearningController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "exercises/RecordingExercise.h"
#include "exercises/RecordingShare.h"
#include "foundation/WendroServiceConstants.h"
#include "players/AnswerKeys.h"
#include "players/DailyStreakCheck.h"
#include "players/FormFields.h"
#include "players/lesson/LessonLearingUI.h"
#include "players/lesson/LessonLearningModel.h"

namespace {

using AnswerKeys::OptionalResults;
using AnswerKeys::Results;

// The two activity reports write what they send to the debug log, one field a line.
void LogFields(const engine::WebForm& form)
{
    // Leaves before any string is joined, so the reports cost no formatting while debug logging is
    // off.
    if (!engine::Log::DebugEnabled())
        return;
    for (const engine::WebForm::Field& field : form.Fields())
        engine::Log::Debug(field.name + ": " + field.value);
}

} // namespace

void LessonLearningController::Send(std::string_view path, engine::WebForm form, const std::string& serviceName)
{
    // The model is looked up for each request and no pointer to it is kept. Without one the
    // request is logged and dropped, and no answer will follow for that service name.
    LessonLearningModel* model = GetComponent<LessonLearningModel>();
    if (!model) {
        engine::Log::Error("LessonLearningController: no LessonLearningModel on " + Owner().Name() + " to send " + serviceName);
        return;
    }
    // The bearer value is read here, at sending, so a request repeated after a token renewal
    // carries the token held at that moment rather than the one of the first try.
    LessonLearningModel::Header header {{AuthorizationHeader, BearerValue()}};
    model->SendRequest(Endpoint(path), form.Encode(), std::move(header), serviceName);
}

MediaDownloads* LessonLearningController::Downloads() const
{
    LessonLearningModel* model = GetComponent<LessonLearningModel>();
    // Null when the object has no model, so callers must test it. Otherwise it points at a member
    // of the model, which keeps ownership, and it must not be held longer than the model lives.
    return model ? &model->Downloads() : nullptr;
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

void LessonLearningController::LessonFrameComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _lessonFrameId, const std::string& _serviceName)
{
    // Kept in a local, unlike most of the other forms, because it is logged before it is sent. The
    // exercise frame report uses the same endpoint, and activity_type tells the two apart.
    engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "lesson"}, {"path_id", PathId()}, {"lesson_id", _lessonID},
        {"unit_id", UnitId()}, {"level_id", LevelId()}, {"lessonframe_id", _lessonFrameId}});
    // Must come before Send, which takes the form by move and leaves nothing dependable here to
    // log.
    LogFields(form);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, std::move(form), _serviceName);
}

void LessonLearningController::LessonComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _serviceName)
{
    // The lesson's score and the exercise set's score come from this one endpoint. "lesson" with a
    // lesson_id asks for the first, "exercise" with an exercise_id for the second.
    Send(WendroServiceConstants::GET_SCORE_PER_SET_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"activity_type", "lesson"}, {"path_id", PathId()}, {"lesson_id", _lessonID}, {"unit_id", UnitId()}, {"level_id", LevelId()}}),
        _serviceName);
}

void LessonLearningController::ExerciseFrameComplete_UpdateAPICall(const std::string& _exerciseID, const std::string& _answertype,
    const std::string& _promtCardId, const std::string& _experiencecard_ids, const std::string& _serviceName)
{
    // One report covers one answered prompt: card_id names the prompt card, while
    // experiencecard_ids may hold several ids in a single field.
    engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "exercise"}, {"path_id", PathId()}, {"exercise_id", _exerciseID},
        {"unit_id", UnitId()}, {"level_id", LevelId()}, {"card_id", _promtCardId}, {"answar_type", _answertype}, {"experiencecard_ids", _experiencecard_ids}});
    LogFields(form);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, std::move(form), _serviceName);
}

void LessonLearningController::ExerciseSetComplete_UpdateAPICall(const std::string& _exerciseIds_separated_by_comma, const std::string& _serviceName)
{
    // The whole set goes out as one request: exercise_id holds the joined list, such as "4,7,9"
    // for three exercises, where the frame report puts a single id under the same key.
    Send(WendroServiceConstants::GET_SCORE_PER_SET_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"activity_type", "exercise"}, {"path_id", PathId()}, {"exercise_id", _exerciseIds_separated_by_comma},
            {"unit_id", UnitId()}, {"level_id", LevelId()}}),
        _serviceName);
}

void LessonLearningController::UnitComplete_APICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_UNIT_COMPLETE_SCORE_ENDPOINT, FormOf({{"unit_id", UnitId()}, {"level_id", LevelId()}, {"user_id", UserId()}}), _serviceName);
}

void LessonLearningController::RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName)
{
    // The recording travels as text in an ordinary form field and is encoded with the rest, so the
    // request body grows with its length. The caller's service name decides whether the answer
    // leads on to submitting or to sharing.
    Send(WendroServiceConstants::SAVE_RECORDING_AUDIO_FILE_ENDPOINT,
        FormOf({{"audio", _audioData}, {"user_id", UserId()}, {"exercise_id", _exerciseid}, {"is_app", "1"}, {"type", "exercise"}}), _serviceName);
}

// Ties each service name to the handler of its answer; a new request needs a row here as well as
// its tag. For example, an answer tagged "lessonCompleteUpdateAPI" goes to LessonComplete, which
// reports the score to the screen. Rows may name handlers inherited from the base class, as
// NothingMore and GlobalFire are.
const AnswerRoutes<LessonLearningController, engine::Json::Value&> LessonLearningController::Routes {"LessonLearningController",
    {
        {UnitDetailsTag, &LessonLearningController::UnitDetails},
        {LessonDetailsTag, &LessonLearningController::LessonDetails},
        {ExerciseDetailsTag, &LessonLearningController::ExerciseDetails},
        {LessonFrameCompleteTag, &LessonLearningController::NothingMore},
        {LessonCompleteTag, &LessonLearningController::LessonComplete},
        {ExerciseFrameCompleteTag, &LessonLearningController::ExerciseFrameComplete},
        {ExerciseSetCompleteTag, &LessonLearningController::ExerciseSetComplete},
        {UnitCompleteTag, &LessonLearningController::UnitComplete},
        {AddProgressTimerTag, &LessonLearningController::NothingMore},
        {DailyStreakCheck::GlobalFireTag, &LessonLearningController::GlobalFire},
        {DailyStreakCheck::ReviewHaveOrNotTag, &LessonLearningController::ReviewHaveOrNot},
        {RecordingExercise::SubmitUploadTag, &LessonLearningController::RecordAudioSavedToSubmit},
        {RecordingExercise::ShareUploadTag, &LessonLearningController::RecordAudioSavedToShare},
        {RecordingShare::EmailShareTag, &LessonLearningController::EmailShared},
        {RecordingShare::ForumShareTag, &LessonLearningController::ForumShared},
    }};

void LessonLearningController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    // A rejected token goes to the screen, which renews it and repeats the tag's request.
    DispatchAnswer(Routes, jsonString, serviceName, [this](const std::string& tag) { Screen().InvalidAccessTokenForService(tag); });
}

// Needs a LessonLearingUI on the same object, since the lookup's result is dereferenced as it is.
// Call it only while an answer is being handled.
LessonLearingUI& LessonLearningController::Screen() const { return *GetComponent<LessonLearingUI>(); }

void LessonLearningController::UnitDetails(Value& answer)
{
    Value& results = Results(answer);
    // Anything but an array ends here: no step is added, the walk does not start and no streak
    // check is sent. An empty array passes and still starts both.
    if (!results.is_array())
        return;
    LessonLearingUI& ui = Screen();
    // The steps must be in the list before UnitDetailsListing walks it from index 0.
    LessonAnswerReader::AppendUnitSteps(results, ui.unitResultList);
    ui.UnitDetailsListing(0);
    ui.GetGlobalFireServiceCall(std::string(DailyStreakCheck::NextUse));
}

void LessonLearningController::LessonDetails(Value& answer)
{
    Value& results = Results(answer);
    LessonLearingUI& ui = Screen();
    // Only the lesson record is replaced, and an earlier exercise record stays set. The "lesson"
    // argument of the callback, not a null test, therefore tells the screen which of the two has
    // just arrived.
    ui.currentLessonDetailsObject = LessonAnswerReader::Lesson(results);
    LessonAnswerReader::AssetLists(results, ui.imageAssetUrlList, ui.audioAssetUrlList);
    ui.CallBack_LessonExerciseDetailsAPICall("lesson");
}

void LessonLearningController::ExerciseDetails(Value& answer)
{
    Value& results = Results(answer);
    LessonLearingUI& ui = Screen();
    ui.currentExerciseDetailsObject = LessonAnswerReader::Exercise(results);
    // Lessons and exercises fill the same two lists, so these hold the assets of whichever answer
    // came last.
    LessonAnswerReader::AssetLists(results, ui.imageAssetUrlList, ui.audioAssetUrlList);
    ui.CallBack_LessonExerciseDetailsAPICall("exercise");
}

void LessonLearningController::LessonComplete(Value& answer)
{
    Screen().LessonComplete_Updated_Successfully(LessonAnswerReader::LessonScore(OptionalResults(answer)));
}

void LessonLearningController::ExerciseFrameComplete(Value& answer)
{
    const LessonAnswerReader::ExerciseVerdict v = LessonAnswerReader::Verdict(OptionalResults(answer));
    // Five floats in a row: the compiler cannot notice a swap, so keep the order reading, writing,
    // speaking, listening, bonus.
    Screen().ExerciseComplete_Updated_Successfully(v.readingScore, v.writingScore, v.speakingScore, v.listeningScore, v.bonus, v.answerType);
}

void LessonLearningController::ExerciseSetComplete(Value& answer)
{
    const LessonAnswerReader::SetTotals t = LessonAnswerReader::ExerciseSetTotals(OptionalResults(answer));
    // The totals follow the same order as a single answer's scores, with the set's completion flag
    // last.
    Screen().ExerciseSetComplete_Updated_Successfully(
        t.total_readingScore, t.total_writingScore, t.total_speakingScore, t.total_listeningScore, t.bonus, t.is_exerciseSetComplete);
}

void LessonLearningController::UnitComplete(Value& answer)
{
    const LessonAnswerReader::UnitScore s = LessonAnswerReader::UnitComplete(OptionalResults(answer));
    // The total score and the review percentage are both int, first and fourth here; exchanging
    // them would compile and show wrong numbers.
    Screen().CallBack_UnitCompleteAPI(s.totalScore, s.unitName, s.unitCompleteMessage, s.unitReviewPercentage, s.isReviewBtnBig);
}
