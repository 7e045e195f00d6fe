/*
 * Turns the review screen's actions into form posts and the answers into calls on the screen. A
 * request method fills a form and passes it to Send together with a service name. That name comes
 * back with the answer to ReturnResponds, where Routes picks the handler by it. The handlers
 * defined here have ReviewQueueReader read the results and then call the ReviewExerciseUI, so the
 * service name is what ties an answer to its request.
 */
#include "players/review/ReviewExerciseController.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "exercises/RecordingExercise.h"
#include "exercises/RecordingShare.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/AnswerKeys.h"
#include "players/DailyStreakCheck.h"
#include "players/FormFields.h"
#include "players/PlayerHost.h"
#include "players/review/ReviewExerciseModel.h"
#include "players/review/ReviewExerciseUI.h"
#include "players/review/ReviewQueueReader.h"

namespace {

using AnswerKeys::OptionalResults;
using AnswerKeys::Results;

// Read from the store at each call, so a change of the stored flag counts from the next request
// on. Any value but 1 means a general review.
bool IsUnitReview() { return engine::PreferenceStore::Shared().GetInt(WendroConstants::IS_UNIT_REVEW_EXERCISE) == 1; }

} // namespace

void ReviewExerciseController::Send(std::string_view path, engine::WebForm form, const std::string& serviceName)
{
    PostWithToken<ReviewExerciseModel>(path, std::move(form), serviceName);
}

// The model is looked up at each call, and the result is null while the object has none.
MediaDownloads* ReviewExerciseController::Downloads() const
{
    ReviewExerciseModel* model = GetComponent<ReviewExerciseModel>();
    return model ? &model->Downloads() : nullptr;
}

void ReviewExerciseController::ReviewExerciseDetailsAPICall(const std::string& _serviceName)
{
    // The stored unit goes with a general review too.
    Send(WendroServiceConstants::GET_REVIEW_EXERCISES_ENDPOINT, FormOf({{"user_id", UserId()}, {"unit_id", UnitId()}}), _serviceName);
}

void ReviewExerciseController::ExerciseFrameComplete_UpdateAPICall(const std::string& _answertype, const std::string& _promtCardId,
    const std::string& _experiencecard_ids, const std::string& _prompt_type, const std::string& _response_type, const std::string& _exercise_type,
    int _is_unitReview, const std::string& _serviceName)
{
    engine::WebForm form = FormOf({{"user_id", UserId()}, {"activity_type", "review"}});
    // Here the caller says whether this is a unit review; ReviewPointAPICall goes by the stored
    // flag instead.
    if (_is_unitReview == 1) {
        form.AddField("path_id", PathId());
        form.AddField("unit_id", UnitId());
        form.AddField("level_id", LevelId());
    }
    // The keys go out exactly as written, so renaming one, "answar_type" included, changes the
    // request.
    form.AddField("card_id", _promtCardId);
    form.AddField("answar_type", _answertype);
    form.AddField("experiencecard_ids", _experiencecard_ids);
    form.AddField("prompt_type", _prompt_type);
    form.AddField("response_type", _response_type);
    form.AddField("exercise_type", _exercise_type);
    Send(WendroServiceConstants::ADD_USER_ACTIVITY_ENDPOINT, std::move(form), _serviceName);
}

void ReviewExerciseController::ReviewPointAPICall(const std::string& _serviceName)
{
    engine::WebForm form = FormOf({{"user_id", UserId()}});
    // Unlike the request for the queue, this one names the unit only in a unit review, so the
    // presence of "unit_id" sets the two kinds of score request apart.
    if (IsUnitReview())
        form.AddField("unit_id", UnitId());
    Send(WendroServiceConstants::GET_REVIEW_SCORE_BY_USERID_ENDPOINT, std::move(form), _serviceName);
}

