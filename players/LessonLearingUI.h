#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "players/LessonContentModel.h"

// What the lesson screen's client needs of the lesson screen: the holders the
// answer parser fills and the callbacks it and the downloads report to. The
// lesson player implements it; LessonLearningController and
// LessonLearningModel find it on their own scene object.
class LessonLearingUI : public engine::Component {
public:
    // The unit's steps in the server's order; appended by each unit answer, never cleared.
    RecordList<UnitResultObj> unitResultList;
    // The lesson or exercise on screen, replaced by each lesson or exercise answer.
    std::shared_ptr<const LessonDetailsObject> currentLessonDetailsObject;
    std::shared_ptr<const ExerciseDetailsObject> currentExerciseDetailsObject;
    // The addresses under "assets" of the last lesson or exercise answer.
    std::vector<std::string> imageAssetUrlList;
    std::vector<std::string> audioAssetUrlList;

    // A request's answer carried a rejected token (ACCESS_TOKEN is already empty).
    virtual void InvalidAccessTokenForService(const std::string& serviceName) = 0;
    // The unit's steps have arrived: walk them from `index`.
    virtual void UnitDetailsListing(int index) = 0;
    // The daily streak check's first request, with "nextuse" or "achievement".
    virtual void GetGlobalFireServiceCall(const std::string& type) = 0;
    // A lesson ("lesson") or exercise ("exercise") is stored with its asset lists.
    virtual void CallBack_LessonExerciseDetailsAPICall(const std::string& type) = 0;
    // One AssetDownload has ended: the file is cached, or the download failed.
    virtual void CallBack_AssetDownload() = 0;
    virtual void LessonComplete_Updated_Successfully(float lessonScore) = 0;
    // The back end's verdict on one answer; `answerType` is true for a right answer.
    virtual void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType)
        = 0;
    virtual void ExerciseSetComplete_Updated_Successfully(float total_readingScore, float total_writingScore, float total_speakingScore,
        float total_listeningScore, float bonus, bool is_exerciseSetComplete)
        = 0;
    virtual void CallBack_UnitCompleteAPI(int totalScore, const std::string& unitName, const std::string& unitCompleteMessage, int unitReviewPercentage, bool isReviewBtnBig)
        = 0;
    virtual void CallBack_GlobalFireService_Complete() = 0;
    virtual void CallBack_ReviewHaveOrNotService_Complete(int _fireDay) = 0;
    virtual void CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare) = 0;
    virtual void CallBack_EmailShare(const std::string& msg) = 0;
    virtual void CallBack_ForumShare(const std::string& msg) = 0;
};
