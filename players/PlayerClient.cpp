/*
 * Builds the form requests both player screens send and turns their answers into calls on the
 * PlayerUI of the same object. A request leaves through the screen's own Send; RequestTask hands
 * the answer text with its tag to ReturnResponds, and the handlers below read the parsed answer
 * and call Screen(). User, path, unit and level are read from the preference store while a form is
 * being built, so a selection must be stored before its request is made. The upload counter is the
 * state that ties an answer to the request it belongs to.
 */
#include "players/PlayerClient.h"

#include "exercises/RecordingExercise.h"

#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/store/PreferenceStore.h"
#include "exercises/RecordingExercise.h"
#include "foundation/ScreenRequest.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/AnswerKeys.h"
#include "players/DailyStreakCheck.h"
#include "players/FormFields.h"
#include "players/LessonAnswerReader.h"
#include "players/MediaDownloads.h"
#include "players/PlayerHost.h"
#include "players/PlayerUI.h"
#include "players/ReviewAvailability.h"

namespace {
engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
} // namespace

std::string PlayerClient::UserId() { return Prefs().GetString(WendroConstants::USERID); }

// The path is stored as a number, unlike the other ids, so it is read with GetInt and written out
// as text: 7 goes into the form as "7".
std::string PlayerClient::PathId() { return std::to_string(Prefs().GetInt(WendroConstants::USER_LEARNING_PATH)); }

std::string PlayerClient::UnitId() { return Prefs().GetString(WendroConstants::SELECTED_UNIT_ID); }

std::string PlayerClient::LevelId() { return Prefs().GetString(WendroConstants::SELECTED_LEVEL_ID); }

std::string PlayerClient::TimestampOffset() { return DailyStreakCheck::TimestampOffset(); }

// Both callbacks hold `model` by reference and look its neighbours up when they run, so the task
// must not outlive the model.
engine::Task PlayerClient::RequestTask(engine::Component& model, engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, std::string serviceName)
{
    // A recording upload holds its number, so that an answer overtaken by a later upload is dropped.
    const bool upload = serviceName == RecordingExercise::SubmitUploadTag || serviceName == RecordingExercise::ShareUploadTag;
    PlayerClient* sender = model.GetComponent<PlayerClient>();
    // Submit and share uploads count on the same counter. The increment comes first, so the first
    // upload is number 1 and 0 stays free to mean "not an upload, or no client to count on".
    const int uploadNumber = upload && sender ? ++sender->m_uploadsSent : 0;
    // A failed transfer brings its alert; an answer whose report failed is
    // not taken, so its question takes the answer again.
    const bool answerReport = serviceName == ExerciseFrameCompleteTag;
    auto failure = [&model, answerReport](const engine::WebRequest& failed) {
        // The host is looked up for a failed answer report alone; after other requests the failure
        // just shows the alert.
        if (PlayerHost* host = answerReport ? model.GetComponent<PlayerHost>() : nullptr)
            host->AnswerNotReported();
        return TransportFailureAlert::WithError(failed.Error());
    };
    // `serviceName` is moved into the answer callback here, so the tag comparisons above have to
    // be finished by now.
    return SendScreenRequest(std::move(request), std::move(loadingPanel), std::move(failure),
        [&model, serviceName = std::move(serviceName), uploadNumber](engine::WebRequest& answer) {
            // Fetched again instead of reusing `sender`: the client may have left the object while
            // the request ran.
            PlayerClient* controller = model.GetComponent<PlayerClient>();
            if (!controller)
                return;
            // With uploads 1 and 2 sent the counter stands at 2: answer 1 differs and is dropped,
            // answer 2 is handed on. Number 0 skips the test, so other requests are not held back
            // by uploads.
            if (uploadNumber != 0 && uploadNumber != controller->m_uploadsSent) {
                engine::Log::Debug(serviceName + ": the answer of upload " + std::to_string(uploadNumber) + " came after upload "
                    + std::to_string(controller->m_uploadsSent) + " was sent; dropped");
                return;
            }
            // The text is moved on with its tag, which is what ReturnResponds picks the handler
            // by.
            controller->ReturnResponds(answer.TakeText(), serviceName);
        });
}

// -- Requests -------------------------------------------------------------------

