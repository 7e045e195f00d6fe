#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "players/LessonAnswerReader.h"
#include "players/PlayerClient.h"

class LessonLearingUI;

// The lesson screen's client: builds every request of the screen (PUT forms
// sent by the LessonLearningModel on the same object), loads card pictures and
// sounds through the UserMediaCache, and turns each answer into records,
// scores and calls back to the LessonLearingUI on the same object. What it
// shares with the review screen's client is PlayerClient's.
class LessonLearningController : public PlayerClient {
public:
    LessonLearningController()
        : PlayerClient("path")
    {
    }

    // Requests (see PlayerClient for the others); the caller checks for a
    // token first and passes the service name.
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
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName) override;

    // The tags of the screen's own requests, with which they are sent and
    // their answers routed (the shared ones are PlayerClient's, the streak
    // check's DailyStreakCheck's, the recording's its components').
    static constexpr const char* UnitDetailsTag = "UnitDeatilsAPI";
    static constexpr const char* LessonDetailsTag = "LessonDetailsAPI";
    static constexpr const char* ExerciseDetailsTag = "ExerciseDetailsAPI";
    static constexpr const char* LessonFrameCompleteTag = "lessonFrameCompleteUpdateAPI";
    static constexpr const char* LessonCompleteTag = "lessonCompleteUpdateAPI";
    static constexpr const char* ExerciseSetCompleteTag = "ExerciseSetCompleteUpdateAPICall";
    static constexpr const char* UnitCompleteTag = "unitCompleteAPI";

    // The screen's answer handler, called by the model for every request that
    // completed: the envelope checks (a rejected token goes to the screen's
    // InvalidAccessTokenForService), then the tag's records or scores and the
    // call back. A bad answer ends its handling silently; nothing thrown.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;

protected:
    void Send(std::string_view path, engine::WebForm form, const std::string& serviceName) override;
    MediaDownloads* Downloads() const override;

private:
    // The screen the answers go to; ReturnResponds has checked it is there.
    LessonLearingUI& Screen() const;
    void UnitDetails(Value& answer);
    void LessonDetails(Value& answer);
    void ExerciseDetails(Value& answer);
    void LessonComplete(Value& answer);
    void ExerciseFrameComplete(Value& answer);
    void ExerciseSetComplete(Value& answer);
    void UnitComplete(Value& answer);

    static const AnswerRoutes<LessonLearningController, Value&> Routes;
};
