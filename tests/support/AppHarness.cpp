/*
 * Sets up the app inside the test process against a local devserver and tears its scenes down
 * afterwards. The constructor points the service addresses at that server. Tests that need a login
 * call StoreDemoCredentials before FetchToken, which reads what it stored, and SettleRequests runs
 * frames until the network and the loading overlays are quiet.
 */
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/BuildList.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "widgets/Theme.h"

namespace testing_support {

DevserverHolder::DevserverHolder()
{
    auto started = m_server.Start();
    // ASSERT macros return, which a constructor does not allow, so the failure is recorded and
    // construction goes on.
    if (!started)
        ADD_FAILURE() << "devserver did not start: " << started.Error();
}

AppHarness::AppHarness()
{
    WendroServiceConstants::SetBackend(m_server.BaseUrl());
    WendroServiceConstants::SetFeedbackHost(m_server.Root() + "feedback/");
    // ProbeAddress is shared by the whole process, so a test that took the network down would
    // otherwise affect the next one.
    SetNetworkDown(false);
    Theme::Install();
    RegisterBuildList(Engine().Scenes());
}

AppHarness::~AppHarness()
{
    // Scenes go first: their tasks and timed calls may still hold requests.
    Engine().Scenes().UnloadAll();
}

// Only ProbeAddress changes; the backend address still leads to the devserver.
void AppHarness::SetNetworkDown(bool down)
{
    // Port 1 on loopback refuses connections at once.
    WendroCommon::ProbeAddress = down ? "http://127.0.0.1:1/" : m_server.Root() + "backend/img/login-logo.png";
}

void AppHarness::StoreDemoCredentials()
{
    auto& prefs = engine::PreferenceStore::Shared();
    (void)prefs.SetString(WendroConstants::USERID, std::to_string(m_server.Demo().id));
    (void)prefs.SetString(WendroConstants::USEREMAIL, m_server.Demo().email);
    (void)engine::CredentialStore::Shared().Write(WendroConstants::USERPASSWORD, m_server.Demo().password);
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;
}

void AppHarness::FetchToken()
{
    auto& prefs = engine::PreferenceStore::Shared();
    auto password = engine::CredentialStore::Shared().Read(WendroConstants::USERPASSWORD);
    // A blocking client of its own gets the token without any frames being run.
    httplib::Client client("127.0.0.1", m_server.Port());
    httplib::Params form {{"type", "site"}, {"email", prefs.GetString(WendroConstants::USEREMAIL)},
        {"password", password && password.Value() ? *password.Value() : ""}, {"id", prefs.GetString(WendroConstants::USERID)}};
    auto answer = client.Post("/backend/api/users/token.json", form);
    // This leaves FetchToken only: the caller goes on, with ACCESS_TOKEN unchanged.
    ASSERT_TRUE(answer) << "token request failed";
    auto json = engine::Json::Parse(answer->body);
    ASSERT_TRUE(json) << answer->body;
    WendroConstants::ACCESS_TOKEN = engine::Json::RequireText(engine::Json::Require(json.Value(), "data"), "token");
}

bool AppHarness::SettleRequests()
{
    auto shown = [&](std::string_view overlay) {
        engine::SceneObject* object = Find(overlay);
        // An overlay that the scene does not have counts as hidden.
        return object && object->ActiveSelf();
    };
    // A scene swapped in at the end of the last frame starts (and sends its requests) in the next.
    RunFrames(1);
    engine::WebService& web = engine::WebService::Current();
    // All four conditions must hold in the same check. On false the two closing frames are not
    // run, and the caller has to test the result.
    if (!RunUntil([&] { return web.InFlightCount() == 0 && web.EndedCount() == 0 && !shown("Canvas/LoadingPanel") && !shown("Canvas/BusyPanel"); }))
        return false;
    RunFrames(2);
    return true;
}

} // namespace testing_support
