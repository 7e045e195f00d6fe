#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSettings.h"

namespace {

TEST(AppSettingsTest, StoreIntTakesAKeyAndA32BitWholeNumber)
{
    auto settings = AppSettings::Parse({"--store-int", "userTimeRemainingForTheDay=30", "--store-int", "b=-2147483648", "--store", "c=7"});
    ASSERT_TRUE(settings) << settings.Error();
    EXPECT_EQ(settings->storedInts, (std::vector<std::pair<std::string, std::int32_t>> {{"userTimeRemainingForTheDay", 30}, {"b", -2147483648}}));
    EXPECT_EQ(settings->storedTexts, (std::vector<std::pair<std::string, std::string>> {{"c", "7"}}));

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
    for (const char* option : {"--feedback", "--backend", "--probe"})
        for (const char* bad : {"ftp://host/", "host/", ""}) {
            auto refused = AppSettings::Parse({option, bad});
            ASSERT_FALSE(refused) << option << " " << bad;
            EXPECT_EQ(refused.Error(), std::string(option) + " needs an http:// or https:// address");
        }
}

} // namespace
