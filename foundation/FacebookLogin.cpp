#include "foundation/FacebookLogin.h"

#include "engine/core/Log.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

namespace FacebookLogin {

void Start(std::vector<std::string> readPermissions, engine::FacebookSdk::ResultCallback handleResult)
{
    engine::FacebookSdk& sdk = engine::FacebookSdk::Current();
    sdk.LogOut();
    sdk.LogInWithReadPermissions(std::move(readPermissions), std::move(handleResult));
}

bool LoggedIn(const engine::FacebookResult* result)
{
    if (!result)
        return false;
    if (!result->error.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_TRY_AGAIN));
        return false;
    }
    // A cancelled login carries a result text too; it ends here like an empty one.
    return !result->cancelled && !result->rawResult.empty();
}

void LogInitComplete()
{
    engine::FacebookSdk& sdk = engine::FacebookSdk::Current();
    engine::Log::Debug(std::string("OnInitCompleteCalled IsLoggedIn='") + (sdk.IsLoggedIn() ? "True" : "False") + "' IsInitialized='"
        + (sdk.IsInitialized() ? "True" : "False") + "'");
}

} // namespace FacebookLogin
