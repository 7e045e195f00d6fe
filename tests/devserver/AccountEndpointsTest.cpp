#include "DevserverFixture.h"

#include <algorithm>

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// These credentials belong to user 1, which is why the id "1" goes with them in the requests
// below.
constexpr const char* DemoEmail = "demo@tavunai.test";
constexpr const char* DemoPassword = "Veyari-demo-1";
constexpr const char* FacebookId = "10002345678901";   // fixture user 3
constexpr const char* GoogleId = "114200987654321";    // fixture user 4
constexpr const char* NewGoogleId = "114200555000111"; // a provider identity without an account

class AccountEndpointsTest : public DevserverTest {};

TEST_F(AccountEndpointsTest, ASiteUserGetsATokenForEmailAndPassword)
{
    const json answer = PostJson("users/token.json", {{"type", "site"}, {"email", DemoEmail}, {"password", DemoPassword}, {"id", "1"}});
    EXPECT_EQ(answer["success"], true);
    const std::string token = answer["data"]["token"];
    // The token is 64 lower-case hex digits, the length of 32 bytes written in hex.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    // SiteToken asks again with the same credentials, so equal strings would mean that a token had
    // been handed out twice.
    EXPECT_NE(token, SiteToken(DemoEmail, DemoPassword, "1")) << "every token is new";
}

TEST_F(AccountEndpointsTest, ASocialUserGetsATokenForAProviderTokenOfItsAccount)
{
    // No account is named, so this relies on the provider's first Facebook identity being that of
    // user 3.
    const json identity = ProviderSignIn("fb");
    EXPECT_EQ(identity["id"], FacebookId);
    EXPECT_EQ(identity["name"], "Kaito Arvel");
    const json answer
        = PostJson("users/token.json", {{"type", "fb"}, {"social_id", FacebookId}, {"id", "3"}, {"provider_token", identity["provider_token"]}});
    ASSERT_EQ(answer["success"], true) << answer.dump();
    // Reading record 3 with the new token shows whose token it is, not just that one was issued.
    const json record = GetJson("users/getuser/3.json", Bearer(answer["data"]["token"]));
    EXPECT_EQ(record["message"], "valid token");
    EXPECT_EQ(record["data"]["results"][0]["fb_id"], FacebookId);
}

// One row of the table below: a label for failure output, the form to post and the exact message
// expected back.
struct RefusedToken {
    const char* what;
    Fields form;
    const char* message;
};

TEST_F(AccountEndpointsTest, TokenRequestsAreRefusedWithAMessage)
{
    // Both provider tokens are genuine, so the rows using them must be refused for a mismatch and
    // not for an unknown token. For instance, fbToken goes with its own account id but with type
    // "google", so only the provider is wrong.
    const std::string fbToken = ProviderSignIn("fb")["provider_token"];
    const std::string googleToken = ProviderSignIn("google", GoogleId)["provider_token"];
    // A wrong password and an unknown address expect the same text, so the answer does not tell
    // which addresses have accounts. The row with id 5 has valid credentials, but they are those
    // of user 1.
    const RefusedToken cases[] = {
        {"wrong password", {{"type", "site"}, {"email", DemoEmail}, {"password", "guess"}, {"id", "1"}}, "Invalid email or password."},
        {"unknown e-mail", {{"type", "site"}, {"email", "nobody@tavunai.test"}, {"password", DemoPassword}, {"id", ""}}, "Invalid email or password."},
        {"another user's id", {{"type", "site"}, {"email", DemoEmail}, {"password", DemoPassword}, {"id", "5"}}, "These credentials do not belong to user 5."},
        {"social id without provider token", {{"type", "fb"}, {"social_id", FacebookId}, {"id", "3"}}, "Missing field \"provider_token\"."},
        {"forged provider token", {{"type", "fb"}, {"social_id", FacebookId}, {"id", "3"}, {"provider_token", std::string(64, 'a')}}, "The sign-in could not be verified."},
        {"provider token of another account", {{"type", "fb"}, {"social_id", FacebookId}, {"id", "3"}, {"provider_token", googleToken}}, "The sign-in could not be verified."},
        {"provider token of another provider", {{"type", "google"}, {"social_id", FacebookId}, {"id", "3"}, {"provider_token", fbToken}}, "The sign-in could not be verified."},
        {"deactivated account", {{"type", "site"}, {"email", "deactivated@tavunai.test"}, {"password", "Veyari-gone-6"}, {"id", "6"}}, "Your account deactivated succesfully."},
        {"unknown type", {{"type", "admin"}, {"email", DemoEmail}, {"password", DemoPassword}}, "Unknown user type."},
        {"no type", {{"email", DemoEmail}, {"password", DemoPassword}}, "Missing field \"type\"."},
    };
    for (const RefusedToken& c : cases) {
        const json answer = PostJson("users/token.json", c.form);
        // The answer is const, and nlohmann's operator[] asserts on a key missing from a const
        // object, so a refusal has to carry "success", "message" and "data". Only the token is
        // looked up with contains().
        EXPECT_EQ(answer["success"], false) << c.what;
        EXPECT_EQ(answer["message"], c.message) << c.what;
        EXPECT_FALSE(answer["data"].contains("token")) << c.what;
    }
}

