#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forum/ForumController.h"
#include "forum/ForumUI.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

namespace forum_test {

using namespace std::chrono_literals;
using WC = WendroConstants;
using nlohmann::json;

inline constexpr const char* ForumsEndpoint = "forum/getForum.json";
inline constexpr const char* PostsEndpoint = "forum/getPostList.json";
inline constexpr const char* ReportedEndpoint = "forum/getFlagPostList.json";
inline constexpr const char* DetailsEndpoint = "forum/getPost.json";
inline constexpr const char* FriendsEndpoint = "users/getUsersFriends.json";
inline constexpr const char* TokenEndpoint = "users/token.json";
inline constexpr const char* NewsTitle = "What\xe2\x80\x99s New";

inline json Envelope(json results)
{
    return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}};
}

inline json Forum(json id, const std::string& title)
{
    return {{"id", std::move(id)}, {"path_id", 1}, {"level_id", nullptr}, {"unit_id", nullptr}, {"title", title}, {"subtitle", ""}};
}

// A badge summary: social points, fire days and level badges.
inline json Badge(int social, int fire, json levels = json::array())
{
    return {{"socialpoint", social}, {"firebadges", {{"fire_days", fire}}}, {"levelbadge", std::move(levels)}};
}

// A post item as the lists send it.
inline json Post(int id, int author, json badge = nullptr, json role = 2)
{
    return {{"id", id}, {"parent_id", nullptr}, {"forum_id", 1}, {"title", "Title " + std::to_string(id)}, {"content", "Text " + std::to_string(id)},
        {"viewer_count", 0}, {"entry_time", "2024-05-01 09:00:00"}, {"user_id", author},
        {"user",
            {{"name", "Author " + std::to_string(author)}, {"role_id", std::move(role)}, {"usersetting", {{"FullProfileImageUrl", nullptr}}},
                {"badge", std::move(badge)}}},
        {"replycounter", 0}};
}

inline json PostPage(json items, int current = 1, int total = 1, json reasons = json::array({"Spam", "other (explain)"}))
{
    return Envelope({{"pageinfo", {{"totalpage", total}, {"currentpage", current}}}, {"report_flag", std::move(reasons)}, {"items", std::move(items)}});
}

// The forum screen against the devserver, signed in as a fixture account.
class ForumScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }

    // Signs a site account in as a login leaves it: its record stored, its
    // password held, its token; the recorder emptied.
    void SignIn(const std::string& email = "demo@tavunai.test", const std::string& password = "Veyari-demo-1", int id = 1)
    {
        (void)Prefs().SetString(WC::USERID, std::to_string(id));
        (void)Prefs().SetString(WC::USEREMAIL, email);
        (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, password);
        WC::USER_TYPE = WC::UserType::site;
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Get("/backend/api/users/getuser/" + std::to_string(id) + ".json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        ASSERT_TRUE(answer);
        ASSERT_TRUE(StoredUserRecord::Store(json::parse(answer->body)));
        Server().Recorder().Clear();
    }
    void SignInModerator() { SignIn("moderator@tavunai.test", "Veyari-mod-5", 5); }

    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::FORUM_SCENE);
        RunFrames(1);
    }
    // Runs until nothing is in flight and the loading panel is gone.
    void Settle()
    {
        engine::WebService& web = engine::WebService::Current();
        auto loading = [&] {
            engine::SceneObject* panel = Find("Canvas/LoadingPanel");
            return panel && panel->ActiveSelf();
        };
        ASSERT_TRUE(RunUntil([&] { return web.InFlightCount() == 0 && web.EndedCount() == 0 && !loading(); }));
        RunFrames(2);
    }
    void OpenAndSettle()
    {
        Open();
        Settle();
    }
    void Portrait()
    {
        SetScreen(720, 1280);
        Advance(1s);
    }

    ForumUI& Ui() { return *Find("Canvas")->GetComponent<ForumUI>(); }
    ForumController& Controller() { return *Find("Canvas")->GetComponent<ForumController>(); }
    // The rows of a list as laid out (those that go at the frame's end left out).
    static std::vector<engine::SceneObject*> Rows(engine::SceneObject& content)
    {
        std::vector<engine::SceneObject*> rows;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (!content.Child(i)->IsDestroyPending())
                rows.push_back(content.Child(i));
        return rows;
    }
    // The T of a row's part, or of its first child (a button's label).
    template <class T>
    static T& Part(engine::SceneObject& row, const char* child)
    {
        engine::SceneObject* part = row.FindDescendant(child);
        if (!part)
            throw std::runtime_error(std::string("no part ") + child);
        T* found = part->GetComponent<T>();
        if (!found && part->Child(0))
            found = part->Child(0)->GetComponent<T>();
        if (!found)
            throw std::runtime_error(std::string("no such component on ") + child);
        return *found;
    }
    static bool Shown(engine::SceneObject& row, const char* child) { return row.FindDescendant(child)->ActiveSelf(); }
    // Presses a row's button as a tap does (rows may be scrolled out of view).
    void Press(engine::SceneObject& row, const char* child)
    {
        engine::SceneObject* button = row.FindDescendant(child);
        ASSERT_NE(button, nullptr) << child;
        ASSERT_TRUE(button->ActiveInHierarchy()) << child;
        button->GetComponent<engine::Button>()->Press();
        RunFrames(1);
    }
    // Taps the forum button of that title in `list` and lets its posts come.
    void TapForumIn(engine::SceneObject& list, const std::string& title)
    {
        for (engine::SceneObject* button : Rows(list))
            if (Part<engine::Text>(*button, "Text").text.Get() == title) {
                ASSERT_TRUE(Tap(*button));
                Settle();
                return;
            }
        FAIL() << "no forum " << title;
    }
    // Hands an answer to the controller as the request tasks do, inside the
    // engine's callback guard (a missing key ends it there); false when it ended so.
    bool Answer(const std::string& text, const char* tag)
    {
        engine::ScopedLogCapture quiet;
        return engine::GuardedCall("answer", [&] { Controller().ReturnResponds(text, tag); });
    }
    bool Answer(const json& answer, const char* tag) { return Answer(answer.dump(), tag); }
};

} // namespace forum_test
