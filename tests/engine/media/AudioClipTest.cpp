/*
 * Checks that clips are made only from usable shapes, and that reads and writes wrap around the
 * end. Samples of all channels lie interleaved in one array, while lengths and offsets count
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/media/AudioClip.h"

using namespace engine;

namespace {

TEST(AudioClipTest, CreateMakesASilentClipAndRefusesShapesThatHoldNoSound)
{
    auto clip = AudioClip::Create("take", 44100 * 15, 1, 44100);
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ(clip.Value()->name, "take");
    EXPECT_EQ(clip.Value()->LengthSamples(), 661500);
    EXPECT_DOUBLE_EQ(clip.Value()->LengthSeconds(), 15.0);
    EXPECT_EQ(clip.Value()->Samples().size(), 661500u);
    EXPECT_EQ(clip.Value()->Samples()[1234], 0.0f);

    struct Shape {
        int length, channels, frequency;
    };
    // The last shape is valid number by number, but 2^30 frames of 8 channels make 2^33 values,
    // more than a 32-bit int can hold.
    for (Shape bad : {Shape {0, 1, 44100}, Shape {-5, 1, 44100}, Shape {10, 0, 44100}, Shape {10, 1, 0}, Shape {1 << 30, 8, 44100}}) {
        auto refused = AudioClip::Create("take", bad.length, bad.channels, bad.frequency);
        EXPECT_FALSE(refused) << bad.length << " " << bad.channels << " " << bad.frequency;
        EXPECT_NE(refused.Error().find("\"take\""), std::string::npos) << refused.Error();
    }
    // Three values do not fill whole stereo frames.
    EXPECT_FALSE(AudioClip::FromSamples("odd", 2, 8000, {0.1f, 0.2f, 0.3f}));
    EXPECT_FALSE(AudioClip::FromSamples("none", 1, 8000, {}));
}

TEST(AudioClipTest, DataIsReadAndWrittenAtAFrameOffsetAndWrapsAroundTheEnd)
{
    // Stereo, 4 frames: values 0..7.
    auto clip = AudioClip::FromSamples("ring", 2, 8000, {0, 1, 2, 3, 4, 5, 6, 7}).Value();
    std::vector<float> read(6);
    // Frame 2 of a stereo clip starts at value 4; after 7 the read goes on at 0.
    ASSERT_TRUE(clip->GetData(read, 2));
    EXPECT_EQ(read, (std::vector<float> {4, 5, 6, 7, 0, 1}));

    const std::vector<float> written {10, 11, 12, 13};
    // Writing starts at value 6, so 12 and 13 land in the first frame.
    ASSERT_TRUE(clip->SetData(written, 3));
    EXPECT_EQ(std::vector<float>(clip->Samples().begin(), clip->Samples().end()), (std::vector<float> {12, 13, 2, 3, 4, 5, 10, 11}));

    // Offsets do not wrap: with 4 frames, only 0 to 3 are accepted.
    EXPECT_FALSE(clip->GetData(read, 4));
    EXPECT_FALSE(clip->GetData(read, -1));
    EXPECT_FALSE(clip->SetData(written, 4));
}

} // namespace
