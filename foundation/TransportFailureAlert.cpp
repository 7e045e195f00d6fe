/*
 * Builds alert texts as the server error message plus a suffix, and shows a finished text through
 * WendroCommon::AlertShow. Tagged inserts no separator, so its tag has to begin with its own ": ".
 */
#include "foundation/TransportFailureAlert.h"

#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

std::string TransportFailureAlert::CommonTask(std::string_view serviceName)
{
    return std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": " + std::string(serviceName) + " wwwget";
}

std::string TransportFailureAlert::Tagged(std::string_view tag) { return std::string(WendroMessage::MESSAGE_SERVER_ERROR) + std::string(tag); }

std::string TransportFailureAlert::WithError(std::string_view errorText)
{
    return std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": " + std::string(errorText);
}

void TransportFailureAlert::Show(const std::string& text) { WendroCommon::AlertShow(text); }
