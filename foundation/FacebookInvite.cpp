#include "foundation/FacebookInvite.h"

#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/FacebookSdk.h"
#include "foundation/BuildSettings.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

void FacebookInvite::Share()
{
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    const engine::PlatformId platform = engine::Device::Platform();
    if (platform == engine::PlatformId::Android || platform == engine::PlatformId::IPhone)
        engine::FacebookSdk::Current().ShareLink(BuildSettings::PUBLIC_WEB_SITE, "", "", "", nullptr);
}
