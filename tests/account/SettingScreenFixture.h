#pragma once

// The settings screen's tests share this: the headless app against the
// devserver, signed in as the demo user, and the screen's paths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

namespace setting_test {

using WC = WendroConstants;
using SC = SettingController;
using nlohmann::json;

inline constexpr const char* UserRecord = "users/getuser/*";
inline constexpr const char* UpdateSetting = "users/updateusersetting.json";
inline constexpr const char* UpdateUser = "users/updateuser.json";
inline constexpr const char* Token = "users/token.json";
inline constexpr const char* Speeds = "LearningSpeed/getspeed.json";
inline constexpr const char* Paths = "LearningPath/getpath.json";
inline constexpr const char* Landscape = "Canvas/LandscapePanel/";
inline constexpr const char* Gate = "Canvas/parentLockPanel";

class SettingScreenTest : public ::testing::Test, public testing_support::AppHarness {
public:
    // The screen's paths by layout.
    static std::string ProfilePanel(char layout)
    {
        return layout == 'L' ? "Canvas/LandscapePanel/TabAreaL/profilePanelL/" : "Canvas/PortraitPanel/TabAreaP/profilePanelP/";
    }

protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    SettingUI& Ui() { return *Find("Canvas")->GetComponent<SettingUI>(); }
    SettingController& Controller() { return *Find("Canvas")->GetComponent<SettingController>(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    engine::Text& Label(const std::string& path) { return *Find(path)->GetComponent<engine::Text>(); }
    // Shown in its layout (the other layout's panel is hidden as a whole).
    bool Shown(const std::string& path)
    {
        engine::SceneObject* object = Find(path);
        return object && object->ActiveSelf();
    }
    std::string Secret(std::string_view key)
    {
        auto value = engine::CredentialStore::Shared().Read(key);
        return value && value.Value() ? *value.Value() : std::string();
    }

    // The demo user's record as the back end serves it now.
    json DemoRecord()
    {
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Get("/backend/api/users/getuser/1.json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        EXPECT_TRUE(answer);
        return answer ? json::parse(answer->body) : json();
    }
    // The demo user signed in as a login leaves it: record, password, user type, a token.
    void SignInDemo()
    {
        StoreDemoCredentials();
        FetchToken();
        ASSERT_TRUE(StoredUserRecord::Store(DemoRecord()));
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        Server().Recorder().Clear();
    }
    // The next user-record answer: the demo user's record changed by `change`.
    void ScriptUser(const std::function<void(json& user)>& change)
    {
        json answer = DemoRecord();
        change(answer["data"]["results"][0]);
        Server().Script(UserRecord).Json(answer);
    }
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::SETTING_SCENE);
        RunFrames(1);
    }
    // Runs until nothing is in flight and the loading panel is gone. A
    // platform result (a picker's, Facebook's) comes a frame after its call
    // and may send a request then: two frames run first.
    void Settle()
    {
        RunFrames(2);
        engine::WebService& web = engine::WebService::Current();
        ASSERT_TRUE(RunUntil([&] { return web.InFlightCount() == 0 && web.EndedCount() == 0 && !Shown("Canvas/LoadingPanel"); }));
        RunFrames(2);
    }
    void OpenAndSettle()
    {
        Open();
        Settle();
        Server().Recorder().Clear();
    }
    const std::shared_ptr<engine::Sprite>& SpriteOf(const std::string& path) { return Find(path)->GetComponent<engine::Image>()->sprite.Get(); }
};

} // namespace setting_test
