/*
 * Tests one condition per function and shows the alert itself, so a caller only has to stop when
 * it gets false.
 */
#include "account/login/FormChecks.h"

#include <string>

#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

namespace FormChecks {

bool EmailAccepted(std::string_view email)
{
    // Returns before the format test, so a single call shows one alert at most.
    if (email.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_EMAIL));
        return false;
    }
    if (!WendroCommon::IsValidEmailAddress(email)) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_VALID_EMAIL));
        return false;
    }
    return true;
}

bool NetworkReachable()
{
    if (WendroCommon::IsNetworkReachable())
        return true;
    WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
    return false;
}

} // namespace FormChecks
