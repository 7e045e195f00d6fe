#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "players/PlayerClient.h"

class ReviewExerciseUI;

// The review screen's client: builds every request of the screen (form POSTs
// sent by the ReviewExerciseModel on the same object), loads card pictures
// and sounds through the UserMediaCache, and turns each answer into the review
// queue's records or calls back to the ReviewExerciseUI on the same object.
// What it shares with the lesson screen's client is PlayerClient's.
class ReviewExerciseController : public PlayerClient {
public:
    ReviewExerciseController()
        : PlayerClient("review")
    {
    }

    // Requests (see PlayerClient for the others).
    void ReviewExerciseDetailsAPICall(const std::string& _serviceName);
    // `_answertype` "right" or "wrong"; `_is_unitReview` 1 adds the unit's path, unit and level.
    void ExerciseFrameComplete_UpdateAPICall(const std::string& _answertype, const std::string& _promtCardId, const std::string& _experiencecard_ids,
        const std::string& _prompt_type, const std::string& _response_type, const std::string& _exercise_type, int _is_unitReview, const std::string& _serviceName);
    void ReviewPointAPICall(const std::string& _serviceName);
    // `_exerciseid` is not sent.
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName) override;

    // The screen's answer handler: the envelope checks (a rejected token only
    // empties ACCESS_TOKEN: the screen renews at its next check), then the
    // tag's records or call back. A bad answer ends its handling silently.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;

    // The tags of the screen's own requests.
    static constexpr const char* ReviewExerciseDetailsTag = "ReviewExerciseDetailsAPI";
    static constexpr const char* ReviewPointTag = "reviewPointAPI";

protected:
    void Send(std::string_view path, engine::WebForm form, const std::string& serviceName) override;
    MediaDownloads* Downloads() const override;

private:
    ReviewExerciseUI& Screen() const;
    void ReviewQueue(Value& answer);
    void ExerciseFrameComplete(Value& answer);
    void ReviewPoints(Value& answer);

    static const AnswerRoutes<ReviewExerciseController, Value&> Routes;
};
