// The settings screen's endpoints: what they keep and answer, and the back
// end's checks (the token binds the user, only the caller's own data, every
// value in its form, the password before a site user's reset).
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// Fixture account 1, which signs in with an address and a password.
constexpr const char* DemoEmail = "demo@tavunai.test";
constexpr const char* DemoPassword = "Veyari-demo-1";
constexpr const char* FacebookId = "10002345678901"; // fixture account 3
// A 1 x 1 PNG.
constexpr const char* Png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// Signs in as user 1 before a test. Where it matters that a change was kept, a test looks beyond
// the answer to the change and reads the record again through Demo().
class SettingEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken(DemoEmail, DemoPassword, "1"));
    }
    // Fetches the record anew, so it shows what the server kept and not what the answer to an
    // update claimed.
    json Demo() { return GetJson("users/getuser/1.json", demo)["data"]["results"][0]; }
    std::string FacebookToken()
    {
        // A social account signs in in two steps: the provider sign-in gives a provider_token, and
        // the token request trades it, together with the social id and user id 3, for the bearer
        // token.
        const json identity = ProviderSignIn("fb");
        const json answer
            = PostJson("users/token.json", {{"type", "fb"}, {"social_id", FacebookId}, {"id", "3"}, {"provider_token", identity["provider_token"]}});
        EXPECT_EQ(answer["success"], true) << answer.dump();
        return answer["data"]["token"];
    }
    // The path of a served address under the server's root.
    static std::string PathOf(const std::string& address) { return address.substr(address.find("/backend/")); }

    httplib::Headers demo;
};

TEST_F(SettingEndpointsTest, ASettingIsKeptAndTheAnswerCarriesTheWholeUser)
{
    // A switch travels as the text "1" or "0", in the form as well as in the record, so the checks
    // compare with strings; the id in the record is a number.
    const json answer = PostJson("users/updateusersetting.json", {{"id", "1"}, {"news_event", "1"}}, demo);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    EXPECT_EQ(answer["message"], "valid token");
    const json& user = answer["data"]["results"][0];
    EXPECT_EQ(user["id"], 1);
    EXPECT_EQ(user["usersetting"]["news_event"], "1");
    EXPECT_EQ(user["usersetting"]["push_notification"], "1") << "the other settings stay";
    EXPECT_EQ(Demo()["usersetting"]["news_event"], "1");

    // Five minutes past midnight tries the edge of the 12-hour clock, where hour 00 is shown as 12
    // AM.
    const json timed = PostJson("users/updateusersetting.json", {{"id", "1"}, {"motivation_time", "00:05:00"}}, demo);
    EXPECT_EQ(timed["data"]["results"][0]["usersetting"]["FormatedMotivationTime"], "12:05:AM");
    const json locked = PostJson("users/updateusersetting.json", {{"id", "1"}, {"parental_lock", "1357"}, {"parental_lock_on", "1"}}, demo);
    EXPECT_EQ(locked["data"]["results"][0]["usersetting"]["parental_lock"], "1357");
    EXPECT_EQ(locked["data"]["results"][0]["usersetting"]["parental_lock_on"], "1");
}

