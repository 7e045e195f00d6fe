/*
 * Checks the picture codec and texture sampling on a tiny picture whose four pixels all differ.
 * The codec tests send it through PNG and back, and feed the decoder data it must refuse with an
 * error text. The sampling test reads it at normalized coordinates, with v growing from the top
 * row down.
 */
#include <gtest/gtest.h>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"

using namespace engine;

namespace {

Texture TwoByTwo()
{
    // Top row: red, green; bottom row: blue, white (half transparent).
    Texture t(2, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(1, 0, {0, 1, 0, 1});
    t.SetPixel(0, 1, {0, 0, 1, 1});
    t.SetPixel(1, 1, Color::FromBytes(255, 255, 255, 128));
    return t;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel)
{
    Texture original = TwoByTwo();
    auto png = EncodePng(original);
    ASSERT_TRUE(png) << png.Error();
    auto decoded = DecodeImage(png.Value());
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->Width(), 2);
    EXPECT_EQ(decoded->Height(), 2);
    // PNG is lossless, so the pixels must match exactly, the half-transparent one included.
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
}

TEST(ImageTest, DataThatIsNoPictureFailsWithAnErrorText)
{
    const std::uint8_t text[] = {'<', 'h', 't', 'm', 'l', '>'};
    auto decoded = DecodeImage(text);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.Error().find("image decode"), std::string::npos);
    EXPECT_FALSE(DecodeImage({}));
    // A texture without pixels cannot be encoded; the failure comes back as a result.
    EXPECT_FALSE(EncodePng(Texture()));
}

TEST(ImageTest, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding)
{
    // A GIF header of 65535 x 65535 pixels and nothing else.
    const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0};
    auto decoded = DecodeImage(gif);
    ASSERT_FALSE(decoded);
    // The claimed size is about 4.3 billion pixels. An error about the size, not about the missing
    // data, shows that the size is checked first.
    EXPECT_NE(decoded.Error().find("too large"), std::string::npos) << decoded.Error();
}

struct SampleCase {
    float u, v;
    Color expected;
};

TEST(ImageTest, BilinearSamplesBlendNeighboursAndClampAtTheEdges)
{
    Texture t = TwoByTwo();
    // With two pixels to a side, the centres lie at 0.25 and 0.75. At the middle each pixel weighs
    // a quarter: red is (1 + 0 + 0 + 1) / 4 = 0.5, and alpha is (3 + 128/255) / 4, about 0.875.
    const SampleCase cases[] = {
        {0.25f, 0.25f, {1, 0, 0, 1}},                             // centre of the red pixel
        {0.5f, 0.25f, {0.5f, 0.5f, 0, 1}},                        // between red and green
        {0.5f, 0.5f, {0.5f, 0.5f, 0.5f, (3 + 128 / 255.0f) / 4}}, // the middle of all four
        {0.0f, 0.0f, {1, 0, 0, 1}},                               // clamped corner
        {-3.0f, 7.0f, {0, 0, 1, 1}},                              // far outside: the nearest edge pixel
    };
    for (const auto& c : cases) {
        Color got = t.SampleBilinear(c.u, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-3) << c.u << "," << c.v;
        EXPECT_NEAR(got.g, c.expected.g, 1e-3) << c.u << "," << c.v;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3) << c.u << "," << c.v;
        EXPECT_NEAR(got.a, c.expected.a, 1e-3) << c.u << "," << c.v;
    }
    t.SetFilter(FilterMode::Point);
    // Without blending, u 0.6 * 2 = 1.2 falls in column 1 and v 0.1 * 2 = 0.2 in row 0, the green
    // pixel.
    EXPECT_EQ(t.Sample(0.6f, 0.1f), (Color {0, 1, 0, 1}));
}

} // namespace
