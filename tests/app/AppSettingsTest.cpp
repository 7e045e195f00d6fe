/*
 * Feeds argument lists to AppSettings::Parse and checks either the settings it yields or its
 * refusal. A result converts to true when parsing succeeded, so the tests assert that before they
 * read a setting or call Error(). Stored values and screenshot actions are compared as whole
 * lists, which pins their order as well as their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSettings.h"

namespace {

TEST(AppSettingsTest, StoreIntTakesAKeyAndA32BitWholeNumber)
{
    auto settings = AppSettings::Parse({"--store-int", "userTimeRemainingForTheDay=30", "--store-int", "b=-2147483648", "--store", "c=7"});
    ASSERT_TRUE(settings) << settings.Error();
    // A repeated option adds an entry instead of replacing the last one. The second number is the
    // lowest that 32 bits hold.
    EXPECT_EQ(settings->storedInts, (std::vector<std::pair<std::string, std::int32_t>> {{"userTimeRemainingForTheDay", 30}, {"b", -2147483648}}));
    EXPECT_EQ(settings->storedTexts, (std::vector<std::pair<std::string, std::string>> {{"c", "7"}}));

    // Each entry breaks one rule: no number, no key, trailing text, one above the 32-bit maximum
    // of 2147483647, no equals sign, a space before the number.
    for (const char* bad : {"a=", "=3", "a=3x", "a=2147483648", "a", "a= 3"}) {
        auto refused = AppSettings::Parse({"--store-int", bad});
        ASSERT_FALSE(refused) << bad;
        EXPECT_EQ(refused.Error(), "--store-int needs KEY=N, N a 32-bit whole number") << bad;
    }
    EXPECT_FALSE(AppSettings::Parse({"--store-int"}));
}

TEST(AppSettingsTest, TheAddressesTakeOnlyHttpAndHttps)
{
    auto settings = AppSettings::Parse({"--feedback", "http://127.0.0.1:8080/feedback/", "--backend", "https://api.example/"});
    ASSERT_TRUE(settings) << settings.Error();
    EXPECT_EQ(settings->feedbackUrl, "http://127.0.0.1:8080/feedback/");
    // The three options share one rule and one wording, with the option's own name in front. An
    // empty address is refused too.
    for (const char* option : {"--feedback", "--backend", "--probe"})
        for (const char* bad : {"ftp://host/", "host/", ""}) {
            auto refused = AppSettings::Parse({option, bad});
            ASSERT_FALSE(refused) << option << " " << bad;
            EXPECT_EQ(refused.Error(), std::string(option) + " needs an http:// or https:// address");
        }
}

TEST(AppSettingsTest, TheActionsOfAScreenshotRunKeepTheirOrderAndRefuseWhatCannotBeDone)
{
    auto settings = AppSettings::Parse(
        {"--tap", "Canvas/A", "--tap-label", "Next", "--type", "ren", "--wait", "1.5", "--tap-named", "VoiceRecordBtn", "--pinch", "-3"});
    ASSERT_TRUE(settings) << settings.Error();
    using Kind = AppSettings::Action::Kind;
    std::vector<std::pair<Kind, std::string>> got;
    for (const auto& action : settings->actions)
        got.emplace_back(action.kind, action.text);
    // Each action keeps its argument as typed, even where it is also read as a number.
    EXPECT_EQ(got,
        (std::vector<std::pair<Kind, std::string>> {{Kind::Tap, "Canvas/A"}, {Kind::TapLabel, "Next"}, {Kind::Type, "ren"}, {Kind::Wait, "1.5"},
            {Kind::TapNamed, "VoiceRecordBtn"}, {Kind::Pinch, "-3"}}));
    EXPECT_DOUBLE_EQ(settings->actions[3].number, 1.5);
    EXPECT_DOUBLE_EQ(settings->actions[5].number, -3);

    // Besides missing and empty arguments, this covers the number limits: a wait of 1.5 passes
    // above, but 0 and 61 do not, and a pinch of -3 passes, but 0 and 21 do not.
    const std::vector<std::vector<std::string>> refused = {{"--tap-label"}, {"--tap-label", ""}, {"--type"}, {"--tap-named", ""}, {"--wait", "0"},
        {"--wait", "61"}, {"--wait", "soon"}, {"--pinch", "0"}, {"--pinch", "21"}, {"--pinch"}};
    for (const auto& arguments : refused)
        EXPECT_FALSE(AppSettings::Parse(arguments)) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
}

TEST(AppSettingsTest, AScriptRunsInTheWindowNotWithAScreenshot)
{
    // A lone dash counts as the script's path, not as another option.
    auto settings = AppSettings::Parse({"--script", "-", "--fake-microphone"});
    ASSERT_TRUE(settings) << settings.Error();
    EXPECT_EQ(settings->scriptPath, "-");
    EXPECT_TRUE(settings->fakeMicrophone);
    EXPECT_FALSE(AppSettings::Parse({"--script"}));
    auto refused = AppSettings::Parse({"--script", "road.txt", "--screenshot", "a.png"});
    ASSERT_FALSE(refused);
    // Only this part of the message is pinned, so the words around it may change.
    EXPECT_NE(refused.Error().find("leave out --screenshot"), std::string::npos) << refused.Error();
}

} // namespace
