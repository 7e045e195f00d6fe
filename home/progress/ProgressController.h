#pragma once

#include <string>
#include <string_view>

#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

class ProgressUI;

// The progress screen's requests and answers: the learner's points and
// badges, and the leaderboard. Both are form POSTs with the bearer header
// through the ProgressModel; every answer passes the envelope's checks (a
// rejected token renews it and repeats the tag's request 2 seconds later),
// then the tag's handler in Routes, which calls the screen back.
class ProgressController : public Controller {
public:
    static constexpr const char* ProgressDataTag = "progressDataAPI";
    static constexpr const char* LeaderboardDataTag = "leaderboardDataAPI";

    // "user_id" (the stored id), "path_id".
    void GetProgressDataAPI(int pathId, const std::string& _serviceName);
    // "user_id".
    void GetLeaderboardDataAPI(const std::string& _serviceName);

    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<ProgressController, const engine::Json::Value&> Routes;

private:
    ProgressUI* Screen() const;

    // Read whole before anything is shown: a key missing or a value that
    // does not read ends here, and the screen keeps what it shows.
    void ReturnRespondsForProgressData(const engine::Json::Value& answer);
    // The rows are rebuilt only from an answer whose "friends" is an array;
    // the list the screen holds is always the one it shows.
    void ReturnRespondsForLeaderboardData(const engine::Json::Value& answer);
};
