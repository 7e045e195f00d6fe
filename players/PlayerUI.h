#pragma once

#include <string>

#include "engine/core/Component.h"

class PlayerClient;

// What both player screens give their clients beside their own callbacks: the
// answers of the streak check and of the recording's requests. The lesson
// screen (LessonLearingUI) and the review screen (ReviewExerciseUI) derive
// from it; PlayerClient finds it on its own scene object.
class PlayerUI : public engine::Component {
public:
    // Step 1 of the streak check was accepted.
    virtual void CallBack_GlobalFireService_Complete() = 0;
    // Step 2 was accepted: the fire days (0 without reviews waiting).
    virtual void CallBack_ReviewHaveOrNotService_Complete(int _fireDay) = 0;

    // The recording's answers, handed on to the recording components on the
    // same object (RecordingExercise, RecordingShare); nothing without them.
    virtual void CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare);
    virtual void CallBack_EmailShare(const std::string& msg);
    virtual void CallBack_ForumShare(const std::string& msg);

protected:
    // The requests both screens send alike, through the PlayerClient on the
    // same object (nothing, logged, without one): the streak check's two
    // steps and the report of a minute spent.
    void SendGlobalFire(const std::string& type);
    void SendReviewHaveOrNot();
    void SendSpentMinute();

private:
    PlayerClient* Client() const;
};
