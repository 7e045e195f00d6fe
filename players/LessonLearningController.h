#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "players/LessonAnswerReader.h"

namespace engine {
class Image;
}
class LessonLearingUI;

// The lesson screen's client: builds every request of the screen (PUT forms
// sent by the LessonLearningModel on the same object), loads card pictures and
// sounds through the UserMediaCache, and turns each answer into records,
// scores and calls back to the LessonLearingUI on the same object.
class LessonLearningController : public engine::Component {
public:
    // Requests. Each sends to BASE_URL + its path, with "Authorization" =
    // "Bearer " + ACCESS_TOKEN and the form fields in a fixed order; the
    // caller checks for a token first and passes the service name.
    void UnitDetailsAPICall(const std::string& _serviceName);
    void LessonDetailsAPICall(const std::string& lessonID, const std::string& _serviceName);
    void ExerciseDetailsAPICall(const std::string& exerciseID, const std::string& _serviceName);
    void LessonFrameComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _lessonFrameId, const std::string& _serviceName);
    void LessonComplete_UpdateAPICall(const std::string& _lessonID, const std::string& _serviceName);
    // `_answertype` is "right" or "wrong"; `_experiencecard_ids` the comma-separated card ids.
    void ExerciseFrameComplete_UpdateAPICall(const std::string& _exerciseID, const std::string& _answertype, const std::string& _promtCardId,
        const std::string& _experiencecard_ids, const std::string& _serviceName);
    void ExerciseSetComplete_UpdateAPICall(const std::string& _exerciseIds_separated_by_comma, const std::string& _serviceName);
    void UnitComplete_APICall(const std::string& _serviceName);
    void AddProgressTimerAPI(int _spentTime, const std::string& _serviceName);
    // `_type` is "nextuse" or "achievement".
    void GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type);
    void GetReviewHaveOrNotAPICall(const std::string& _serviceName);
    // `_audioData` is the recording as Base64 text.
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName);
    void EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName);
    void ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName);

    // Shows the picture of `_imageurl` on `_img`: from the cache, else downloaded
    // by the model (and cached). A missing or empty address shows nothing.
    void LessonImageSet(engine::Image* _img, std::string_view _imageurl);
    // Makes sure the sound of `soundPath` is in the cache; nothing reports back.
    void AudioDownloadAndSave(std::string_view soundPath);

    // The key test: `data` is present, is an object and has a member `key`.
    static bool HasKey(const engine::Json::Value* data, std::string_view key) { return LessonAnswerReader::HasKey(data, key); }

    // The screen's answer handler, called by the model for every request that
    // completed: the envelope checks, then the tag's records or scores and the
    // call back. A bad answer ends its handling silently; nothing thrown.
    void ReturnResponds(std::string_view jsonString, const std::string& serviceName);

private:
    // The recurring form values.
    static std::string UserId();
    static std::string PathId();
    static std::string UnitId();
    static std::string LevelId();
    static std::string TimestampOffset();

    void Send(std::string_view path, const engine::WebForm& form, const std::string& serviceName);

    using Value = engine::Json::Value;
    // The screen the answers go to; ReturnResponds has checked it is there.
    LessonLearingUI& Screen() const;
    void UnitDetails(Value& answer);
    void LessonDetails(Value& answer);
    void ExerciseDetails(Value& answer);
    void NothingMore(Value& answer);
    void LessonComplete(Value& answer);
    void ExerciseFrameComplete(Value& answer);
    void ExerciseSetComplete(Value& answer);
    void UnitComplete(Value& answer);
    void GlobalFire(Value& answer);
    void ReviewHaveOrNot(Value& answer);
    void RecordAudioSavedToSubmit(Value& answer);
    void RecordAudioSavedToShare(Value& answer);
    void EmailShared(Value& answer);
    void ForumShared(Value& answer);

    static const AnswerRoutes<LessonLearningController, Value&> Routes;
};
