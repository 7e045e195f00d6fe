/*
 * Checks the JSON layer from parsing to typed reads. Parse returns a result that holds either a
 * value or an error text, and the lenient reads answer nullopt when a value does not fit. The
 * Require family throws JsonError instead, which GuardedCall turns into a log line and a false
 * return. The last test covers the nesting limit, which applies to the text being parsed.
 */
#include <gtest/gtest.h>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/store/Json.h"

using namespace engine;

namespace {

// A parse error fails the test but still gives a null value, so the caller's remaining checks can
// run.
Json::Value Parsed(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed) << parsed.Error();
    return parsed ? std::move(parsed).Value() : Json::Value();
}

TEST(JsonTest, TextFormReadsValuesAsTheAnswersAreCompared)
{
    struct Case {
        const char* json;
        const char* text;
    };
    // Numbers come out in plain decimal without an exponent or a needless fraction: 3.0 gives "3"
    // and 1.5e-7 gives "0.00000015". Strings lose their quotes, while arrays and objects become
    // compact JSON.
    for (Case c : {Case {"true", "True"}, {"false", "False"}, {"0", "0"}, {"-42", "-42"}, {"18446744073709551615", "18446744073709551615"},
             {"2.5", "2.5"}, {"0.1", "0.1"}, {"3.0", "3"}, {"-0.25", "-0.25"}, {"1e20", "100000000000000000000"}, {"1.5e-7", "0.00000015"},
             {"\"True\"", "True"}, {"\"\"", ""}, {"\"Veyári\"", "Veyári"}, {"[1,\"a\"]", "[1,\"a\"]"}, {"{\"k\":1}", "{\"k\":1}"}}) {
        EXPECT_EQ(Json::TextForm(Parsed(c.json)), c.text) << c.json;
    }
    // Null has no text form at all, which keeps it apart from the empty string above.
    EXPECT_EQ(Json::TextForm(Parsed("null")), std::nullopt);
}

TEST(JsonTest, Int32ReadsAreStrict)
{
    struct Case {
        const char* json;
        std::optional<std::int32_t> value;
    };
    // A number passes if it is whole and in range, so 3.0 reads as 3 but 3.5 does not. A string
    // must be entirely an optional sign and decimal digits: "+5" passes, while spaces, "1e3" and
    // "0x10" fail. 2147483648 is one past INT32_MAX and is refused in either form, not wrapped.
    for (Case c : {Case {"7", 7}, {"\"7\"", 7}, {"\"-12\"", -12}, {"\"+5\"", 5}, {"2147483647", INT32_MAX}, {"\"-2147483648\"", INT32_MIN},
             {"3.0", 3}, {"2147483648", std::nullopt}, {"\"2147483648\"", std::nullopt}, {"3.5", std::nullopt}, {"\"1e3\"", std::nullopt},
             {"\" 7\"", std::nullopt}, {"\"7 \"", std::nullopt}, {"\"\"", std::nullopt}, {"\"+-5\"", std::nullopt}, {"\"0x10\"", std::nullopt},
             {"true", std::nullopt}, {"null", std::nullopt}, {"[7]", std::nullopt}}) {
        EXPECT_EQ(Json::ToInt32(Parsed(c.json)), c.value) << c.json;
    }
}

TEST(JsonTest, KeyTestsTellPresentNullArrayAndObjectApart)
{
    Json::Value answer = Parsed(R"({"s": "x", "n": null, "a": [], "o": {}})");
    EXPECT_TRUE(Json::Has(answer, "n"));
    EXPECT_FALSE(Json::Has(answer, "missing"));
    EXPECT_TRUE(Json::IsNull(answer, "n"));
    // A missing key is not null; Has and IsNull together tell the two apart.
    EXPECT_FALSE(Json::IsNull(answer, "missing"));
    EXPECT_TRUE(Json::IsArray(answer, "a"));
    EXPECT_FALSE(Json::IsArray(answer, "o"));
    EXPECT_TRUE(Json::IsObject(answer, "o"));
    EXPECT_FALSE(Json::IsObject(answer, "s"));
    EXPECT_FALSE(Json::Has(Parsed("[1]"), "s"));
}

TEST(JsonTest, RequiredReadsThrowSoTheCallbackGuardEndsTheHandler)
{
    Json::Value answer = Parsed(R"({"message": "valid token", "data": {"status": true, "count": "12", "results": null}})");
    const Json::Value& data = Json::Require(answer, "data");
    EXPECT_EQ(&data, &answer["data"]); // a reference into the answer, not a copy
    EXPECT_EQ(Json::RequireText(data, "status"), "True");
    EXPECT_EQ(Json::RequireInt32(data, "count"), 12);
    // The key exists but holds null, which Require treats like a missing key.
    EXPECT_THROW(Json::Require(data, "results"), JsonError);
    EXPECT_THROW(Json::RequireText(answer, "success"), JsonError);
    // The text is present but is not a number, so a failed conversion throws as well.
    EXPECT_THROW(Json::RequireInt32(answer, "message"), JsonError);
    EXPECT_THROW(Json::Require(Parsed("\"text\""), "data"), JsonError);

    ScopedLogCapture log;
    std::vector<std::string> steps;
    // The first step runs, the missing "token" throws in the second, and the third is skipped.
    // Work done before the throw stays done, so a handler should make its required reads before it
    // changes anything.
    bool completed = GuardedCall("LoginController: token answer", [&] {
        steps.push_back(Json::RequireText(answer, "message"));
        steps.push_back(Json::RequireText(Json::Require(answer, "data"), "token"));
        steps.push_back("never reached");
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(steps, std::vector<std::string> {"valid token"});
    EXPECT_TRUE(log.Contains("LoginController: token answer: JSON: missing key \"token\"")) << log.Text();
}

TEST(JsonTest, ParseFailuresAreResultsNotExceptions)
{
    // A number too large for a double is a failure too, not an exception.
    for (const char* text : {"", "{", "{\"a\": }", "not json", "{} trailing", "1E400", "{\"score\": -777E770}"}) {
        auto parsed = Json::Parse(text);
        EXPECT_FALSE(parsed) << text;
        EXPECT_NE(parsed.Error().find("JSON parse"), std::string::npos);
    }
}

TEST(JsonTest, AnAnswerNestedDeeperThanTheLimitIsNotJson)
{
    auto nested = [](std::size_t depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); };
    // At exactly MaxDepth the text must still parse; the loop below starts one level deeper.
    auto atLimit = Json::Parse(nested(Json::MaxDepth, '[', ']'));
    ASSERT_TRUE(atLimit) << atLimit.Error();
    EXPECT_FALSE(Json::TextForm(atLimit.Value())->empty()); // a dump of the deepest accepted value

    // The last two texts are never closed, and the last is not valid JSON after a few characters
    // either. They must still report the depth, so the limit does not wait for a syntax check of
    // the whole text.
    for (std::string text : {nested(Json::MaxDepth + 1, '[', ']'), nested(100000, '[', ']'), std::string(100000, '['), "{\"a\":" + std::string(100000, '{')}) {
        auto parsed = Json::Parse(text);
        EXPECT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find("nested deeper than 256 levels"), std::string::npos) << parsed.Error();
    }
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    std::string quoted = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    ASSERT_TRUE(Json::Parse(quoted));
    // The real depth is 1. Taking the escaped quote for the end of the string would count the 1000
    // braces after it.
    EXPECT_FALSE(Json::NestsDeeperThan(quoted, 1));
    EXPECT_TRUE(Json::NestsDeeperThan("[[\"]\"]]", 1));
}

} // namespace
