#pragma once

#include "foundation/WendroWebService.h"

// The learning-path screen's model: its own task for both requests hands the
// answer with its service name to the LearningPathController (which routes it
// to the handler of that request). A "401 Unauthorized" answer is handed on
// as well (it tells a rejected token); any other transport failure shows
// "...: path wwwpost".
class LearningPathModel : public WendroWebService {
public:
    static constexpr const char* LearningPathTag = "LearningPath";
    static constexpr const char* UserUpdateTag = "UserUpdate";

protected:
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName) override;
    using WendroWebService::WebServiceCallPOST;
};