void PlayerClient::AddProgressTimerAPI(int _spentTime, const std::string& _serviceName)
{
    Send(WendroServiceConstants::ADD_PROGRESS_TIMER_ENDPOINT,
        FormOf({{"path_id", PathId()}, {"level_id", LevelId()}, {"unit_id", UnitId()}, {"user_id", UserId()},
            {"timer_type", std::string(m_timerType)}, {"minute_spent", std::to_string(_spentTime)}, {"timestamp_offset", TimestampOffset()}}),
        _serviceName);
}

void PlayerClient::GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type)
{
    Send(WendroServiceConstants::GET_GLOBAL_FIRE_ENDPOINT, DailyStreakCheck::GlobalFireForm(UserId(), _type), _serviceName);
}

void PlayerClient::GetReviewHaveOrNotAPICall(const std::string& _serviceName)
{
    Send(WendroServiceConstants::GET_REVIEW_HAVE_OR_NOT_ENDPOINT, DailyStreakCheck::ReviewHaveOrNotForm(UserId()), _serviceName);
}

void PlayerClient::EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_EMAIL_SHARE_ENDPOINT, FormOf({{"email_ids", _email_ids}, {"audio_id", _audioId}}), _serviceName);
}

void PlayerClient::ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName)
{
    Send(WendroServiceConstants::RECORDING_AUDIO_FILE_FORUM_SHARE_ENDPOINT,
        FormOf({{"user_id", UserId()}, {"title", _title}, {"content", _forumContent}, {"audio_id", _audioId}, {"unit_id", UnitId()}}), _serviceName);
}

// -- Cache fronts ---------------------------------------------------------------

void PlayerClient::LessonImageSet(engine::Image* _img, std::string_view _imageurl)
{
    // Downloads() is null without a model on the object; the picture then stays as it is.
    if (MediaDownloads* downloads = Downloads())
        downloads->ShowPicture(_img, _imageurl);
}

void PlayerClient::AudioDownloadAndSave(std::string_view soundPath)
{
    if (MediaDownloads* downloads = Downloads())
        downloads->CacheSound(soundPath);
}

bool PlayerClient::HasKey(const Value* data, std::string_view key) { return LessonAnswerReader::HasKey(data, key); }

// -- Answers --------------------------------------------------------------------

bool PlayerClient::HasScreen(const std::string& controllerName, const std::string& serviceName) const
{
    // DispatchAnswer asks this before it parses anything. The check is what allows Screen() to
    // dereference the component without testing it.
    if (GetComponent<PlayerUI>())
        return true;
    engine::Log::Error(controllerName + ": no screen on " + Owner().Name() + " for " + serviceName);
    return false;
}

// Call it from an answer handler, after HasScreen has said yes; without a PlayerUI on the object
// this dereferences null.
PlayerUI& PlayerClient::Screen() const { return *GetComponent<PlayerUI>(); }

// Takes an accepted answer that has no follow-up, so its tag can still have a route.
void PlayerClient::NothingMore(Value&) {}

void PlayerClient::GlobalFire(Value&) { Screen().CallBack_GlobalFireService_Complete(); }

void PlayerClient::ReviewHaveOrNot(Value& answer)
{
    // Without reviews waiting the fire days count as 0; an unreadable count draws nothing.
    if (const std::optional<ReviewAvailability> availability = ReviewAvailability::Read(AnswerKeys::Results(answer)))
        Screen().CallBack_ReviewHaveOrNotService_Complete(availability->fire_days);
}

void PlayerClient::RecordAudioSavedToSubmit(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(AnswerKeys::Results(answer));
    // The flag tells the recording component which button started the upload: false for submit
    // here, true for share below. The two tags have separate handlers for this reason.
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, false);
}

void PlayerClient::RecordAudioSavedToShare(Value& answer)
{
    const LessonAnswerReader::RecordingUpload upload = LessonAnswerReader::Recording(AnswerKeys::Results(answer));
    Screen().CallBack_SaveRecordAudioAPI(upload.recordAudioLink, upload.audioId, true);
}

// The screen gets the answer's message text, not a success flag; the same holds for the forum
// share.
void PlayerClient::EmailShared(Value& answer) { Screen().CallBack_EmailShare(AnswerKeys::DataMessage(answer)); }

void PlayerClient::ForumShared(Value& answer) { Screen().CallBack_ForumShare(AnswerKeys::DataMessage(answer)); }
