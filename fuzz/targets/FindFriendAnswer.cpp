// The find-friends answers through their handlers, as the screen's model hands
// them over: FindFriendController::Routes with each of the five tags (and one
// it does not know), on the built "FindFriendsScene" with the Facebook link
// stored on, signed in as a site user, inside the engine's callback guard (a missing key ends a handler
// there). The rows shown are always the list the screen shows, none of them a
// user the answer did not list; "userFacebookStatus" changes only for a passed
// answer with an "fb_status" that is not null. Nothing reaches the network:
// the probe and the back end are a closed port.
#include <set>
#include <string>

#include "account/findfriends/FindFriendController.h"
#include "account/findfriends/FindFriendUI.h"
#include "account/findfriends/FindFriendsScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

namespace {

using WC = WendroConstants;
namespace Json = engine::Json;

constexpr const char* Tags[] = {
    FindFriendController::CheckAllFriendTag,
    FindFriendController::CheckSocialFriendTag,
    FindFriendController::FriendAddRemoveTag,
    FindFriendController::FbStatusUpdateTag,
    FindFriendController::UserUpdateTag,
    "NotATagOfThisScreen",
};

// The "fb_status" a Facebook-off answer may store, as the handler must read it; none when it stores nothing.
std::optional<std::string> StorableFacebookStatus(std::string_view text)
{
    auto parsed = Json::Parse(text);
    if (!parsed || !Json::Has(parsed.Value(), "message") || Json::IsNull(parsed.Value(), "message")
        || Json::TextForm(Json::Require(parsed.Value(), "message")) != "valid token" || !Json::IsObject(parsed.Value(), "data"))
        return std::nullopt;
    const Json::Value& answerData = Json::Require(parsed.Value(), "data");
    if (!Json::Has(answerData, "status") || Json::IsNull(answerData, "status") || Json::TextForm(Json::Require(answerData, "status")) != "True"
        || !Json::IsArray(answerData, "results") || Json::Require(answerData, "results").empty())
        return std::nullopt;
    const Json::Value& user = Json::Require(answerData, "results")[0];
    if (!Json::Has(user, "fb_status") || Json::IsNull(user, "fb_status"))
        return std::nullopt;
    return Json::TextForm(Json::Require(user, "fb_status"));
}

// The names the answer lists anywhere under "name", as texts.
void NamesIn(const Json::Value& value, std::set<std::string>& names)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "name")
                if (auto text = Json::TextForm(it.value()))
                    names.insert(*text);
            NamesIn(it.value(), names);
        }
    } else if (value.is_array()) {
        for (const Json::Value& item : value)
            NamesIn(item, names);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WC::ACCESS_TOKEN = "fuzz";
    engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
    (void)prefs.SetString(WC::USER_FACEBOOK_STATUS, "1");
    // Signed in as a site user does: a rejected token is renewed (no network here), not signed out.
    (void)prefs.SetString(WC::USEREMAIL, "fuzz@tavunai.test");
    (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, "fuzz-password");
    auto& scenes = app.Engine().Scenes();
    scenes.AddScene(std::string(WC::FIND_FRIENDS_SCENE), BuildFindFriendsScene);
    for (auto name : {WC::DASHBOARD_SCENE, WC::LOGIN_SCENE})
        scenes.AddScene(std::string(name), [](engine::Scene& scene) { scene.CreateRoot("Canvas"); });
    scenes.LoadSceneNow(WC::FIND_FRIENDS_SCENE);
    // The start: no network, so nothing is sent.
    app.RunFrames(1);
    auto* controller = app.Find("Canvas")->GetComponent<FindFriendController>();
    auto* screen = app.Find("Canvas")->GetComponent<FindFriendUI>();

    const std::string text(fuzzing::TextOf(data, size));
    std::set<std::string> listed;
    if (auto parsed = Json::Parse(text))
        NamesIn(parsed.Value(), listed);
    const std::optional<std::string> storable = StorableFacebookStatus(text);
    for (const char* tag : Tags) {
        WC::ACCESS_TOKEN = "fuzz";
        fuzzing::AsAppCallback([&] { FindFriendController::Routes.Dispatch(*controller, tag, text); });
        const std::string stored = prefs.GetString(WC::USER_FACEBOOK_STATUS);
        if (stored != "1" && (!storable || stored != *storable))
            fuzzing::Broken("\"userFacebookStatus\" changed by an answer that does not pass");
    }
    // The rows go and come at the end of the frame.
    app.RunFrames(1);
    if (screen && app.Engine().Scenes().ActiveSceneName() == WC::FIND_FRIENDS_SCENE) {
        engine::SceneObject* content = app.Find("Canvas/CommonPanel/FriendList/Viewport/Content");
        std::size_t rows = 0;
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            engine::SceneObject* row = content->Child(i);
            if (row->IsDestroyPending())
                continue;
            ++rows;
            const std::string name = row->FindChild("Name")->GetComponent<engine::Text>()->text.Get();
            if (!listed.contains(name))
                fuzzing::Broken("a row shows a user the answer did not list");
        }
        if (rows != screen->showfrientList.size())
            fuzzing::Broken("the rows are not the list the screen shows");
    }
    return 0;
}
