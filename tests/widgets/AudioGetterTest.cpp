#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "widgets/AudioGetter.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(int channels, std::vector<float> samples)
{
    return AudioClip::FromSamples("fixture", channels, 8000, std::move(samples)).Value();
}

struct WaveformRow {
    const char* what;
    int channels;
    std::vector<float> samples;
    int size;
    float sat;
    std::vector<float> bars;
};

class GetWaveformTest : public ::testing::TestWithParam<WaveformRow> {};

TEST_P(GetWaveformTest, SumsPackPlusOneAbsoluteValuesPerBarOverTheLargestCompleteBar)
{
    const WaveformRow& row = GetParam();
    auto bars = AudioGetter::GetWaveform(*Clip(row.channels, row.samples), row.size, row.sat);
    ASSERT_EQ(bars.size(), row.bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_FLOAT_EQ(bars[i], row.bars[i]) << "bar " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GetWaveformTest,
    ::testing::Values(
        // 3 frames, 5 bars: pack 0, one value per bar, the rest stay 0.
        WaveformRow {"ShorterThanSize", 1, {0.5f, -1.0f, 0.25f}, 5, 1, {0.5f, 1.0f, 0.25f, 0, 0}},
        // 4 × 3 + 2 frames, 4 bars: pack 3, so bars of 4 values and a last one of 2,
        // which is the loudest but takes no part in the largest (bar 0): it is capped.
        WaveformRow {"IncompleteLastBarOutOfTheMaximum", 1, {0.25f, -0.25f, 0.25f, -0.25f, 0.125f, 0.125f, -0.125f, 0.125f, 0, 0.25f, 0, 0, 1, -1}, 4,
            1, {1, 0.5f, 0.25f, 1}},
        // Saturation 0.5 halves the divisor.
        WaveformRow {"SaturationHalf", 1, {0.25f, -0.25f, 0.25f, -0.25f, 0.125f, 0.125f, -0.125f, 0.125f, 0, 0.25f, 0, 0, 1, -1}, 4, 0.5f, {1, 1, 0.5f, 1}},
        // Stereo, 4 frames: n = 4 values are read, L0 R0 L1 R1; frames 2 and 3 are never seen.
        // pack 2: bar 0 holds L0 R0 L1, bar 1 the incomplete R1.
        WaveformRow {"StereoReadsTheFirstNInterleavedValues", 2, {0.5f, -0.25f, 0.25f, 0.5f, 8, 8, 8, 8}, 2, 1, {1, 0.5f}},
        WaveformRow {"NoBars", 1, {0.5f, 1}, 0, 1, {}}, WaveformRow {"NegativeSize", 1, {0.5f, 1}, -3, 1, {}}),
    [](const ::testing::TestParamInfo<WaveformRow>& row) { return std::string(row.param.what); });

TEST(GetWaveformTest, ASilentClipGivesBarsOfNoNumberThatPaintNothing)
{
    auto bars = AudioGetter::GetWaveform(*Clip(1, std::vector<float>(100, 0.0f)), 10, 1);
    ASSERT_EQ(bars.size(), 10u);
    for (float b : bars)
        EXPECT_TRUE(std::isnan(b));
    auto picture = AudioGetter::PaintWaveformSpectrum(bars, 50, Color::White());
    for (std::uint8_t byte : picture->Pixels())
        ASSERT_EQ(byte, 0);
}

// Columns of bars 0, 0.5 and 1, and one that is no number, at height 50 (mid 25):
// rows mid ± j for j up to bar × 25, the row one past the last left out.
TEST(PaintWaveformSpectrumTest, PaintsMirroredColumnsInsideThePicture)
{
    const float bars[] = {0, 0.5f, 1, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    const Color c = Color::FromBytes(200, 40, 40);
    auto picture = AudioGetter::PaintWaveformSpectrum(bars, 50, c);
    ASSERT_EQ(picture->Width(), 5);
    ASSERT_EQ(picture->Height(), 50);
    auto painted = [&](int x, int y) { return picture->GetPixel(x, y).a > 0; };
    struct Rows {
        int first;
        int last; // -1: none
    };
    const Rows expected[] = {{25, 25}, {13, 37}, {0, 49}, {0, -1}, {0, 49}};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 50; ++y)
            EXPECT_EQ(painted(x, y), y >= expected[x].first && y <= expected[x].last) << "column " << x << ", row " << y;
    Color p = picture->GetPixel(1, 25);
    EXPECT_NEAR(p.r, 200 / 255.0f, 1e-3f);
    EXPECT_NEAR(p.a, 1, 1e-3f);
    EXPECT_NE(picture->Version(), 0u); // a renderer uploads it
}

TEST(PaintWaveformSpectrumTest, NoBarsOrNoRowsGiveAnEmptyPicture)
{
    EXPECT_TRUE(AudioGetter::PaintWaveformSpectrum({}, 50, Color::White())->Empty());
    const float bars[] = {1};
    EXPECT_TRUE(AudioGetter::PaintWaveformSpectrum(bars, 0, Color::White())->Empty());
}

} // namespace
