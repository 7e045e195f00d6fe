#pragma once

#include <string>

#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

namespace engine {
class Image;
}
class LessonLearningPathUI;

// The unit path's requests and answers: the path details (levels and units),
// the minutes left today, and the screen's copy of the daily streak check
// (type "nextuse"). Every request is a form POST with the bearer header
// through the LessonLearningPathModel; every answer passes the envelope's
// checks, then the tag's handler in Routes, which calls the screen back.
class LessonLearningPathController : public Controller {
public:
    static constexpr const char* LessonPathDetailsTag = "lessonPathDetailsAPI";
    static constexpr const char* ProgressTimeTag = "getProgressTimeAPI";

    // "path_id" (the stored learning path, 0 when none), "user_id".
    void GetLessonPathDetailsAPICall(const std::string& _serviceName);
    // "path_id", "user_id", "timestamp_offset" (read anew, and written to the debug log).
    void GetProgressTimerAPICall(const std::string& _serviceName);
    // "user_id", "timestamp_offset", "type" = "nextuse".
    void GlobalFireServiceAPICall(const std::string& _serviceName);
    // "user_id".
    void GetReviewHaveOrNotAPICall(const std::string& _serviceName);

    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<LessonLearningPathController, engine::Json::Value&> Routes;

    // Puts a level icon on `image`: the cached file when there is one, once
    // the picture worker has decoded it (a file that does not decode leaves
    // the picture as it is), else the model downloads and caches it. An empty
    // address does nothing.
    void LevelImageSet(engine::Image& image, const std::string& address);

private:
    LessonLearningPathUI* Screen() const;

    // The levels go into the screen's lessonLevelList as they are read; once
    // all are, the screen sends the next two requests.
    void ReturnRespondsForPathDetails(engine::Json::Value& answer);
    void ReturnRespondsForProgressTime(engine::Json::Value& answer);
    void ReturnRespondsForGlobalFire(engine::Json::Value& answer);
    // "progressData" is required here: without its two minute counts the
    // answer is dropped and the level list is not built.
    void ReturnRespondsForReviewHaveOrNot(engine::Json::Value& answer);
};