TEST_F(AccountEndpointsTest, AProtectedRequestNeedsALiveTokenOfItsUser)
{
    // Fetched before the loop because its third case sends this same token as the bare header
    // value, without Bearer(). The other two cases send no header and a token the test did not get
    // from the server.
    const std::string token = SiteToken(DemoEmail, DemoPassword, "1");

    for (const auto& headers : {httplib::Headers {}, Bearer(std::string(64, '0')), httplib::Headers {{"Authorization", token}}}) {
        auto result = Get("users/getuser/1.json", headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << "a rejected token is an answer, not an HTTP error";
        const json answer = json::parse(result->body);
        // The wording of a rejection is left open; what counts is that it differs from "valid
        // token".
        EXPECT_NE(answer["message"], "valid token");
        EXPECT_EQ(answer["data"]["status"], false);
    }

    const json valid = GetJson("users/getuser/1.json", Bearer(token));
    EXPECT_EQ(valid["message"], "valid token");
    EXPECT_EQ(valid["data"]["status"], true);

    // The token worked one request earlier, so its expiry is the only thing that can turn the next
    // answer into a refusal.
    server.State().accounts.ExpireTokens();
    const json stale = GetJson("users/getuser/1.json", Bearer(token));
    EXPECT_NE(stale["message"], "valid token");
    EXPECT_EQ(stale["data"]["status"], false);
}

TEST_F(AccountEndpointsTest, TheOwnRecordCarriesEveryKeyTheAppStores)
{
    const json answer = GetJson("users/getuser/1.json", Bearer(SiteToken(DemoEmail, DemoPassword, "1")));
    // Stops the test here if the list is empty, since the next line binds a reference to its first
    // element.
    ASSERT_EQ(answer["data"]["results"].size(), 1u);
    const json& user = answer["data"]["results"][0];
    EXPECT_EQ(user["id"], 1);
    EXPECT_EQ(user["email"], DemoEmail);
    EXPECT_EQ(user["name"], "Mira Talven");
    // contains() asks for the key alone, so a null value passes while a dropped key fails.
    for (const char* key : {"google_id", "fb_id", "learningpath_id", "learningpath", "learningspeed_id", "fb_status", "google_status", "role", "is_active"})
        EXPECT_TRUE(user.contains(key)) << key;
    EXPECT_EQ(user["role"]["role"], "Learner");
    // Image addresses are absolute and start at the running server's root, which ends in a slash.
    EXPECT_EQ(user["learningpath"]["FullImageUrl"], server.Root() + "backend/img/path-everyday.png");
    for (const char* key : {"profile_desc", "location", "push_notification", "email_notification", "news_event", "motivation", "age_over_adult", "parental_lock_on",
             "parental_lock", "public_profile", "public_leaderboard", "audio_archive", "hearing", "FormatedMotivationTime", "FullProfileImageUrl"})
        EXPECT_TRUE(user["usersetting"].contains(key)) << key;
    EXPECT_EQ(user["badge"]["firebadges"]["fire_days"], 4);
    ASSERT_EQ(user["userimages"].size(), 2u);
    for (const json& image : user["userimages"])
        for (const char* key : {"id", "image", "FullImageUrl"})
            EXPECT_TRUE(image.contains(key)) << key;
    // The search covers the whole serialized answer, so the word fails the test at any depth, as a
    // key or inside a value.
    EXPECT_FALSE(answer.dump().find("password") != std::string::npos) << "no password or hash in a record";
}

// The same request as for the own record, but with user 1's token on other users' ids.
TEST_F(AccountEndpointsTest, AnotherUsersRecordIsAPublicProfileWithoutPrivateFields)
{
    const httplib::Headers demo = Bearer(SiteToken(DemoEmail, DemoPassword, "1"));
    auto result = Get("users/getuser/3.json", demo);
    ASSERT_TRUE(result);
    // Searching the raw text also catches longer keys: "email" would find email_notification, and
    // "parental_lock" would find parental_lock_on. The Facebook id is listed as a value too, in
    // case it turned up under another key.
    for (const char* secret : {"email", "password", "parental_lock", "fb_id", "10002345678901", "push_notification", "role"})
        EXPECT_EQ(result->body.find(secret), std::string::npos) << secret;
    const json profile = json::parse(result->body)["data"]["results"][0];
    EXPECT_EQ(profile["name"], "Kaito Arvel");
    EXPECT_EQ(profile["usersetting"]["location"], "Harrow Point");
    EXPECT_EQ(profile["usersetting"]["public_profile"], "1");
    EXPECT_EQ(profile["badge"]["socialpoint"], 260);
    EXPECT_EQ(profile["userimages"][0]["image"], "gallery-3.png");

    // A user who does not share the profile shows only that.
    const json hidden = GetJson("users/getuser/2.json", demo)["data"]["results"][0];
    // Compares the whole object, so an extra key fails as much as a wrong value. Withheld fields
    // stay present as null and the image list as an empty array; json::array() is spelled out
    // because empty braces would give null.
    EXPECT_EQ(hidden,
        json({{"id", 2}, {"name", "Oren Rask"},
            {"usersetting", {{"profile_desc", nullptr}, {"location", nullptr}, {"public_profile", "0"}, {"badges", nullptr}, {"FullProfileImageUrl", nullptr}}},
            {"badge", nullptr}, {"userimages", json::array()}}));

    const json missing = GetJson("users/getuser/99.json", demo);
    EXPECT_EQ(missing["data"]["status"], false);
    EXPECT_EQ(missing["data"]["message"], "User not found.");
}

TEST_F(AccountEndpointsTest, ARequestOfADeactivatedAccountGetsTheDeactivationText)
{
    // The token has to be taken while the account is still active, since token requests for a
    // deactivated one are refused.
    const std::string token = SiteToken(DemoEmail, DemoPassword, "1");
    server.State().accounts.SetActive(1, false);
    const json answer = GetJson("users/getuser/1.json", Bearer(token));
    // The token itself still counts as valid; only "data" tells that the account is closed. A
    // client that looked at the top-level message alone would miss it.
    EXPECT_EQ(answer["message"], "valid token");
    EXPECT_EQ(answer["data"]["status"], false);
    EXPECT_EQ(answer["data"]["message"], "Your account deactivated succesfully.");
}

TEST_F(AccountEndpointsTest, ASiteLoginAnswersTheUserRecord)
{
    // The address is written with capitals, unlike DemoEmail, and must still find user 1. The
    // social fields are sent empty, as a site login has no use for them.
    const json answer = PostJson("users/login.json",
        {{"type", "site"}, {"email", "Demo@Tavunai.test"}, {"password", DemoPassword}, {"social_id", ""}, {"name", ""}, {"profile_image", ""}});
    EXPECT_EQ(answer["data"]["status"], true);
    EXPECT_EQ(answer["data"]["results"][0]["id"], 1);

    const json wrong = PostJson("users/login.json", {{"type", "site"}, {"email", DemoEmail}, {"password", "Veyari-demo-2"}});
    EXPECT_EQ(wrong["data"]["status"], false);
    EXPECT_EQ(wrong["data"]["message"], "Invalid email or password.");
    // size() is 0 for an empty array and for null alike, so either passes as "no results".
    EXPECT_FALSE(wrong["data"]["results"].size());

    const json gone = PostJson("users/login.json", {{"type", "site"}, {"email", "deactivated@tavunai.test"}, {"password", "Veyari-gone-6"}});
    EXPECT_EQ(gone["data"]["message"], "Your account deactivated succesfully.");
}

TEST_F(AccountEndpointsTest, AProviderLoginSignsInOnlyWithItsProviderToken)
{
    // The first form has everything but the provider token. The second is a copy with that one
    // field added, so the token alone makes the difference between refusal and login.
    const json identity = ProviderSignIn("google", GoogleId);
    const Fields form
        = {{"type", "google"}, {"email", identity["email"]}, {"social_id", GoogleId}, {"name", identity["name"]}, {"profile_image", identity["picture"]}};
    const json forged = PostJson("users/login.json", form);
    EXPECT_EQ(forged["data"]["status"], false) << "an account id alone signs no one in";

    Fields signedIn = form;
    signedIn.emplace_back("provider_token", identity["provider_token"]);
    const json answer = PostJson("users/login.json", signedIn);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["results"][0]["id"], 4);
    // User 4 has no learning path yet: the key must be there, holding null.
    EXPECT_TRUE(answer["data"]["results"][0]["learningpath_id"].is_null());
}

