#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/media/Waveform.h"
#include "tests/engine/media/AudioFixtures.h"

using namespace engine;
using audio_fixtures::MakeClip;

namespace {

TEST(WaveformTest, ColumnPeaksTakeTheLoudestSampleOfEachRunOverAllChannels)
{
    // 8 stereo frames; the right channel is louder in the second half.
    auto clip = MakeClip(8, 2, 8000, [](int i, int c) { return c == 0 ? -0.1f * static_cast<float>(i) : (i >= 4 ? 0.9f : 0.0f); });
    auto four = Waveform::ColumnPeaks(*clip, 4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_FLOAT_EQ(four[0], 0.1f);
    EXPECT_FLOAT_EQ(four[1], 0.3f);
    EXPECT_FLOAT_EQ(four[2], 0.9f);
    EXPECT_FLOAT_EQ(four[3], 0.9f);

    // Three columns over eight frames: runs of 2, 3 and 3 frames.
    auto three = Waveform::ColumnPeaks(*MakeClip(8, 1, 8000, [](int i, int) { return i == 2 ? 1.0f : 0.1f * static_cast<float>(i); }), 3);
    EXPECT_EQ(three, (std::vector<float> {0.1f, 1.0f, 0.7f}));

    // Fewer frames than columns: each column shows its nearest frame.
    auto wide = Waveform::ColumnPeaks(*MakeClip(2, 1, 8000, [](int i, int) { return i == 0 ? 0.5f : -0.25f; }), 4);
    EXPECT_EQ(wide, (std::vector<float> {0.5f, 0.5f, 0.25f, 0.25f}));
    EXPECT_TRUE(Waveform::ColumnPeaks(*clip, 0).empty());
}

// Which rows of column x carry the bar colour, top to bottom.
std::string Column(const Texture& t, int x)
{
    std::string rows;
    for (int y = 0; y < t.Height(); ++y)
        rows += t.GetPixel(x, y) == Color {0, 0, 1, 1} ? '#' : '.';
    return rows;
}

TEST(WaveformTest, BarsAreMirroredAboutTheMiddleAndStayInsideThePicture)
{
    Texture picture(6, 10, Color::Clear());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float heights[] = {0.0f, 0.4f, 1.0f, 7.0f, nan, -1.0f, 1.0f, 1.0f};
    std::uint64_t version = picture.Version();
    Waveform::PaintMirroredBars(picture, heights, {0, 0, 1, 1});
    EXPECT_NE(picture.Version(), version);
    EXPECT_EQ(Column(picture, 0), ".....#....");
    EXPECT_EQ(Column(picture, 1), "...#####..");
    EXPECT_EQ(Column(picture, 2), "##########");
    EXPECT_EQ(Column(picture, 3), "##########");
    EXPECT_EQ(Column(picture, 4), "..........");
    EXPECT_EQ(Column(picture, 5), ".....#....");
}

} // namespace
