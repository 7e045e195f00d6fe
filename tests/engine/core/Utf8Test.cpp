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

} // namespace