TEST_F(AccountEndpointsTest, TheFirstProviderLoginCreatesTheAccount)
{
    const json identity = ProviderSignIn("google", NewGoogleId);
    const std::string providerToken = identity["provider_token"];
    // Posted once before the first login and once after it: the same form is refused, then
    // accepted, because the account exists by then. The one provider token serves all four
    // requests of this test, so a login does not use it up.
    const Fields tokenForm = {{"type", "google"}, {"social_id", NewGoogleId}, {"id", ""}, {"provider_token", providerToken}};
    EXPECT_EQ(PostJson("users/token.json", tokenForm)["success"], false) << "no account yet";
    // The new account takes the id after the fixtures' highest.
    int nextId = 1;
    // Has to run before the login below, which adds an account itself. With a highest id of 6 this
    // gives 7; with no accounts it would stay at 1.
    server.State().accounts.ForEach([&](const devserver::UserAccount& account) { nextId = std::max(nextId, account.id + 1); });

    const json answer = PostJson("users/login.json",
        {{"type", "google"}, {"email", identity["email"]}, {"social_id", NewGoogleId}, {"name", "Emri Nolvat"},
            {"profile_image", identity["picture"]}, {"provider_token", providerToken}});
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    const json& user = answer["data"]["results"][0];
    EXPECT_EQ(user["id"], nextId);
    EXPECT_EQ(user["google_id"], NewGoogleId);
    EXPECT_EQ(user["email"], "emri.nolvat@tavunai.test");
    EXPECT_TRUE(user["learningpath_id"].is_null());
    // The provider's picture address is passed on unchanged, not rebuilt on the server's root.
    EXPECT_EQ(user["usersetting"]["FullProfileImageUrl"], identity["picture"]);

    // Email, name and picture are left out, so the account can only be found by its provider and
    // social id.
    const json again = PostJson("users/login.json", {{"type", "google"}, {"social_id", NewGoogleId}, {"provider_token", providerToken}});
    EXPECT_EQ(again["data"]["results"][0]["id"], nextId) << "the second login finds the same account";
    EXPECT_EQ(PostJson("users/token.json", tokenForm)["success"], true);
}

