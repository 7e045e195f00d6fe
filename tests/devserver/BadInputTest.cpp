#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

std::vector<std::string> g_logLines;
std::mutex g_logMutex;

devserver::DevserverOptions LoggingOptions()
{
    devserver::DevserverOptions options;
    options.log = [](std::string_view line) {
        std::lock_guard lock(g_logMutex);
        g_logLines.emplace_back(line);
    };
    return options;
}

class BadInputTest : public DevserverTest {
protected:
    BadInputTest()
        : DevserverTest(LoggingOptions())
    {
        g_logLines.clear();
    }

    // The error answer's status and message; it must be JSON like every answer.
    std::pair<int, std::string> ErrorOf(const httplib::Result& result)
    {
        if (!result)
            return {0, "no answer"};
        const json body = json::parse(result->body, nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << result->body;
        EXPECT_EQ(body["data"]["status"], false);
        return {result->status, body["data"].value("message", "")};
    }
};

TEST_F(BadInputTest, BadRequestsGetAClearErrorAnswer)
{
    const auto post = [&](const std::string& endpoint, const std::string& body) {
        return client->Post(("/backend/api/" + endpoint).c_str(), body, "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=site&email=%4")), std::pair(400, std::string("Malformed form body: broken percent escape in field 2.")));
    EXPECT_EQ(ErrorOf(post("users/login.json", "=nameless")), std::pair(400, std::string("Malformed form body: field 1 has no name.")));
    EXPECT_EQ(ErrorOf(client->Get("/backend/api/users/nothing.json")), std::pair(404, std::string("Unknown endpoint: /backend/api/users/nothing.json")));
    EXPECT_EQ(ErrorOf(client->Get("/elsewhere")).first, 404);
    EXPECT_EQ(ErrorOf(client->Get("/backend/api/users/login.json")).first, 405);
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=site&email=demo%40tavunai.test")), std::pair(200, std::string("Missing field \"password\".")));

    const std::string huge(10 * 1024 * 1024 + 1, 'a');
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=" + huge)).first, 413);
    const httplib::MultipartFormDataItems bigUpload = {{"image", huge, "big.png", "image/png"}};
    EXPECT_EQ(ErrorOf(client->Post("/backend/api/users/uploadgalleryimage.json", bigUpload)).first, 413);

    EXPECT_EQ(GetJson("sitesetting/fetchlink.json")["data"]["status"], true) << "the server answers on";
}

TEST_F(BadInputTest, ABodyJustUnderTheLimitIsRead)
{
    const std::string body = "email=" + std::string(10 * 1024 * 1024 - 6, 'a');
    auto result = client->Post("/backend/api/users/forgotpassword.json", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(json::parse(result->body)["data"]["message"], "Please enter valid email.");
}

TEST_F(BadInputTest, TheLogHasOneLinePerRequestWithoutFormValuesOrHeaders)
{
    const std::string token = SiteToken("demo@tavunai.test", "Veyari-demo-1", "1");
    Get("users/getuser/1.json", Bearer(token));
    client->Get("/backend/api/users/getuser/1.json?secret=query");
    Post("users/login.json", {{"type", "%%"}});
    server.Stop();

    std::lock_guard lock(g_logMutex);
    ASSERT_EQ(g_logLines.size(), 4u);
    EXPECT_TRUE(g_logLines[0].starts_with("POST /backend/api/users/token.json 200 ")) << g_logLines[0];
    EXPECT_TRUE(g_logLines[1].starts_with("GET /backend/api/users/getuser/1.json 200 ")) << g_logLines[1];
    for (const std::string& line : g_logLines)
        for (const std::string& secret : {std::string("Veyari-demo-1"), std::string("demo@"), token, std::string("Bearer"), std::string("secret")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(BadInputTest, ConcurrentClientsAllGetTheirAnswers)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 25;
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client local("127.0.0.1", server.Port());
            local.set_keep_alive(true);
            local.set_tcp_nodelay(true);
            const bool moderator = t % 2 == 1;
            const std::string body = devserver_test::FormBody({{"type", "site"},
                {"email", moderator ? "moderator@tavunai.test" : "demo@tavunai.test"}, {"password", moderator ? "Veyari-mod-5" : "Veyari-demo-1"}});
            const std::string record = moderator ? "/backend/api/users/getuser/5.json" : "/backend/api/users/getuser/1.json";
            for (int i = 0; i < kRounds; ++i) {
                auto token = local.Post("/backend/api/users/token.json", body, "application/x-www-form-urlencoded");
                const json answer = token ? json::parse(token->body, nullptr, false) : json();
                if (!token || answer.value("success", false) != true) {
                    ++failures;
                    continue;
                }
                auto user = local.Get(record.c_str(), {{"Authorization", "Bearer " + answer["data"]["token"].get<std::string>()}});
                if (!user || json::parse(user->body)["message"] != "valid token")
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(server.Recorder().All().size(), 2u * kThreads * kRounds);
}

struct BadFixture {
    const char* what;
    const char* usersJson;
    const char* error;
};

TEST(DevserverFixtures, ABrokenFixtureFileStopsTheStartWithItsReason)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("devserver-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const BadFixture cases[] = {
        {"not JSON", "{users: [", "is not a JSON object"},
        {"no users", R"({"users": []})", "\"users\" must be a non-empty array"},
        {"no password", R"({"users": [{"type": "site", "record": {"id": 1, "name": "A", "email": "a@b.test"}}]})", "user 1: a site account needs a \"password\""},
        {"duplicate id", R"({"users": [{"type": "site", "password": "p", "record": {"id": 1, "name": "A", "email": "a@b.test"}},
                                       {"type": "site", "password": "p", "record": {"id": 1, "name": "B", "email": "b@b.test"}}]})",
            "user 2: its id, e-mail or provider id is taken"},
    };
    for (const BadFixture& c : cases) {
        std::ofstream(folder / "users.json") << c.usersJson;
        devserver::DevserverOptions options;
        options.fixtures = folder;
        devserver::Devserver server(options);
        const engine::Status started = server.Start();
        EXPECT_FALSE(started) << c.what;
        EXPECT_NE(started.Error().find(c.error), std::string::npos) << c.what << ": " << started.Error();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
