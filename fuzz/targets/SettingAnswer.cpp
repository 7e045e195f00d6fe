// The settings screen's answers through its handler, as its request tasks
// hand them over: SettingController::ReturnResponds with every tag of the
// screen (and one it does not know), on the built "SettingScene", inside the
// engine's callback guard (a missing key ends a handler there). The social
// points may be stored only from a user record whose settings object and
// badge are there, and only as its badge says them (or wiped by a sign-out). Nothing reaches the
// network: the probe and the back end are a closed port.
#include <string>

#include "account/settings/SettingController.h"
#include "account/settings/SettingScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

namespace {

using SC = SettingController;
namespace Json = engine::Json;

// The user record first, the account's deletion last: it wipes the store.
constexpr const char* kTags[] = {SC::UserDetailsTag, SC::LearningSpeedListTag, SC::LearningPathListTag, SC::AboutMeUpdateTag, SC::LocationUpdateTag,
    SC::PushNotificationUpdateTag, SC::EmailNotificationUpdateTag, SC::MotivationUpdateTag, SC::MotivationTimeUpdateTag, SC::NewsEventUpdateTag,
    SC::AgeOverAdultUpdateTag, SC::ParentalLockOnOffUpdateTag, SC::ParentalLockUpdateTag, SC::PublicProfileUpdateTag, SC::PublicLeaderboardUpdateTag,
    SC::AudioArchiveUpdateTag, SC::HearingUpdateTag, SC::ProfileImgUpdateTag, SC::GalleryImgUpdateTag, SC::LearningPathUpdateTag, SC::LearningSpeedUpdateTag,
    SC::GoogleStatusUpdateTag, SC::FbStatusUpdateTag, SC::ResetPasswordTag, SC::ResetProgressDataTag, "NotATagOfThisScreen", SC::DeleteAccountTag};

constexpr int kBefore = -77; // the social points stored before the answer

// The social points the user record's badge says, when the answer is a
// passed user record with a settings object and a badge.
std::optional<std::int32_t> BadgePoints(std::string_view text)
{
    auto parsed = Json::Parse(text);
    if (!parsed || !Json::IsObject(parsed.Value(), "data") || !Json::IsArray(parsed.Value()["data"], "results"))
        return std::nullopt;
    const Json::Value& results = parsed.Value()["data"]["results"];
    if (results.empty() || !Json::IsObject(results[0], "usersetting") || !Json::IsObject(results[0], "badge") || !Json::Has(results[0]["badge"], "socialpoint"))
        return std::nullopt;
    return Json::ToInt32(results[0]["badge"]["socialpoint"]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WendroConstants::ACCESS_TOKEN = "fuzz";
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    (void)preferences.SetString(WendroConstants::USERID, "1");
    (void)preferences.SetInt(WendroConstants::USER_SOCIAL_POINT, kBefore);
    app.Engine().Scenes().AddScene(std::string(WendroConstants::SETTING_SCENE), BuildSettingScene);
    app.Engine().Scenes().AddScene(std::string(WendroConstants::LOGIN_SCENE), [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow(WendroConstants::SETTING_SCENE);
    auto* controller = app.Find("Canvas")->GetComponent<SettingController>();

    const std::string_view text = fuzzing::TextOf(data, size);
    for (const char* tag : kTags) {
        fuzzing::AsAppCallback([&] { controller->ReturnResponds(std::string(text), tag); });
        if (tag == kTags[0]) {
            // A deactivated account's sign-out wipes the store: nothing is left to compare.
            const std::int32_t stored = preferences.GetInt(WendroConstants::USER_SOCIAL_POINT);
            if (preferences.HasKey(WendroConstants::USER_SOCIAL_POINT) && stored != kBefore && BadgePoints(text) != stored)
                fuzzing::Broken("social points stored that the user record's badge does not say");
        }
    }
    // An alert, a popup or the sign-out's scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
