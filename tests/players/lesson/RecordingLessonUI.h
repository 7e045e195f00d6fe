/*
 * Turns the overridden LessonLearingUI callbacks into text lines, so a test can compare what
 * reached the screen, and in which order, as plain strings. The overrides hand their name and
 * arguments to the private Add, which formats them with players_test::CallLine and appends the
 * result to the public list. None of them calls its base version, so the lesson screen's own
 * answer to these callbacks does not run.
 */
#pragma once

#include <string>
#include <vector>

#include "players/lesson/LessonLearingUI.h"
#include "tests/players/CallLine.h"

namespace lesson_test {

// A lesson screen that writes down every call it gets, one line each
// ("UnitDetailsListing 0", "LessonComplete_Updated_Successfully 12.5").
class RecordingLessonUI : public LessonLearingUI {
public:
    // In order of arrival. Nothing in this class empties it, so indexes and counts run from
    // construction unless the test clears it.
    std::vector<std::string> calls;

    void InvalidAccessTokenForService(const std::string& serviceName) override { Add("InvalidAccessTokenForService", serviceName); }
    void UnitDetailsListing(int index) override { Add("UnitDetailsListing", index); }
    void GetGlobalFireServiceCall(const std::string& type) override { Add("GetGlobalFireServiceCall", type); }
    void CallBack_LessonExerciseDetailsAPICall(const std::string& type) override { Add("CallBack_LessonExerciseDetailsAPICall", type); }
    void CallBack_AssetDownload() override { Add("CallBack_AssetDownload"); }
    void LessonComplete_Updated_Successfully(float lessonScore) override { Add("LessonComplete_Updated_Successfully", lessonScore); }
    void ExerciseComplete_Updated_Successfully(float reading, float writing, float speaking, float listening, float bonus, bool right) override
    {
        Add("ExerciseComplete_Updated_Successfully", reading, writing, speaking, listening, bonus, right);
    }
    void ExerciseSetComplete_Updated_Successfully(float reading, float writing, float speaking, float listening, float bonus, bool complete) override
    {
        Add("ExerciseSetComplete_Updated_Successfully", reading, writing, speaking, listening, bonus, complete);
    }
    void CallBack_UnitCompleteAPI(int total, const std::string& name, const std::string& message, int percentage, bool big) override
    {
        Add("CallBack_UnitCompleteAPI", total, name, message, percentage, big);
    }
    void CallBack_GlobalFireService_Complete() override { Add("CallBack_GlobalFireService_Complete"); }
    void CallBack_ReviewHaveOrNotService_Complete(int fireDay) override { Add("CallBack_ReviewHaveOrNotService_Complete", fireDay); }
    void CallBack_SaveRecordAudioAPI(const std::string& link, const std::string& id, bool forShare) override
    {
        Add("CallBack_SaveRecordAudioAPI", link, id, forShare);
    }
    void CallBack_EmailShare(const std::string& msg) override { Add("CallBack_EmailShare", msg); }
    void CallBack_ForumShare(const std::string& msg) override { Add("CallBack_ForumShare", msg); }

    // The calls whose line starts with `name`.
    int Count(const std::string& name) const
    {
        int n = 0;
        // A true comparison adds 1. The exact match catches calls without arguments, and the space
        // after the name keeps a longer name out: "UnitDetails" does not count "UnitDetailsListing
        // 0".
        for (const std::string& call : calls)
            n += call == name || call.starts_with(name + " ");
        return n;
    }

private:
    // The text is finished before the callback returns, so the arguments taken by reference need
    // not outlive the call.
    template <class... Args>
    void Add(const char* name, const Args&... args)
    {
        calls.push_back(players_test::CallLine(name, args...));
    }
};

} // namespace lesson_test
