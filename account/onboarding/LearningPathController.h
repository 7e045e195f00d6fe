#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/onboarding/LearningPathObject.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

// Builds the learning-path screen's two requests (the list, the update) and
// handles their answers, which LearningPathModel's own task hands it with
// their service name: each goes to its handler in Routes.
class LearningPathController : public Controller {
public:
    // Every path listed so far: answers append to it.
    std::vector<LearningPathObject> learnPathList;

    // "LearningPath/getpath.json" with "user_id".
    void LearningPathHandler();
    // "users/updateuser.json" with "id" and "learningpath_id".
    void UserUpdateWithLearningPathID(std::int32_t _learningPathId);

    // Every answer of the LearningPathModel, to the handler of its tag in Routes.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<LearningPathController> Routes;

    // The list: a rejected token runs the token gate again; "status" not
    // "True" stops; otherwise the rows show the whole list.
    void ReturnResponds(const std::string& jsonString);
    // The update: a rejected token renews and repeats Next; "True" stores
    // the path id and opens the speed screen at once.
    void ReturnRespondsForUserUpdate(const std::string& jsonString);
};