TEST_F(AccountEndpointsTest, ThePasswordChangeNeedsTheCurrentPasswordOfThatUser)
{
    // The change is posted to the path that a GET reads the record from. The user id goes in
    // twice, in the path and in the form, so that the two can be made to disagree.
    const auto change = [&](const std::string& path, const std::string& id, const std::string& current) {
        return PostJson(path, {{"id", id}, {"current_password", current}, {"new_password", "Veyari-new-9"}});
    };
    const json wrong = change("users/getuser/1.json", "1", "guess");
    EXPECT_EQ(wrong["data"]["status"], false);
    EXPECT_EQ(wrong["data"]["message"], "Current password is incorrect.");

    // The form names user 5 with that user's password while the path names user 1. The password is
    // not what is refused here, but the mismatch of users.
    const json another = change("users/getuser/1.json", "5", "Veyari-mod-5");
    EXPECT_EQ(another["message"], "valid token");
    EXPECT_EQ(another["data"]["status"], false) << "another user's data is refused";
    EXPECT_EQ(another["data"]["message"], "You may not read or change another user's data.");

    // The old password is still accepted as the current one, which shows that the two refused
    // attempts changed nothing.
    const json done = change("users/getuser/1.json", "1", DemoPassword);
    EXPECT_EQ(done["message"], "valid token");
    EXPECT_EQ(done["data"]["status"], true);
    EXPECT_EQ(done["data"]["message"], "Your password has been changed successfully.");
    // Both sides are checked: the old password no longer gets a token, and the new one does.
    EXPECT_EQ(PostJson("users/token.json", {{"type", "site"}, {"email", DemoEmail}, {"password", DemoPassword}})["success"], false);
    EXPECT_FALSE(SiteToken(DemoEmail, "Veyari-new-9", "1").empty());
}

