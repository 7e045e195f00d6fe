#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account/onboarding/LearningSpeedObject.h"
#include "foundation/Controller.h"

// Builds the learning-speed screen's two requests and handles their answers:
// the list comes through the common GET task (ReturnResponds), the update
// through LearningSpeedModel's own task (ReturnRespondsForUserUpdate).
class LearningSpeedController : public Controller {
public:
    // Every speed listed so far: answers append to it.
    std::vector<LearningSpeedObject> learnSpeedList;

    // GET "LearningSpeed/getspeed.json", with the empty service name.
    void LearningSpeedHandler();
    // "users/updateuser.json" with "id" and "learningspeed_id".
    void UserUpdateWithLearningSpeedID(std::int32_t _learningSpeedId);

    // The list, whatever the service name: a rejected token runs the token
    // gate again; "status" not "True" stops; otherwise the rows show the whole list.
    void ReturnResponds(const std::string& jsonString, const std::string& servicename) override;
    // The update: a rejected token renews and repeats Next; "True" stores the
    // speed id (not its minutes) and opens the find-friends screen at once.
    void ReturnRespondsForUserUpdate(const std::string& jsonString);
};
