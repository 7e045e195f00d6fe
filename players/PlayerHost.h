#pragma once

#include <string>
#include <string_view>

#include "exercises/ExerciseHost.h"

class PlayerClient;

// The part of the exercise host that the lesson and review players carry
// alike: the operations of the screen's client, handed to it as they come
// (nothing without a client on the object), and the two scene operations on
// the type panels.
class PlayerHost : public ExerciseHost {
public:
    void LessonImageSet(engine::Image* _img, std::string_view _imageurl) override;
    void AudioDownloadAndSave(std::string_view soundPath) override;
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName) override;
    void EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName) override;
    void ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName) override;

    void SetActiveRecursively(engine::SceneObject& go, bool active) override;
    void DeactiveBlock(engine::SceneObject* obj) override;

    // The tag of an answer reported without a token: renewal only (the answer is lost).
    static constexpr const char* ExerciseFrameUpdateTag = "ExerciseFrameUpdateAPICall";

    // The answer to the question on screen was not taken by the back end
    // (not sent without a token, its transfer failed, or its token was
    // refused): the question takes an answer again (ExerciseRows' AnswerNotReported).
    void AnswerNotReported();

protected:
    // The screen's client on the player's object; null without one.
    virtual PlayerClient* ScreenClient() const = 0;
};
