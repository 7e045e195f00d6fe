#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

namespace engine {
class Image;
}
class ReviewExerciseUI;

// The review screen's client: builds every request of the screen (form POSTs
// sent by the ReviewExerciseModel on the same object), loads card pictures
// and sounds through the UserMediaCache, and turns each answer into the review
// queue's records or calls back to the ReviewExerciseUI on the same object.
class ReviewExerciseController : public Controller {
public:
    // Requests. Each sends to BASE_URL + its path, with "Authorization" =
    // "Bearer " + ACCESS_TOKEN and the form fields in a fixed order; the
    // caller passes the service name.
    void ReviewExerciseDetailsAPICall(const std::string& _serviceName);
    // `_answertype` "right" or "wrong"; `_is_unitReview` 1 adds the unit's path, unit and level.
    void ExerciseFrameComplete_UpdateAPICall(const std::string& _answertype, const std::string& _promtCardId, const std::string& _experiencecard_ids,
        const std::string& _prompt_type, const std::string& _response_type, const std::string& _exercise_type, int _is_unitReview, const std::string& _serviceName);
    void AddProgressTimerAPI(int _spentTime, const std::string& _serviceName);
    // `_type` is "nextuse" or "achievement".
    void GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type);
    void GetReviewHaveOrNotAPICall(const std::string& _serviceName);
    void ReviewPointAPICall(const std::string& _serviceName);
    // `_audioData` is the recording as Base64 text; `_exerciseid` is not sent.
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName);
    void EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName);
    void ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName);

    // Shows the picture of `_imageurl` on `_img`: from the cache, else
    // downloaded by the model (and cached). An empty address shows nothing.
    void LessonImageSet(engine::Image* _img, std::string_view _imageurl);
    // Makes sure the sound of `soundPath` is in the cache; returns at once, nothing reports back.
    void AudioDownloadAndSave(std::string_view soundPath);

    // The key test: `data` is present, is an object and has a member `key`.
    static bool HasKey(const engine::Json::Value* data, std::string_view key);

    // The screen's answer handler: the envelope checks (a rejected token only
    // empties ACCESS_TOKEN: the screen renews at its next check), then the
    // tag's records or call back. A bad answer ends its handling silently.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;

    // The tags of the screen's requests.
    static constexpr const char* REVIEW_EXERCISE_DETAILS = "ReviewExerciseDetailsAPI";
    static constexpr const char* EXERCISE_FRAME_COMPLETE = "ExerciseFrameCompleteUpdateAPICall";
    static constexpr const char* ADD_PROGRESS_TIMER = "AddProgressTimerAPI";
    static constexpr const char* REVIEW_POINT = "reviewPointAPI";
    static constexpr const char* RECORD_AUDIO_SUBMIT = "RecordAudioSave_APICall_AfterSubmitBtnClick";
    static constexpr const char* RECORD_AUDIO_SHARE = "RecordAudioSave_APICall_AfterShareBtnClick";
    static constexpr const char* EMAIL_SHARE = "EmailShareAPI";
    static constexpr const char* FORUM_SHARE = "ForumShareAPI";

private:
    void Send(std::string_view path, engine::WebForm form, const std::string& serviceName);

    using Value = engine::Json::Value;
    ReviewExerciseUI& Screen() const;
    void ReviewQueue(Value& answer);
    void ExerciseFrameComplete(Value& answer);
    void NothingMore(Value& answer);
    void GlobalFire(Value& answer);
    void ReviewHaveOrNot(Value& answer);
    void ReviewPoints(Value& answer);
    void RecordAudioSavedToSubmit(Value& answer);
    void RecordAudioSavedToShare(Value& answer);
    void EmailShared(Value& answer);
    void ForumShared(Value& answer);

    static const AnswerRoutes<ReviewExerciseController, Value&> Routes;
};