// The form is the same whether the recording is to be submitted or shared. Only the service name
// differs, and through Routes it leads to RecordAudioSavedToSubmit or RecordAudioSavedToShare. The
// unnamed parameter keeps the signature of the override.
void ReviewExerciseController::RecordAudio_APICall(const std::string& _audioData, const std::string&, const std::string& _serviceName)
{
    Send(WendroServiceConstants::SAVE_RECORDING_AUDIO_FILE_ENDPOINT,
        FormOf({{"audio", _audioData}, {"user_id", UserId()}, {"is_app", "1"}, {"type", "review"}}), _serviceName);
}

// Pairs each service name with the method that takes its answer. Several of these methods and tags
// are inherited, not declared in this class. A new kind of request needs an entry here for its
// answer to reach a method of its own.
const AnswerRoutes<ReviewExerciseController, engine::Json::Value&> ReviewExerciseController::Routes {"ReviewExerciseController",
    {
        {ReviewExerciseDetailsTag, &ReviewExerciseController::ReviewQueue},
        {ExerciseFrameCompleteTag, &ReviewExerciseController::ExerciseFrameComplete},
        {DailyStreakCheck::GlobalFireTag, &ReviewExerciseController::GlobalFire},
        {DailyStreakCheck::ReviewHaveOrNotTag, &ReviewExerciseController::ReviewHaveOrNot},
        {ReviewPointTag, &ReviewExerciseController::ReviewPoints},
        {RecordingExercise::SubmitUploadTag, &ReviewExerciseController::RecordAudioSavedToSubmit},
        {RecordingExercise::ShareUploadTag, &ReviewExerciseController::RecordAudioSavedToShare},
        {RecordingShare::EmailShareTag, &ReviewExerciseController::EmailShared},
        {RecordingShare::ForumShareTag, &ReviewExerciseController::ForumShared},
        {AddProgressTimerTag, &ReviewExerciseController::NothingMore},
    }};

void ReviewExerciseController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    // A rejected token has emptied ACCESS_TOKEN; the screen renews at its next
    // check. A refused answer is not repeated: the question takes it again.
    DispatchAnswer(Routes, jsonString, serviceName, [this](const std::string& tag) {
        // The host is looked up only for the report of an answered question; for any other tag the
        // pointer stays null and nothing further happens here.
        if (PlayerHost* host = tag == ExerciseFrameCompleteTag ? GetComponent<PlayerHost>() : nullptr)
            host->AnswerNotReported();
    });
}

// The component is dereferenced without a check, so a ReviewExerciseUI has to be on the object
// before the first answer is handled.
ReviewExerciseUI& ReviewExerciseController::Screen() const { return *GetComponent<ReviewExerciseUI>(); }

void ReviewExerciseController::ReviewQueue(Value& answer)
{
    Value& results = Results(answer);
    // Without an array the screen's list stays as it was and the setup does not run. An empty
    // array does run it.
    if (!results.is_array())
        return;
    ReviewExerciseUI& ui = Screen();
    // Entries are added behind those already in the list, which is not cleared here. This has to
    // come before the setup call, so that the setup finds them.
    ReviewQueueReader::AppendEntries(results, ui.exerciseObjectList);
    ui.ReviewExerciseSetup();
}

void ReviewExerciseController::ExerciseFrameComplete(Value& answer)
{
    const ReviewQueueReader::Verdict v = ReviewQueueReader::ReviewVerdict(OptionalResults(answer));
    // The values go by position: the four scores must stay in the order reading, writing,
    // speaking, listening.
    Screen().ExerciseComplete_Updated_Successfully(
        v.readingScore, v.writingScore, v.speakingScore, v.listeningScore, v.bonus, v.answerType, v.showModal, v.reviewCount);
}

// Hands the screen the total scores, in the same order of skills as for a single verdict, with the
// bonus last.
void ReviewExerciseController::ReviewPoints(Value& answer)
{
    const ReviewQueueReader::Points p = ReviewQueueReader::ReviewPoints(OptionalResults(answer));
    Screen().CallBack_ReviewPointAPI_Complete(p.total_readingScore, p.total_writingScore, p.total_speakingScore, p.total_listeningScore, p.bonus);
}
