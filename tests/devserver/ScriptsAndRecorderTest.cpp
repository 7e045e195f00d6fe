/*
 * Tests two aids the dev server offers to tests: scripts, which replace an endpoint's next
 * answers, and the recorder, which keeps the requests that arrive. Scripts queue up and are used
 * one per request unless Times or Always says otherwise; when none is left, the real answer
 * returns. A test that reads the whole recorder clears it after getting its token, so that signing
 * in does not count. The last test stops and restarts the server and expects its state to survive.
 */
#include <chrono>

#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

class ScriptsAndRecorderTest : public DevserverTest {
protected:
    std::string Token() { return SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"); }
};

TEST_F(ScriptsAndRecorderTest, ScriptedAnswersReplaceTheNextAnswersOfAnEndpoint)
{
    const httplib::Headers bearer = Bearer(Token());
    // Six scripts for one endpoint, used in the order they are written here; the seventh request
    // finds none left.
    server.Script("users/getuser/1.json").Status(500);
    server.Script("users/getuser/1.json").RejectToken();
    server.Script("users/getuser/1.json").Deactivated();
    server.Script("users/getuser/1.json").Failure("Try again tomorrow.");
    server.Script("users/getuser/1.json").NotJson();
    // Json and Status shape the same script, so the body and the code arrive in a single answer.
    server.Script("users/getuser/1.json").Json({{"anything", 1}}).Status(201);

    auto first = Get("users/getuser/1.json", bearer);
    EXPECT_EQ(first->status, 500);

    const json rejected = GetJson("users/getuser/1.json", bearer);
    EXPECT_NE(rejected["message"], "valid token");

    const json deactivated = GetJson("users/getuser/1.json", bearer);
    EXPECT_EQ(deactivated["message"], "valid token");
    EXPECT_EQ(deactivated["data"]["status"], false);
    EXPECT_EQ(deactivated["data"]["message"], "Your account deactivated succesfully.");

    const json failure = GetJson("users/getuser/1.json", bearer);
    EXPECT_EQ(failure["data"]["status"], false);
    EXPECT_EQ(failure["data"]["message"], "Try again tomorrow.");

    auto notJson = Get("users/getuser/1.json", bearer);
    EXPECT_EQ(notJson->status, 200);
    // With exceptions turned off, parse gives a discarded value for text that is not JSON instead
    // of throwing.
    EXPECT_TRUE(json::parse(notJson->body, nullptr, false).is_discarded());

    auto custom = Get("users/getuser/1.json", bearer);
    EXPECT_EQ(custom->status, 201);
    EXPECT_EQ(json::parse(custom->body), json({{"anything", 1}}));

    EXPECT_EQ(GetJson("users/getuser/1.json", bearer)["data"]["results"][0]["id"], 1) << "scripts used up: the real answer";
}

TEST_F(ScriptsAndRecorderTest, TheTokenRequestIsScriptedInItsOwnShape)
{
    server.Script("users/token.json").Deactivated();
    server.Script("users/token.json").Failure("Token service is resting.");
    const Fields form = {{"type", "site"}, {"email", "demo@tavunai.test"}, {"password", "Veyari-demo-1"}, {"id", "1"}};
    // The token request answers with success at the top and no status inside data, so the same
    // Deactivated and Failure scripts have to come out in that shape. The whole object is
    // compared, data being an empty object.
    EXPECT_EQ(PostJson("users/token.json", form), json({{"success", false}, {"message", "Your account deactivated succesfully."}, {"data", json::object()}}));
    EXPECT_EQ(PostJson("users/token.json", form)["message"], "Token service is resting.");
    EXPECT_EQ(PostJson("users/token.json", form)["success"], true);
}

TEST_F(ScriptsAndRecorderTest, TimesPrefixesDelaysAndUnbuiltEndpointsCanBeScripted)
{
    const httplib::Headers bearer = Bearer(Token());
    // The star matches by prefix, and the two uses are shared by the matching requests: one for
    // user 1 and one for user 3 spend them, and the third gets the real 200.
    server.Script("users/getuser/*").Status(503).Times(2);
    EXPECT_EQ(Get("users/getuser/1.json", bearer)->status, 503);
    EXPECT_EQ(Get("users/getuser/3.json", bearer)->status, 503);
    EXPECT_EQ(Get("users/getuser/1.json", bearer)->status, 200);

    server.Script("users/getuser/1.json").Delay(std::chrono::milliseconds(150));
    // steady_clock is not moved by changes to the system time. The span covers the whole request,
    // so a lower bound is all that can be checked.
    const auto started = std::chrono::steady_clock::now();
    const json delayed = GetJson("users/getuser/1.json", bearer);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_EQ(delayed["data"]["status"], true) << "a delay alone keeps the real answer";

    // Requests do not use up an Always script, so it takes ClearScripts to end it. The 404
    // afterwards shows that the endpoint has no answer of its own.
    server.Script("users/resetpassword.json").Json({{"message", "valid token"}}).Always();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PostJson("users/resetpassword.json", {{"email", "demo@tavunai.test"}})["message"], "valid token");
    server.ClearScripts();
    EXPECT_EQ(Post("users/resetpassword.json", {{"email", "demo@tavunai.test"}})->status, 404);
}

