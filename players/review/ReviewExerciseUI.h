#pragma once

#include <string>

#include "exercises/ExerciseContent.h"
#include "players/PlayerUI.h"

// What the review screen's client needs of the review screen: the review
// queue the answer parser fills and the callbacks the answers report to (the
// streak check's and the recording's are PlayerUI's). The
// review player implements it; ReviewExerciseController finds it on its own
// scene object.
class ReviewExerciseUI : public PlayerUI {
public:
    // The review queue in the server's order; the screen empties it before
    // each queue request, the queue answer appends to it.
    RecordList<ExerciseDetailsObject> exerciseObjectList;

    // A queue answer has been read into exerciseObjectList (maybe empty).
    virtual void ReviewExerciseSetup() = 0;
    // The back end's verdict on one answer; with `showModal`, `reviewCount` is
    // the day's count toward the daily review goal.
    virtual void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus,
        bool answerType, bool showModal, int reviewCount)
        = 0;
    virtual void CallBack_ReviewPointAPI_Complete(
        float total_readingScore, float total_writingScore, float total_speakingScore, float total_listeningScore, float bonus)
        = 0;
};
