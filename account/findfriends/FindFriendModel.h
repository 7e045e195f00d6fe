#pragma once

#include "foundation/WendroWebService.h"

// The find-friends screen's model: every request goes through its own task,
// which hands the answer to the FindFriendController's handler for its
// service name (FindFriendController::Routes; other names are dropped) or,
// when the transport fails, shows "...: findfriend www post". No answer text
// is logged.
class FindFriendModel : public WendroWebService {
public:
    // The request task for a caller that runs it as part of a task of its own
    // (the friend toggle waits for its answer's handler).
    engine::Task Request(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
    {
        return WebServiceCallPOST(std::move(url), std::move(formData), std::move(headerName), std::move(headerValue), std::move(serviceName));
    }

protected:
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName) override;
    using WendroWebService::WebServiceCallPOST;

private:
    void HandOn(const std::string& jsonString, const std::string& serviceName);
};
