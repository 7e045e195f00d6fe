#pragma once

#include "foundation/WendroWebService.h"

// The learning-speed screen's model: the list goes through the common GET
// task; the update through a task of its own, which hands the answer to
// LearningSpeedController::ReturnRespondsForUserUpdate or shows
// "...: learnspeed wwwpost" on a transport failure.
class LearningSpeedModel : public WendroWebService {
public:
    // The update request; the controller starts it on the model.
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue);

protected:
    using WendroWebService::WebServiceCallPOST;
};