TEST_F(ScriptsAndRecorderTest, ScriptsApplyToMediaByTheirWholePath)
{
    // A media file is named by its full path with the leading slash, unlike an API endpoint, which
    // is named by what follows /backend/api/.
    server.Script("/backend/img/login-logo.png").Status(404);
    EXPECT_EQ(client->Get("/backend/img/login-logo.png")->status, 404);
    EXPECT_EQ(client->Get("/backend/img/login-logo.png")->status, 200);
}

TEST_F(ScriptsAndRecorderTest, TheRecorderKeepsMethodPathHeadersAndFieldsInOrder)
{
    const std::string token = Token();
    // Must come after Token and before the two requests, which are then the whole list, login
    // first.
    server.Recorder().Clear();
    Post("users/login.json",
        {{"type", "site"}, {"email", "demo@tavunai.test"}, {"password", "Veyari-demo-1"}, {"social_id", ""}, {"name", ""}, {"profile_image", ""}});
    Get("users/getuser/1.json", Bearer(token));

    const auto all = server.Recorder().All();
    ASSERT_EQ(all.size(), 2u);
    const devserver::RecordedRequest& login = all[0];
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.path, "/backend/api/users/login.json");
    EXPECT_EQ(login.endpoint, "users/login.json");
    EXPECT_EQ(login.FieldNames(), (std::vector<std::string> {"type", "email", "password", "social_id", "name", "profile_image"}));
    EXPECT_EQ(login.Field("email"), "demo@tavunai.test");
    EXPECT_EQ(login.Field("name"), "");
    // Field tells an empty value from an absent one: name was sent empty and equals "",
    // provider_token was not sent and gives no value.
    EXPECT_FALSE(login.Field("provider_token"));
    EXPECT_FALSE(login.HasHeader("Authorization"));
    // httplib's server adds REMOTE_ADDR to a request's headers by itself, so the recorder has to
    // leave it out.
    EXPECT_FALSE(login.HasHeader("REMOTE_ADDR")) << "only what the client sent";

    const devserver::RecordedRequest& user = all[1];
    EXPECT_EQ(user.method, "GET");
    EXPECT_EQ(user.Header("authorization"), "Bearer " + token);
    EXPECT_TRUE(user.form.empty());
    EXPECT_EQ(server.Recorder().Count("users/getuser/1.json"), 1u);
    EXPECT_EQ(server.Recorder().Last()->endpoint, "users/getuser/1.json");
}

TEST_F(ScriptsAndRecorderTest, TheRecorderKeepsMultipartPartsInOrder)
{
    // The items are name, content, file name and content type. The audio's length is spelled out
    // because a string made from the literal alone would end at the first zero byte, after 4 of
    // its 12 bytes.
    const httplib::MultipartFormDataItems items = {
        {"user_id", "1", "", ""},
        {"audio", std::string("RIFF\0\0\0\0WAVE", 12), "myRecordfile.wav", "audio/wav"},
        {"exercise_id", "17", "", ""},
    };
    // Sent without a token and with the answer ignored: the request must be recorded even so.
    client->Post("/backend/api/exercise/saveRecordingAudioFile.json", items);
    const auto request = server.Recorder().Last("exercise/saveRecordingAudioFile.json");
    ASSERT_TRUE(request);
    ASSERT_EQ(request->parts.size(), 3u);
    EXPECT_EQ(request->parts[0].name, "user_id");
    EXPECT_EQ(request->parts[1].filename, "myRecordfile.wav");
    EXPECT_EQ(request->parts[1].contentType, "audio/wav");
    EXPECT_EQ(request->parts[1].content.size(), 12u);
    EXPECT_EQ(request->parts[2].content, "17");
    EXPECT_EQ(request->FieldNames(), (std::vector<std::string> {"user_id", "exercise_id"})) << "plain parts are the form";
}

// A back end that goes away and comes back: the port closes, then answers
// again with the same tokens, accounts and records.
TEST_F(ScriptsAndRecorderTest, AStoppedServerStartsAgainOnItsPortWithWhatItHeld)
{
    const httplib::Headers bearer = Bearer(Token());
    const int port = server.Port();
    server.Stop();
    EXPECT_FALSE(Get("users/getuser/1.json", bearer)) << "nothing answers while stopped";
    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(server.Start()) << "a running server does not start twice";
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(GetJson("users/getuser/1.json", bearer)["data"]["results"][0]["id"], 1) << "the token outlived the stop";
    // The request made while the server was stopped never reached the recorder, so the one after
    // the restart is the one counted.
    EXPECT_EQ(server.Recorder().Count("users/getuser/1.json"), 1u);
}

} // namespace
