#pragma once

#include "foundation/WendroWebService.h"

// The learning-speed screen's model: the list goes through the common GET
// task; the update through a task of its own, which hands the answer to
// LearningSpeedController::ReturnRespondsForUserUpdate or shows
// "...: learnspeed wwwpost" on a transport failure.
class LearningSpeedModel : public WendroWebService {
public:
    // The list's request goes without a name of its own; the update's is "learnspeed".
    static constexpr const char* LearningSpeedTag = "";
    static constexpr const char* UserUpdateTag = "learnspeed";

    // The update request; the controller starts it on the model.
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue);

protected:
    using WendroWebService::WebServiceCallPOST;
};
