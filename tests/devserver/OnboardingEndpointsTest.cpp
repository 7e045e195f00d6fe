// Sign-up and the onboarding's endpoints: what they answer, and the back end's
// checks (the token binds the user, only listed choices are taken).
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// Fixture user 1, who already follows path 1 and serves as the other user whose data the newcomer
// must not reach.
constexpr const char* DemoEmail = "demo@tavunai.test";
constexpr const char* DemoPassword = "Veyari-demo-1";
constexpr const char* NewcomerEmail = "newcomer@tavunai.test"; // fixture user 2, no path yet
constexpr const char* NewcomerPassword = "Veyari-new-2";

// Logs nobody in beforehand: signing up works without a token, and the tests that need one fetch
// it themselves.
class OnboardingEndpointsTest : public DevserverTest {
protected:
    // The defaults make a form that is accepted, so a test changes just the field it is about. The
    // order of the fields matters, because a test below removes the date of birth by its position.
    static Fields SignUpForm(std::string email, std::string password = "Kala-tresi-9", std::string repassword = "Kala-tresi-9", std::string dob = "1990-04-12")
    {
        return {{"email", std::move(email)}, {"password", std::move(password)}, {"name", "Ana Veyla"}, {"dob", std::move(dob)},
            {"repassword", std::move(repassword)}};
    }
};

TEST_F(OnboardingEndpointsTest, ASignUpCreatesASiteAccountThatLogsInWithItsPassword)
{
    // The address is sent in mixed case and used in lower case for the login below, so the account
    // must be found whatever the letters' case.
    const json answer = PostJson("users/signup.json", SignUpForm("Ana.Veyla@Mail.test"));
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    const json& user = answer["data"]["results"][0];
    EXPECT_TRUE(user["id"].is_number_integer());
    EXPECT_EQ(user["name"], "Ana Veyla");
    EXPECT_EQ(user["userType"], "site");
    // A new account has no learning path until the user picks one through updateuser.
    EXPECT_TRUE(user["learningpath_id"].is_null());
    EXPECT_FALSE(user.contains("password"));
    // Searching the whole answer as text also catches a password that is echoed under another key
    // or inside a message.
    EXPECT_EQ(answer.dump().find("Kala-tresi-9"), std::string::npos);

    const json login = PostJson("users/login.json", {{"type", "site"}, {"email", "ana.veyla@mail.test"}, {"password", "Kala-tresi-9"}});
    EXPECT_EQ(login["data"]["status"], true) << login.dump();
    EXPECT_EQ(login["data"]["results"][0]["id"], user["id"]);
}