TEST_F(SettingEndpointsTest, ABadSettingIsRefusedByNameAndNothingOfTheFormIsKept)
{
    struct Case {
        const char* what;
        Fields form;
        const char* message;
    };
    // The row with the bad switch also carries a good news_event, ahead of the bad field. That
    // news_event is still "0" after the loop shows that a form is kept whole or not at all. The
    // value 24:00:00 is the first hour past 23. In the last row is_app does not count as a
    // setting, so there is nothing to change.
    const Case cases[] = {
        {"another user", {{"id", "2"}, {"news_event", "1"}}, "You may not read or change another user's data."},
        {"no id", {{"news_event", "1"}}, "Missing field \"id\"."},
        {"a switch that is no switch", {{"id", "1"}, {"news_event", "1"}, {"push_notification", "yes"}}, "\"push_notification\" must be \"1\" or \"0\"."},
        {"a code of three digits", {{"id", "1"}, {"parental_lock", "123"}}, "\"parental_lock\" must be four digits."},
        {"a code with a letter", {{"id", "1"}, {"parental_lock", "12a4"}}, "\"parental_lock\" must be four digits."},
        {"a time without seconds", {{"id", "1"}, {"motivation_time", "19:30"}}, "\"motivation_time\" must be a time of day HH:MM:00."},
        {"an hour past the day", {{"id", "1"}, {"motivation_time", "24:00:00"}}, "\"motivation_time\" must be a time of day HH:MM:00."},
        {"a picture that is no Base64", {{"id", "1"}, {"profile_picture", "not base64!"}}, "\"profile_picture\" must be the Base64 text of a PNG picture."},
        {"a picture that is no PNG", {{"id", "1"}, {"profile_picture", "R0lGODlhAQABAAAAACw="}}, "\"profile_picture\" must be the Base64 text of a PNG picture."},
        {"nothing to change", {{"id", "1"}, {"is_app", "1"}}, "Nothing to update: send a field of the user's settings."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson("users/updateusersetting.json", c.form, demo);
        EXPECT_EQ(answer["data"]["status"], false) << c.what;
        EXPECT_EQ(answer["data"]["message"], c.message) << c.what;
    }
    EXPECT_EQ(Demo()["usersetting"]["news_event"], "0") << "a refused form keeps none of its fields";
    // A good form, sent without the bearer header: it is the token that is refused here.
    EXPECT_EQ(PostJson("users/updateusersetting.json", {{"id", "1"}, {"news_event", "1"}})["message"], "token missing");
}

TEST_F(SettingEndpointsTest, UploadedPicturesAreServedAndJoinTheRecord)
{
    const json profile = PostJson("users/updateusersetting.json", {{"id", "1"}, {"profile_picture", Png}, {"is_app", "1"}}, demo);
    ASSERT_EQ(profile["data"]["status"], true) << profile.dump();
    // The address is read from the answer and not put together here, so the test holds whatever
    // name the server gives the file.
    const std::string address = profile["data"]["results"][0]["usersetting"]["FullProfileImageUrl"];
    auto picture = client->Get(PathOf(address).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

    const json gallery = PostJson("users/uploadgalleryimage.json", {{"id", "1"}, {"image", Png}, {"is_app", "1"}}, demo);
    ASSERT_EQ(gallery["data"]["status"], true) << gallery.dump();
    const json& images = gallery["data"]["results"][0]["userimages"];
    // ASSERT guards the index 2 used below; the new picture is expected after the ones already
    // there.
    ASSERT_EQ(images.size(), 3u) << "the fixture's two and the new one";
    EXPECT_EQ(images[2]["image"], "gallery-upload-2.png");
    EXPECT_EQ(client->Get(PathOf(images[2]["FullImageUrl"]).c_str())->status, 200);

    EXPECT_EQ(PostJson("users/uploadgalleryimage.json", {{"id", "2"}, {"image", Png}}, demo)["data"]["message"], "You may not read or change another user's data.");
    // "AAAA" is well-formed Base64, so it is the check for a PNG that refuses it.
    EXPECT_EQ(PostJson("users/uploadgalleryimage.json", {{"id", "1"}, {"image", "AAAA"}}, demo)["data"]["message"],
        "\"image\" must be the Base64 text of a PNG picture.");
}

TEST_F(SettingEndpointsTest, ASiteUsersResetNeedsTheirOwnPasswordAndAddress)
{
    struct Case {
        const char* what;
        Fields form;
        const char* message;
    };
    // A site account needs both its password and its address: the third row has the right password
    // and is still refused for the other user's address. The last row has the form of a social
    // account and is refused although user 1 is the caller, because the type has to match how the
    // account signs in.
    const Case cases[] = {
        {"no password", {{"type", "site"}, {"email", DemoEmail}}, "Missing field \"password\"."},
        {"a wrong password", {{"type", "site"}, {"password", "guess"}, {"email", DemoEmail}}, "Please enter valid profile password for reset progress data."},
        {"another's address", {{"type", "site"}, {"password", DemoPassword}, {"email", "newcomer@tavunai.test"}}, "You may not read or change another user's data."},
        {"another type than the account's", {{"type", "google"}, {"user_id", "1"}}, "\"type\" must be how this account signs in."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson("UserPoints/resetprogressdata.json", c.form, demo);
        EXPECT_EQ(answer["data"]["status"], false) << c.what;
        EXPECT_EQ(answer["data"]["message"], c.message) << c.what;
    }
    // The fixture gives the demo user 4 fire days, so the 0 after the good reset below is a real
    // change.
    EXPECT_EQ(Demo()["badge"]["firebadges"]["fire_days"], 4) << "nothing was reset";

    const json reset = PostJson("UserPoints/resetprogressdata.json", {{"type", "site"}, {"password", DemoPassword}, {"email", DemoEmail}}, demo);
    ASSERT_EQ(reset["data"]["status"], true) << reset.dump();
    EXPECT_EQ(Demo()["badge"]["firebadges"]["fire_days"], 0);
}

TEST_F(SettingEndpointsTest, WrongResetPasswordsCountTowardsTheGuessingLimit)
{
    // Ten wrong passwords are enough to reach the limit. Their answers are not looked at; what
    // counts is that the eleventh request is turned away although its password is right.
    for (int i = 0; i < 10; ++i)
        (void)PostJson("UserPoints/resetprogressdata.json", {{"type", "site"}, {"password", "guess"}, {"email", DemoEmail}}, demo);
    const json right = PostJson("UserPoints/resetprogressdata.json", {{"type", "site"}, {"password", DemoPassword}, {"email", DemoEmail}}, demo);
    EXPECT_EQ(right["data"]["message"], "Too many failed sign-in attempts. Please try again in 10 minutes.");
}

TEST_F(SettingEndpointsTest, ASocialUsersResetNamesTheirOwnId)
{
    // A social account's reset carries no password. It names the account by user_id, which must be
    // the token's own user: 3 is accepted and 1 is not.
    const httplib::Headers kaito = Bearer(FacebookToken());
    EXPECT_EQ(PostJson("UserPoints/resetprogressdata.json", {{"type", "fb"}, {"user_id", "1"}}, kaito)["data"]["message"],
        "You may not read or change another user's data.");
    EXPECT_EQ(PostJson("UserPoints/resetprogressdata.json", {{"type", "fb"}, {"user_id", "3"}}, kaito)["data"]["status"], true);
}

TEST_F(SettingEndpointsTest, ADeactivatedAccountMeetsTheDeactivationTextAfterwards)
{
    // Comes before the real deactivation, so that the refusal is due to the other user's id alone.
    EXPECT_EQ(PostJson("users/deleteAccount.json", {{"id", "2"}}, demo)["data"]["message"], "You may not read or change another user's data.");
    const json answer = PostJson("users/deleteAccount.json", {{"id", "1"}}, demo);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["message"], "Your account deactivated succesfully.");

    // Sent with the token from before the deactivation, and answered with the deactivation text in
    // data. A new sign-in with the right password fails as well.
    const json after = GetJson("users/getuser/1.json", demo);
    EXPECT_EQ(after["data"]["status"], false);
    EXPECT_EQ(after["data"]["message"], "Your account deactivated succesfully.");
    EXPECT_EQ(PostJson("users/login.json", {{"type", "site"}, {"email", DemoEmail}, {"password", DemoPassword}})["data"]["status"], false);
}

TEST_F(SettingEndpointsTest, TheProviderLinksAreUpdatedAsSwitches)
{
    // The form names one provider link; learningpath_id, which it leaves out, must keep its value.
    const json linked = PostJson("users/updateuser.json", {{"id", "1"}, {"google_status", "1"}}, demo);
    ASSERT_EQ(linked["data"]["status"], true) << linked.dump();
    EXPECT_EQ(linked["data"]["results"][0]["google_status"], "1");
    EXPECT_EQ(linked["data"]["results"][0]["learningpath_id"], 1) << "the path stays";
    // A word such as "on" is not taken for a switch, tried here on the other link, fb_status.
    EXPECT_EQ(PostJson("users/updateuser.json", {{"id", "1"}, {"fb_status", "on"}}, demo)["data"]["message"], "Field \"fb_status\" must be 1 or 0.");
}

} // namespace
