/*
 * Sends the devserver malformed, oversized and misrouted requests and checks the status, the JSON
 * error and the log lines that result. The fixture's log callback appends to a global list under a
 * mutex, because the server may write from other threads while the test reads. Tests that examine
 * the log make their requests, stop the server and only then read the list. Two tests call the
 * text helpers directly, and the last one starts servers on broken fixture data and expects each
 * start to fail.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "DevserverFixture.h"
#include "devserver/Text.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

std::vector<std::string> g_logLines;
std::mutex g_logMutex;

// Whether a log line starts with the text. Each request of the test client has
// a connection of its own, and a line is written once its answer has gone out,
// so lines of consecutive requests may come in either order.
bool Logged(std::string_view start)
{
    // std::mutex is not recursive, so a caller must not hold g_logMutex here. The tests below call
    // Logged() first and take the lock afterwards.
    std::lock_guard lock(g_logMutex);
    return std::any_of(g_logLines.begin(), g_logLines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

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
        // Each test gets a new fixture object, but the list is global. Clearing it here, before
        // SetUp() starts the server, keeps one test's lines out of the next one's count.
        g_logLines.clear();
    }

    // The error answer's status and message; it must be JSON like every answer.
    std::pair<int, std::string> ErrorOf(const httplib::Result& result)
    {
        // A failed transfer has no response to dereference. Status 0 matches no expected status,
        // so the caller's comparison fails and shows this text.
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
    // Fields are counted from 1: "type=site" is field 1 and "email=%4" is field 2, whose escape
    // has one hex digit instead of two.
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=site&email=%4")), std::pair(400, std::string("Malformed form body: broken percent escape in field 2.")));
    EXPECT_EQ(ErrorOf(post("users/login.json", "=nameless")), std::pair(400, std::string("Malformed form body: field 1 has no name.")));
    EXPECT_EQ(ErrorOf(client->Get("/backend/api/users/nothing.json")), std::pair(404, std::string("Unknown endpoint: /backend/api/users/nothing.json")));
    EXPECT_EQ(ErrorOf(client->Get("/elsewhere")).first, 404);
    EXPECT_EQ(ErrorOf(client->Get("/backend/api/users/login.json")).first, 405);
    // A well-formed body that lacks a field is refused by the endpoint with HTTP 200, so only
    // data.status tells the client of the failure.
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=site&email=demo%40tavunai.test")), std::pair(200, std::string("Missing field \"password\".")));

    // 10485761 bytes, one more than 10 MiB, so the form body and the upload are both too large
    // before their framing is counted.
    const std::string huge(10 * 1024 * 1024 + 1, 'a');
    EXPECT_EQ(ErrorOf(post("users/login.json", "type=" + huge)).first, 413);
    const httplib::MultipartFormDataItems bigUpload = {{"image", huge, "big.png", "image/png"}};
    EXPECT_EQ(ErrorOf(client->Post("/backend/api/users/uploadgalleryimage.json", bigUpload)).first, 413);

    EXPECT_EQ(GetJson("sitesetting/fetchlink.json")["data"]["status"], true) << "the server answers on";
}

struct NotUtf8 {
    const char* what;
    std::function<httplib::Result(httplib::Client&)> send;
    const char* message;
};

TEST_F(BadInputTest, TextThatIsNotUtf8GetsA400NotAnInternalError)
{
    const auto post = [](const char* endpoint, std::string body) {
        // The closure keeps its own copy of body, as the parameter is gone by the time the request
        // is sent. It keeps endpoint as a bare pointer, which is enough for string literals.
        return [endpoint, body](httplib::Client& c) {
            return c.Post((std::string("/backend/api/") + endpoint).c_str(), body, "application/x-www-form-urlencoded");
        };
    };
    const auto get = [](const char* path) { return [path](httplib::Client& c) { return c.Get(path); }; };
    // The sequences break different rules. C0 AF spells "/" (2F) in two bytes where one is enough;
    // ED A0 80 works out to D000 + 800 = U+D800, a surrogate; F4 90 80 80 to 100000 + 10000 =
    // U+110000, one past the last code point; E2 82 lacks the third byte that its lead byte
    // announces.
    const NotUtf8 cases[] = {
        {"a stray byte in the path", get("/backend/api/users/getuser/%FF.json"), "Malformed request: the path is not valid UTF-8."},
        {"an overlong '/' in an unknown path", get("/x%C0%AFy"), "Malformed request: the path is not valid UTF-8."},
        {"a surrogate in the query", get("/backend/api/sitesetting/fetchlink.json?q=%ED%A0%80"), "Malformed request: the query is not valid UTF-8."},
        // With the right credentials the refusal quotes "id": this was an HTTP 500.
        {"a value the answer quotes", post("users/token.json", "type=site&email=demo%40tavunai.test&password=Veyari-demo-1&id=%FF"),
            "Malformed form body: field 4 is not valid UTF-8."},
        {"a code point past U+10FFFF in a name", post("users/login.json", "type=site&%F4%90%80%80=x"), "Malformed form body: field 2 is not valid UTF-8."},
        {"a sequence cut short", post("users/forgotpassword.json", "email=a%E2%82"), "Malformed form body: field 1 is not valid UTF-8."},
        {"a plain multipart field",
            [](httplib::Client& c) {
                return c.Post("/backend/api/users/login.json", httplib::MultipartFormDataItems {{"type", "site", "", ""}, {"email", "\xC3(", "", ""}});
            },
            "Malformed multipart body: part 2 is not valid UTF-8."},
    };
    for (const NotUtf8& c : cases)
        EXPECT_EQ(ErrorOf(c.send(*client)), std::pair(400, std::string(c.message))) << c.what;

    // Well-formed text of every length passes on to the endpoint.
    const json login = PostJson("users/login.json", {{"type", "site"}, {"email", "m\u00efra\u20ac\U0001F600@tavunai.test"}, {"password", "x"}});
    EXPECT_EQ(login["data"]["message"], "Invalid email or password.");
}

TEST(DevserverText, Utf8IsCheckedStrictly)
{
    // Valid and invalid rows meet at the borders: F4 8F BF BF is U+10FFFF, the last code point,
    // and F4 90 80 80 is the value after it. C1 BF would give 40 + 3F = 7F, which fits in one
    // byte, so it is overlong.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"\x80", false},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"ok\xE2\x82", false},
    };
    // The failure text is dumped with the replacing error handler, because dump() in its default
    // strict mode throws on text that is not UTF-8.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(devserver::IsValidUtf8(text), valid) << json(std::string(text)).dump(-1, ' ', true, json::error_handler_t::replace);
}

TEST(DevserverText, LogTextEscapesWhatCouldForgeOrColourALine)
{
    EXPECT_EQ(devserver::LogEscaped("/a\nGET /b 200"), "/a\\x0aGET /b 200");
    EXPECT_EQ(devserver::LogEscaped("\r\t\x1B[31m\x7F"), "\\x0d\\x09\\x1b[31m\\x7f");
    // U+0085 is the bytes C2 85, and each is escaped on its own. C2 A0 has the same lead byte but
    // stays, so the choice depends on the whole character.
    EXPECT_EQ(devserver::LogEscaped("\xC2\x85 \xC2\xA0"), "\\xc2\\x85 \xC2\xA0") << "C1 controls, but not U+00A0";
    EXPECT_EQ(devserver::LogEscaped("\xFF\xC3"), "\\xff\\xc3");
    // The input has a real backslash before "x0ab". Left single, it would look the same in the log
    // as an escaped line feed.
    EXPECT_EQ(devserver::LogEscaped("a\\x0ab"), "a\\\\x0ab") << "a backslash in the text stays distinguishable";
    EXPECT_EQ(devserver::LogEscaped("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xC3\xA9 \xE2\x82\xAC");
}

struct MethodCase {
    const char* method;
    const char* path;
    int status;
};

// The path decides first: an unknown one gets 404 whatever the method, and a known one, the image
// included, gets 405 for a method it does not take.
TEST_F(BadInputTest, OtherMethodsOnAKnownPathGet405)
{
    const MethodCase cases[] = {
        {"GET", "/backend/api/users/login.json", 405},
        {"HEAD", "/backend/api/users/login.json", 405},
        {"PUT", "/backend/api/users/login.json", 405},
        {"PATCH", "/backend/api/users/login.json", 405},
        {"DELETE", "/backend/api/users/login.json", 405},
        {"OPTIONS", "/backend/api/users/login.json", 405},
        {"TRACE", "/backend/api/users/login.json", 405},
        {"PUT", "/backend/api/users/getuser/1.json", 405},
        {"OPTIONS", "/backend/img/login-logo.png", 405},
        {"OPTIONS", "/backend/api/users/nothing.json", 404},
        {"TRACE", "/elsewhere", 404},
    };
    for (const MethodCase& c : cases) {
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        const httplib::Result result = client->send(request);
        ASSERT_TRUE(result) << c.method << " " << c.path;
        EXPECT_EQ(result->status, c.status) << c.method << " " << c.path;
        // An answer to HEAD carries no body, so ErrorOf() would report it as broken JSON.
        if (std::string_view(c.method) != "HEAD") {
            EXPECT_EQ(ErrorOf(result).first, c.status) << c.method << " " << c.path << ": the error answer is JSON";
        }
    }
}

TEST_F(BadInputTest, ALogLineCannotBeForgedFromThePath)
{
    // "%0A" decodes to a line feed. Written raw, it would start a second line reading "GET /forged
    // 200", as if that request had been made.
    client->Get("/backend/api/users/x%0AGET%20/forged%20200.json");
    client->Get("/backend/api/users/%1B[2J%FF.json");
    server.Stop();

    EXPECT_TRUE(Logged("GET /backend/api/users/x\\x0aGET /forged 200.json 404 "));
    EXPECT_TRUE(Logged("GET /backend/api/users/\\x1b[2J\\xff.json 400 "));
    std::lock_guard lock(g_logMutex);
    EXPECT_EQ(g_logLines.size(), 2u);
}

TEST_F(BadInputTest, ABodyJustUnderTheLimitIsRead)
{
    // "email=" takes 6 bytes, so the body is 10 * 1024 * 1024 = 10485760 bytes in total. The
    // endpoint's own message below shows that it was read and parsed.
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

    EXPECT_TRUE(Logged("POST /backend/api/users/token.json 200 "));
    EXPECT_TRUE(Logged("GET /backend/api/users/getuser/1.json 200 "));
    std::lock_guard lock(g_logMutex);
    // One token request, two reads of the user and one login make four. An empty list would let
    // the loop below pass without checking anything.
    ASSERT_EQ(g_logLines.size(), 4u);
    for (const std::string& line : g_logLines)
        for (const std::string& secret : {std::string("Veyari-demo-1"), std::string("demo@"), token, std::string("Bearer"), std::string("secret")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(BadInputTest, ConcurrentClientsAllGetTheirAnswers)
{
    constexpr int Threads = 8;
    constexpr int Rounds = 25;
    // The threads only count failures; the number is compared after the joins, when it can no
    // longer change.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client local("127.0.0.1", server.Port());
            local.set_keep_alive(true);
            local.set_tcp_nodelay(true);
            const bool moderator = t % 2 == 1;
            const std::string body = devserver_test::FormBody({{"type", "site"},
                {"email", moderator ? "moderator@tavunai.test" : "demo@tavunai.test"}, {"password", moderator ? "Veyari-mod-5" : "Veyari-demo-1"}});
            const std::string record = moderator ? "/backend/api/users/getuser/5.json" : "/backend/api/users/getuser/1.json";
            for (int i = 0; i < Rounds; ++i) {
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
    // 2 requests in each of 25 rounds on 8 threads make 400; a smaller number would mean requests
    // were skipped or not recorded.
    EXPECT_EQ(server.Recorder().All().size(), 2u * Threads * Rounds);
}

struct BadFixture {
    const char* what;
    const char* usersJson;
    const char* error;
};

TEST(DevserverFixtures, ABrokenFixtureFileStopsTheStartWithItsReason)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("devserver-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // In the duplicate row the e-mails differ, so the clash is the id alone, and users count from
    // 1, which makes the second entry "user 2". In the first friendship row, 9 is no account's id.
    const BadFixture cases[] = {
        {"not JSON", "{users: [", "is not a JSON object"},
        {"no users", R"({"users": []})", "\"users\" must be a non-empty array"},
        {"no password", R"({"users": [{"type": "site", "record": {"id": 1, "name": "A", "email": "a@b.test"}}]})", "user 1: a site account needs a \"password\""},
        {"duplicate id", R"({"users": [{"type": "site", "password": "p", "record": {"id": 1, "name": "A", "email": "a@b.test"}},
                                       {"type": "site", "password": "p", "record": {"id": 1, "name": "B", "email": "b@b.test"}}]})",
            "user 2: its id, e-mail or provider id is taken"},
        {"friend of nobody", R"({"friendships": [[1, 9]], "users": [{"type": "site", "password": "p", "record": {"id": 1, "name": "A", "email": "a@b.test"}}]})",
            "\"friendships\" must hold pairs [user, friend] of two accounts' ids"},
        {"oneself as friend", R"({"friendships": [[1, 1]], "users": [{"type": "site", "password": "p", "record": {"id": 1, "name": "A", "email": "a@b.test"}}]})",
            "\"friendships\" must hold pairs"},
    };
    for (const BadFixture& c : cases) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Start() reads it. Opening it also truncates the text of the previous case.
        std::ofstream(folder / "users.json") << c.usersJson;
        devserver::DevserverOptions options;
        options.fixtures = folder;
        devserver::Devserver server(options);
        const engine::Status started = server.Start();
        // EXPECT instead of ASSERT, so a failing case does not skip the remaining ones or the
        // removal of the folder.
        EXPECT_FALSE(started) << c.what;
        EXPECT_NE(started.Error().find(c.error), std::string::npos) << c.what << ": " << started.Error();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