TEST_F(OnboardingEndpointsTest, ASignUpIsRefusedWithAClearMessage)
{
    // "what" describes the row in failure output; the same message is expected at the top level
    // and in data.
    struct Case {
        const char* what;
        Fields form;
        const char* message;
    };
    Fields noDob = SignUpForm("ana@mail.test");
    // Index 3 is "dob", after email, password and name.
    noDob.erase(noDob.begin() + 3);
    // Each row breaks one rule. The passwords differ only in the case of their first letter, so
    // that comparison is exact, unlike the one for addresses. 2023 is not divisible by 4 and so
    // has no February 29, and "1990-4-12" fails because its month lacks the leading zero.
    const Case cases[] = {
        {"a missing field", noDob, "Missing field \"dob\"."},
        {"no address", SignUpForm("ana.mail.test"), "Please enter valid email."},
        {"a registered address, in other letters", SignUpForm("DEMO@tavunai.test"), "An account with this email already exists."},
        {"differing passwords", SignUpForm("ana@mail.test", "Kala-tresi-9", "kala-tresi-9"), "Password and confirm password should be same."},
        {"February 31", SignUpForm("ana@mail.test", "p", "p", "1990-02-31"), "Please enter a date of birth that exists."},
        {"February 29 of a common year", SignUpForm("ana@mail.test", "p", "p", "2023-02-29"), "Please enter a date of birth that exists."},
        {"not a date", SignUpForm("ana@mail.test", "p", "p", "1990-4-12"), "Please enter a date of birth that exists."},
        {"a date ahead", SignUpForm("ana@mail.test", "p", "p", "2999-01-01"), "A date of birth cannot lie in the future."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson("users/signup.json", c.form);
        EXPECT_EQ(answer["data"]["status"], false) << c.what;
        EXPECT_EQ(answer["data"]["message"], c.message) << c.what;
        // Here the top-level message repeats the reason. Requests that carry a token differ: there
        // it speaks about the token.
        EXPECT_EQ(answer["message"], c.message) << c.what;
    }
    // None of them made an account.
    const json login = PostJson("users/login.json", {{"type", "site"}, {"email", "ana@mail.test"}, {"password", "p"}});
    EXPECT_EQ(login["data"]["status"], false);
    // The address is still free, or this would be refused as already registered. The date is a
    // real leap day, the counterpart of the refused 2023-02-29, and the one-letter password shows
    // that the rows above did not fail because of theirs.
    EXPECT_EQ(PostJson("users/signup.json", SignUpForm("ana@mail.test", "p", "p", "2024-02-29"))["data"]["status"], true);
}

TEST_F(OnboardingEndpointsTest, TheListsNeedALiveTokenAndTheCallersOwnId)
{
    const std::string token = SiteToken(NewcomerEmail, NewcomerPassword, "2");
    const json paths = PostJson("LearningPath/getpath.json", {{"user_id", "2"}}, Bearer(token));
    ASSERT_EQ(paths["data"]["status"], true) << paths.dump();
    ASSERT_EQ(paths["data"]["results"].size(), 2u);
    // Comparing the whole object also fails when an entry gains or loses a field.
    EXPECT_EQ(paths["data"]["results"][0], (json {{"id", 1}, {"label", "Everyday Veyari"}, {"description", "Greetings, home, numbers, colours and stories."}}));
    EXPECT_EQ(paths["data"]["results"][1]["label"], "Travel Veyari");

    // The speeds are the same for everyone who is logged in, so this is a GET without a user id;
    // the token alone is required.
    const json speeds = GetJson("LearningSpeed/getspeed.json", Bearer(token));
    ASSERT_EQ(speeds["data"]["status"], true);
    // Collected into a vector so that one comparison covers the number of speeds, their values and
    // their order.
    std::vector<int> minutes;
    for (const json& speed : speeds["data"]["results"])
        minutes.push_back(speed["minutes"]);
    EXPECT_EQ(minutes, (std::vector<int> {10, 20, 30}));

    // The token belongs to user 2, so asking for user 1 is refused although the token itself is
    // valid.
    EXPECT_EQ(PostJson("LearningPath/getpath.json", {{"user_id", "1"}}, Bearer(token))["data"]["message"], "You may not read or change another user's data.");
    EXPECT_EQ(PostJson("LearningPath/getpath.json", {}, Bearer(token))["data"]["message"], "Missing field \"user_id\".");
    EXPECT_EQ(PostJson("LearningPath/getpath.json", {{"user_id", "2"}})["message"], "token missing");
    EXPECT_EQ(GetJson("LearningSpeed/getspeed.json", Bearer(std::string(64, '0')))["message"], "invalid token");
}

TEST_F(OnboardingEndpointsTest, AnUpdateTakesAListedPathOrSpeedOfTheCallerOnly)
{
    const std::string token = SiteToken(NewcomerEmail, NewcomerPassword, "2");
    const json path = PostJson("users/updateuser.json", {{"id", "2"}, {"learningpath_id", "2"}}, Bearer(token));
    ASSERT_EQ(path["data"]["status"], true) << path.dump();
    const json& user = path["data"]["results"][0];
    EXPECT_EQ(user["learningpath_id"], 2);
    EXPECT_EQ(user["learningpath"]["label"], "Travel Veyari");
    // Only the end of the URL is looked for, which keeps the test independent of the server's
    // address.
    EXPECT_NE(user["learningpath"]["FullImageUrl"].get<std::string>().find("/backend/img/path-travel.png"), std::string::npos);

    // Sends the speed alone: an update changes the fields it receives and must leave the path
    // chosen above in place.
    const json speed = PostJson("users/updateuser.json", {{"id", "2"}, {"learningspeed_id", "3"}}, Bearer(token));
    EXPECT_EQ(speed["data"]["results"][0]["learningspeed_id"], 3);
    EXPECT_EQ(speed["data"]["results"][0]["learningspeed"]["minutes"], 30);
    EXPECT_EQ(speed["data"]["results"][0]["learningpath_id"], 2) << "the path stays";
    // Reads the record again through another endpoint, to show that the change was stored and not
    // merely echoed.
    EXPECT_EQ(GetJson("users/getuser/2.json", Bearer(token))["data"]["results"][0]["learningspeed_id"], 3);

    struct Case {
        const char* what;
        Fields form;
        const char* message;
    };
    // "1 OR 1=1" starts with the listed id 1, so a parser that stops at the first non-digit would
    // accept it; the whole text has to be a number. A form with nothing but the id is an error,
    // not a silent success.
    const Case cases[] = {
        {"another user", {{"id", "1"}, {"learningpath_id", "1"}}, "You may not read or change another user's data."},
        {"no id", {{"learningpath_id", "1"}}, "Missing field \"id\"."},
        {"an unlisted path", {{"id", "2"}, {"learningpath_id", "9"}}, "Unknown learning path."},
        {"a path that is no number", {{"id", "2"}, {"learningpath_id", "1 OR 1=1"}}, "Unknown learning path."},
        {"an unlisted speed", {{"id", "2"}, {"learningspeed_id", "0"}}, "Unknown learning speed."},
        {"nothing to change", {{"id", "2"}}, "Nothing to update: send \"learningpath_id\", \"learningspeed_id\" or an on/off field."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson("users/updateuser.json", c.form, Bearer(token));
        EXPECT_EQ(answer["data"]["status"], false) << c.what;
        EXPECT_EQ(answer["data"]["message"], c.message) << c.what;
    }
    const json demo = GetJson("users/getuser/1.json", Bearer(SiteToken(DemoEmail, DemoPassword, "1")));
    EXPECT_EQ(demo["data"]["results"][0]["learningpath_id"], 1) << "another user's record is untouched";
    EXPECT_EQ(PostJson("users/updateuser.json", {{"id", "2"}, {"learningpath_id", "1"}})["message"], "token missing");
}

} // namespace
