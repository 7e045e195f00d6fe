#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8Test, OnlyWellFormedSequencesAreValid)
{
    for (const char* good : {"", "Veyari", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(IsValidUtf8(good)) << ::testing::PrintToString(good);
    // Cut short, a stray continuation byte, "/" overlong in two and in three
    // bytes, a UTF-16 surrogate, past U+10FFFF, a byte UTF-8 never uses.
    for (const char* bad : {"\xC3", "a\xC3(", "\xA9", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(IsValidUtf8(bad)) << ::testing::PrintToString(bad);
}

TEST(Utf8Test, StepsByCodePointAndKeepsStrayBytesWithTheCharacterBefore)
{
    const std::string text = "t\xC3\xA1\xE2\x82\xAC"; // t, á and a three-byte sign
    EXPECT_EQ(Utf8Length(text), 3u);
    EXPECT_EQ(Utf8Offset(text, 2), 3u);
    EXPECT_EQ(Utf8Offset(text, 9), text.size());
    EXPECT_EQ(Utf8Next(text, 1), 3u);
    EXPECT_EQ(Utf8Previous(text, text.size()), 3u);
    EXPECT_EQ(Utf8Previous(text, 0), 0u);
    // A continuation byte with no lead byte is part of the character before it.
    EXPECT_EQ(Utf8Next("a\x80"
                       "b",
                  0),
        2u);
    EXPECT_EQ(Utf8Length("a\x80"
                         "b"),
        2u);
}

TEST(Utf8Test, LowersTheCapitalsOfLatinGreekAndCyrillicAndNothingElse)
{
    struct Case {
        const char* text;
        const char* lowered;
    };
    const Case cases[] = {
        {"Mira TALVEN", "mira talven"},
        {"\xC3\x89LODIE \xC3\x97 \xC3\x9F",
            "\xC3\xA9"
            "lodie \xC3\x97 \xC3\x9F"}, // É lowered; the multiplication sign and ß kept
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xC5\xB8",
            "\xC5\x82\xC3\xB3"
            "d\xC5\xBA \xC3\xBF"},                                                                // Łódź, Ÿ
        {"\xCE\x91\xCE\xB8\xCE\x97\xCE\x9D\xCE\x91", "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1"}, // ΑθΗΝΑ
        {"\xD0\x81\xD0\x96\xD0\xAF", "\xD1\x91\xD0\xB6\xD1\x8F"},                                 // ЁЖЯ
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},                         // three and four bytes stay
        {"A\xC3", "a\xC3"}, {"\xC3(", "\xC3("}, {"\xC1\x81", "\xC1\x81"},                         // cut short, no continuation, overlong
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Lowered(c.text), c.lowered) << ::testing::PrintToString(c.text);
}

} // namespace
