/*
 * Stands in for ReviewExerciseUI and keeps a text line for each callback overridden here, built
 * from the callback's name and its arguments in parameter order. The overrides go through the
 * private Add and skip the base class, so a test sees what was delivered without the real screen
 * acting on it.
 */
#pragma once

#include <string>
#include <vector>

#include "players/review/ReviewExerciseUI.h"
#include "tests/players/CallLine.h"

namespace review_test {

// A review screen that writes down every call it gets, one line each
// ("ReviewExerciseSetup", "CallBack_ReviewHaveOrNotService_Complete 4").
class RecordingReviewUI : public ReviewExerciseUI {
public:
    // Nothing here clears it, so it grows for as long as the component lives; a test can wait for
    // its size and then read a line by index.
    std::vector<std::string> calls;

    void ReviewExerciseSetup() override { Add("ReviewExerciseSetup"); }
    void ExerciseComplete_Updated_Successfully(float reading, float writing, float speaking, float listening, float bonus, bool right, bool showModal, int count) override
    {
        Add("ExerciseComplete_Updated_Successfully", reading, writing, speaking, listening, bonus, right, showModal, count);
    }
    void CallBack_GlobalFireService_Complete() override { Add("CallBack_GlobalFireService_Complete"); }
    void CallBack_ReviewHaveOrNotService_Complete(int fireDay) override { Add("CallBack_ReviewHaveOrNotService_Complete", fireDay); }
    void CallBack_ReviewPointAPI_Complete(float reading, float writing, float speaking, float listening, float bonus) override
    {
        Add("CallBack_ReviewPointAPI_Complete", reading, writing, speaking, listening, bonus);
    }
    void CallBack_SaveRecordAudioAPI(const std::string& link, const std::string& id, bool forShare) override
    {
        Add("CallBack_SaveRecordAudioAPI", link, id, forShare);
    }
    void CallBack_EmailShare(const std::string& msg) override { Add("CallBack_EmailShare", msg); }
    void CallBack_ForumShare(const std::string& msg) override { Add("CallBack_ForumShare", msg); }

private:
    template <class... Args>
    void Add(const char* name, const Args&... args)
    {
        calls.push_back(players_test::CallLine(name, args...));
    }
};

} // namespace review_test
