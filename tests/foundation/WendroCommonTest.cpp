/*
 * Pins down the helpers of WendroCommon and the constants for the back end and user types, mostly
 * with tables of input and expected result. No test needs a scene, a server or another test's
 * result, except that the backend address is shared state, which its test changes step by step and
 * finally resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

namespace {

struct NameCase {
    const char* url;
    const char* expected;
};

// The expected names follow from escaping the last segment and then dropping the percent signs.
// "My Photo.png" becomes "My%20Photo.png" and then "My20Photo.png"; an address already escaped
// gives the same name, so it is not escaped twice. A lone "%" becomes "%25", hence "10025.png".
// Query and fragment are cut off, and a backslash separates segments like a slash.
TEST(WendroCommonTest, GetFileNameTakesTheEscapedLastPathSegment)
{
    const NameCase cases[] = {
        {"", ""},
        {"https://cdn.example/a/b/pic.jpg", "pic.jpg"},
        {"https://cdn.example/img/My%20Pic.png?size=2#top", "My20Pic.png"},
        {"https://cdn.example/x/My Photo.png", "My20Photo.png"},
        {"https://cdn.example/y/My%20Photo.png", "My20Photo.png"},
        {"https://cdn.example/sounds/caf\xC3\xA9.mp3", "cafC3A9.mp3"},
        {"https://cdn.example/a/100%.png", "10025.png"},
        {"https://cdn.example/a/b/", ""},
        {"https://cdn.example", ""},
        {"https://cdn.example/a/..", ""},
        {"https://cdn.example/a/../b.png", "b.png"},
        {"https://cdn.example/a\\evil.png", "evil.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WendroCommon::GetFileName(c.url), c.expected) << c.url;
    // Text without a scheme and host is refused with an exception, unlike an absolute address
    // without a file, which gives an empty name.
    EXPECT_THROW(WendroCommon::GetFileName("pic.png"), std::invalid_argument);
    EXPECT_THROW(WendroCommon::GetFileName("/a/pic.png"), std::invalid_argument);
}

struct ValidCase {
    const char* text;
    bool valid;
};

TEST(WendroCommonTest, EmailAndCodeValidators)
{
    const ValidCase emails[] = {
        {"ana.m-b_1@mail.example.com", true},
        {"x@host.info", true},
        {"x@[192.168.0.1]", true},
        {"x@localhost", false},  // no dot in the domain
        {"x@host.abcde", false}, // last label of five letters
        {"", false},
        {"x@host.com\n", false},
        {"x y@host.com", false},
    };
    for (const auto& c : emails)
        EXPECT_EQ(WendroCommon::IsValidEmailAddress(c.text), c.valid) << c.text;
    // Exactly four digits pass; a leading zero counts as a digit like the others.
    const ValidCase codes[] = {{"0123", true}, {"123", false}, {"12345", false}, {"12a4", false}, {"", false}};
    for (const auto& c : codes)
        EXPECT_EQ(WendroCommon::IsValid4DigitNumericCode(c.text), c.valid) << c.text;
}

TEST(WendroCommonTest, ValidatorsRefuseLongTextBeforeAnyPatternRuns)
{
    // 254 bytes is the longest address; the regular expression would recurse once per character.
    std::string longest = std::string(64, 'a') + "@" + std::string(184, 'b') + ".info";
    // 64 + 1 + 184 + 5 = 254, so the next check's one extra "a" makes 255 and crosses the limit.
    ASSERT_EQ(longest.size(), 254u);
    EXPECT_TRUE(WendroCommon::IsValidEmailAddress(longest));
    EXPECT_FALSE(WendroCommon::IsValidEmailAddress("a" + longest));
    EXPECT_FALSE(WendroCommon::IsValidEmailAddress(std::string(50000, 'a') + "@host.com"));
    // A million characters would exhaust the stack if the length were checked after the match.
    EXPECT_FALSE(WendroCommon::IsValidEmailAddress(std::string(1000000, '.')));
    EXPECT_FALSE(WendroCommon::IsValid4DigitNumericCode(std::string(1000000, '1')));
}

TEST(WendroCommonTest, GetAspectRatioReducesScreenSizes)
{
    using P = std::pair<float, float>;
    // Both sides are divided by their greatest common divisor: 120 here gives 16 and 9, while 2340
    // and 1080 share 180 and give 13 and 6.
    EXPECT_EQ(WendroCommon::GetAspectRatio(1920, 1080), (P {16, 9}));
    EXPECT_EQ(WendroCommon::GetAspectRatio(2280, 1080), (P {19, 9}));
    EXPECT_EQ(WendroCommon::GetAspectRatio(2340, 1080), (P {13, 6}));
    EXPECT_EQ(WendroCommon::GetAspectRatio(1000, 1000), (P {1, 1}));
    EXPECT_THROW(WendroCommon::GetAspectRatio(10, 0), std::invalid_argument);
}

TEST(WendroCommonTest, ShuffleStringKeepsEveryCharacterWhole)
{
    EXPECT_EQ(WendroCommon::ShuffleString(""), "");
    EXPECT_EQ(WendroCommon::ShuffleString("a"), "a");
    const std::string word = "t\xC3\xA1v\xC5\xAB\xE2\x82\xAC"; // táv, ū and a three-byte sign
    bool changed = false;
    // Five characters have 120 orders, so one shuffle may well return the word unchanged; fifty
    // unchanged in a row would mean that nothing is shuffled.
    for (int i = 0; i < 50; ++i) {
        std::string shuffled = WendroCommon::ShuffleString(word);
        // Sorting the bytes compares content regardless of order. It cannot notice a character
        // torn apart, which is why the sequences are searched for as well.
        std::string a = word, b = shuffled;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b);
        // Every multi-byte character survives intact.
        for (const char* ch : {"\xC3\xA1", "\xC5\xAB", "\xE2\x82\xAC"})
            ASSERT_NE(shuffled.find(ch), std::string::npos) << shuffled;
        changed |= shuffled != word;
    }
    EXPECT_TRUE(changed);
}

TEST(WendroCommonTest, ScaleTextureSamplesAtEachPixelsLowerLeftCorner)
{
    // A 2x2 picture: top row red, green; bottom row blue, white.
    engine::Texture source(2, 2);
    // Row 0 is the top row, so the lower-left source pixel is (0, 1).
    source.SetPixel(0, 0, {1, 0, 0, 1});
    source.SetPixel(1, 0, {0, 1, 0, 1});
    source.SetPixel(0, 1, {0, 0, 1, 1});
    source.SetPixel(1, 1, {1, 1, 1, 1});
    engine::Texture one = WendroCommon::ScaleTexture(source, 1, 1);
    ASSERT_EQ(one.Width(), 1);
    // The only pixel's lower-left corner is the source's lower-left corner: blue.
    EXPECT_EQ(one.GetPixel(0, 0), (engine::Color {0, 0, 1, 1}));
    engine::Texture big = WendroCommon::ScaleTexture(source, 4, 4);
    EXPECT_EQ(big.GetPixel(0, 3), (engine::Color {0, 0, 1, 1}));
    // Second column of the bottom row: half-way between the two bottom pixels' centres.
    engine::Color mid = big.GetPixel(1, 3);
    // Column 1 of 4 samples at 1/4 of the width: 0.25 * 2 - 0.5 = 0, exactly the left pixel's
    // centre, so it is pure blue.
    EXPECT_NEAR(mid.r, 0.0, 0.01);
    // Column 2 samples at 0.5 * 2 - 0.5 = 0.5, an even mix of blue and white: red is 0.5 and blue
    // stays 1.
    mid = big.GetPixel(2, 3);
    EXPECT_NEAR(mid.r, 0.5, 0.01);
    EXPECT_NEAR(mid.b, 1.0, 0.01);
}

TEST(WendroConstantsTest, BackendAddressAndRunTimeFields)
{
    WendroServiceConstants::SetBackend("http://127.0.0.1:8080/backend/api/");
    EXPECT_EQ(WendroServiceConstants::BASE_URL, "http://127.0.0.1:8080/backend/api/");
    // A bare server address gets the API path appended, so both spellings lead to the same base.
    WendroServiceConstants::SetBackend("http://127.0.0.1:8080");
    EXPECT_EQ(WendroServiceConstants::BASE_URL, "http://127.0.0.1:8080/backend/api/");
    EXPECT_EQ(WendroConstants::TAVUNAI_LOGOIMG_LINK(), "http://127.0.0.1:8080/backend/img/ro-red.png");
    WendroServiceConstants::SetBackend({});
    // The default address is not spelled out: "backend/api/" has 12 characters, so finding it at
    // size - 12 means the address ends with it.
    EXPECT_EQ(WendroServiceConstants::BASE_URL.rfind("backend/api/"), WendroServiceConstants::BASE_URL.size() - 12);
    EXPECT_EQ(WendroConstants::UserTypeName(WendroConstants::UserType::google), "google");
    EXPECT_EQ(WendroConstants::ParseUserType("fb"), WendroConstants::UserType::fb);
    // Names are matched with their case, and an unknown one gives no value rather than a default.
    EXPECT_FALSE(WendroConstants::ParseUserType("Site"));
    EXPECT_NE(WendroConstants::USER_LEARNING_TIME_PER_DAY, WendroConstants::USER_LEARNING_SPEED);
}

} // namespace
