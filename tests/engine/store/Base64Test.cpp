/*
 * Checks the Base64 encoder and decoder in both directions on fixed text pairs and on all 256 byte
 * values, then checks that malformed text gives a failed result.
 */
#include <gtest/gtest.h>

#include "engine/store/Base64.h"

using namespace engine;

namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    struct Case {
        const char* plain;
        const char* encoded;
    };
    for (Case c : {Case {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(BytesOf(c.plain)), c.encoded);
        auto decoded = Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded) << decoded.Error();
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    // 256 bytes are 85 groups of three plus one byte, so this also ends in padding. The input
    // holds bytes such as 0x00 and 0xFF that the text cases lack.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::string encoded = Base64::Encode(all);
    EXPECT_NE(encoded.find("+"), std::string::npos);
    EXPECT_NE(encoded.find("/"), std::string::npos);
    EXPECT_EQ(Base64::Decode(encoded).Value(), all);
}

TEST(Base64Test, RejectsTextThatIsNotBase64)
{
    // Covers lengths that are not a multiple of four, misplaced or repeated padding, whitespace,
    // and the URL-safe characters - and _.
    for (const char* text : {"Zg=", "Zm9", "Zm9v!", "Zg==Zg==", "Z===", "=Zg=", "Zm 9v", "Zm9v\n", "Zm-_"})
        EXPECT_FALSE(Base64::Decode(text)) << text;
}

} // namespace
