#pragma once

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Devserver.h"

namespace devserver_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// An url-encoded form body with the fields in the order given.
std::string FormBody(const Fields& fields);

// Parses an answer body; fails the test when it is not JSON.
nlohmann::json Parse(const std::string& body);

// A clock the test moves by hand, for the server's expiries and cool-downs.
class ManualClock {
public:
    std::chrono::steady_clock::time_point Now() const { return m_start + std::chrono::seconds(m_seconds.load()); }
    void Advance(std::chrono::seconds by) { m_seconds += by.count(); }
    devserver::BackendClock Source()
    {
        return [this] { return Now(); };
    }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::atomic<long long> m_seconds = 0;
};

// A started in-process devserver on the test's manual clock and a plain HTTP client for it.
class DevserverTest : public ::testing::Test {
protected:
    explicit DevserverTest(devserver::DevserverOptions options = {});
    void SetUp() override;

    // POST of a form to an endpoint under "/backend/api/"; the answer's body as JSON.
    httplib::Result Post(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers = {});
    nlohmann::json PostJson(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers = {});
    httplib::Result Get(const std::string& endpoint, const httplib::Headers& headers = {});
    nlohmann::json GetJson(const std::string& endpoint, const httplib::Headers& headers = {});

    // "data"."results" of a protected POST, which must pass: "valid token" and status true.
    nlohmann::json PostResults(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers);

    // A protected request the endpoint refuses: with `token` or without any,
    // the top-level "message" it gets and, when given, "data"."message".
    struct Refusal {
        const char* endpoint;
        Fields fields;
        bool withToken;
        const char* topMessage;
        const char* dataMessage;
    };
    void ExpectRefusals(const std::vector<Refusal>& refusals, const httplib::Headers& token);

    // A bearer token of a site account, and the header that carries it.
    std::string SiteToken(const std::string& email, const std::string& password, const std::string& id);
    static httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
    // Signs a fixture identity in at the stand-in provider; returns "results".
    nlohmann::json ProviderSignIn(const std::string& provider, const std::string& account = "");

    ManualClock clock; // before the server, which reads it
    devserver::Devserver server;
    std::unique_ptr<httplib::Client> client;
};

} // namespace devserver_test