TEST_F(AccountEndpointsTest, ForgottenPasswordAnswersAlikeForKnownAndUnknownAddresses)
{
    const json known = PostJson("users/forgotpassword.json", {{"email", DemoEmail}});
    const json unknown = PostJson("users/forgotpassword.json", {{"email", "nobody@tavunai.test"}});
    EXPECT_EQ(known["data"]["status"], true);
    // The whole answers are compared, so no field may differ between an address with an account
    // and one without.
    EXPECT_EQ(known, unknown);
    EXPECT_EQ(PostJson("users/forgotpassword.json", {{"email", "not-an-address"}})["data"]["message"], "Please enter valid email.");
    EXPECT_EQ(PostJson("users/forgotpassword.json", {})["data"]["message"], "Missing field \"email\".");
}

TEST_F(AccountEndpointsTest, TheLoginLogoLinkNamesAPictureTheServerServes)
{
    const json answer = GetJson("sitesetting/fetchlink.json");
    EXPECT_EQ(answer["data"]["status"], true);
    const std::string address = answer["data"]["results"];
    ASSERT_TRUE(address.starts_with(server.Root())) << address;
    // Root() ends in a slash, and the path needs it at the front. With a root of 22 characters,
    // substr(21) starts at that slash.
    auto picture = client->Get(address.substr(server.Root().size() - 1).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The first four bytes of the PNG signature. The hex escape ends at "P", which is no hex
    // digit, so the literal is read as intended.
    EXPECT_TRUE(picture->body.starts_with("\x89PNG"));

    auto sound = client->Get("/backend/audio/hello.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->get_header_value("Content-Type"), "audio/wav");
    // WAV files are RIFF containers and begin with these four letters.
    EXPECT_TRUE(sound->body.starts_with("RIFF"));

    // A missing file, a step out of the folder with an encoded slash and with a plain one, and a
    // dot file all get the same 404.
    for (const char* path : {"/backend/img/missing.png", "/backend/img/..%2Fusers.json", "/backend/img/../users.json", "/backend/img/.hidden"}) {
        auto result = client->Get(path);
        // True when the HTTP exchange itself succeeded; the 404 is then checked as an ordinary
        // answer.
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

TEST_F(AccountEndpointsTest, TheStandInProviderRefusesUnknownProvidersAndAccounts)
{
    EXPECT_EQ(PostJson("devprovider/signin.json", {{"provider", "site"}})["data"]["status"], false);
    EXPECT_EQ(PostJson("devprovider/signin.json", {{"provider", "fb"}, {"account", "123"}})["data"]["status"], false);
    // Tests that call ProviderSignIn without an account depend on this default.
    EXPECT_EQ(ProviderSignIn("google")["id"], GoogleId) << "no account: the provider's first identity";
}

} // namespace
