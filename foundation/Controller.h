#pragma once

#include <string>

#include "engine/core/Component.h"

// Base of the screen controllers: the common request tasks hand every answer to
// ReturnResponds with the service name its request was sent with.
class Controller : public engine::Component {
public:
    // The base has no behaviour: a controller that receives answers overrides it.
    // Reaching it throws "USING BASE RETURN RESPONSE", which ends the handling.
    virtual void ReturnResponds(const std::string& jsonString, const std::string& serviceName);
};
