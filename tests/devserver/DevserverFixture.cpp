/*
 * Runs a devserver on a manual clock for each test and wraps its HTTP calls in helpers that report
 * failures to GoogleTest. SetUp() starts the server and then connects the client, so the helpers
 * work only after it. Post() and Get() return the raw result, while the JSON variants also expect
 * HTTP 200 and parse the body; the sign-in and refusal helpers build on those.
 */
#include "DevserverFixture.h"

namespace devserver_test {

// Letters, digits and "-_.~" stay; other bytes become "%" and two hex digits. "@" is 40 hex, so
// "a@b" becomes "a%40b", and a space becomes "%20", not "+".
std::string FormBody(const Fields& fields)
{
    static const char* hex = "0123456789ABCDEF";
    std::string body;
    auto encode = [&](const std::string& text) {
        // Unsigned, because std::isalnum() must not get a negative value and c >> 4 has to stay
        // within 0 to 15 as an index into hex.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                body.push_back(static_cast<char>(c));
            } else {
                body.push_back('%');
                body.push_back(hex[c >> 4]);
                body.push_back(hex[c & 15]);
            }
        }
    };
    for (const auto& [name, value] : fields) {
        // Even a field with a blank name and value leaves "=" in the body, so the separator is
        // never missed.
        if (!body.empty())
            body.push_back('&');
        encode(name);
        body.push_back('=');
        encode(value);
    }
    return body;
}

nlohmann::json Parse(const std::string& body)
{
    nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << "not JSON: " << body;
    return value;
}

namespace {
devserver::DevserverOptions WithClock(devserver::DevserverOptions options, ManualClock& clock)
{
    options.clock = clock.Source();
    return options;
}
} // namespace

// WithClock() calls into clock while server is being initialised, so the class must declare clock
// before server.
DevserverTest::DevserverTest(devserver::DevserverOptions options)
    : server(WithClock(std::move(options), clock))
{
}

void DevserverTest::SetUp()
{
    const engine::Status started = server.Start();
    ASSERT_TRUE(started) << started.Error();
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    // Ten-megabyte bodies under the sanitizers on a busy machine take longer than httplib's 5 s.
    client->set_read_timeout(std::chrono::seconds(60));
}

httplib::Result DevserverTest::Post(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
{
    return client->Post(("/backend/api/" + endpoint).c_str(), headers, FormBody(fields), "application/x-www-form-urlencoded");
}

// A failed transfer is reported and gives a null value instead of a crash. Refusals sent with HTTP
// 200 pass through here; for other statuses use Post().
nlohmann::json DevserverTest::PostJson(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
{
    auto result = Post(endpoint, fields, headers);
    if (!result) {
        ADD_FAILURE() << "POST " << endpoint << " failed: " << httplib::to_string(result.error());
        return {};
    }
    EXPECT_EQ(result->status, 200) << endpoint;
    return Parse(result->body);
}

nlohmann::json DevserverTest::PostResults(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
{
    // Not const, so that operator[] yields null for a missing key and the checks below can report
    // it.
    nlohmann::json answer = PostJson(endpoint, fields, headers);
    EXPECT_EQ(answer["message"], "valid token") << endpoint;
    EXPECT_EQ(answer["data"]["status"], true) << endpoint << ": " << answer.dump();
    return answer["data"]["results"];
}

void DevserverTest::ExpectRefusals(const std::vector<Refusal>& refusals, const httplib::Headers& token)
{
    for (const Refusal& r : refusals) {
        const nlohmann::json answer = PostJson(r.endpoint, r.fields, r.withToken ? token : httplib::Headers {});
        EXPECT_EQ(answer["message"], r.topMessage) << r.endpoint << " " << answer.dump();
        EXPECT_EQ(answer["data"]["status"], false) << r.endpoint;
        if (r.dataMessage) {
            EXPECT_EQ(answer["data"]["message"], r.dataMessage) << r.endpoint << " " << answer.dump();
        }
    }
}

httplib::Result DevserverTest::Get(const std::string& endpoint, const httplib::Headers& headers)
{
    return client->Get(("/backend/api/" + endpoint).c_str(), headers);
}

nlohmann::json DevserverTest::GetJson(const std::string& endpoint, const httplib::Headers& headers)
{
    auto result = Get(endpoint, headers);
    if (!result) {
        ADD_FAILURE() << "GET " << endpoint << " failed: " << httplib::to_string(result.error());
        return {};
    }
    EXPECT_EQ(result->status, 200) << endpoint;
    return Parse(result->body);
}

// When the answer has no "data", the test is marked as failed and the token comes back blank.
std::string DevserverTest::SiteToken(const std::string& email, const std::string& password, const std::string& id)
{
    const nlohmann::json answer = PostJson("users/token.json", {{"type", "site"}, {"email", email}, {"password", password}, {"id", id}});
    EXPECT_EQ(answer.value("success", false), true) << answer.dump();
    return answer.contains("data") ? answer["data"].value("token", "") : "";
}

nlohmann::json DevserverTest::ProviderSignIn(const std::string& provider, const std::string& account)
{
    const nlohmann::json answer = PostJson("devprovider/signin.json", {{"provider", provider}, {"account", account}});
    EXPECT_EQ(answer["data"]["status"], true) << answer.dump();
    return answer["data"]["results"];
}

} // namespace devserver_test
