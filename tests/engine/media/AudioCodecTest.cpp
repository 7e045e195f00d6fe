/*
 * Checks that clips survive being written as 16-bit WAV and decoded again, and that input which is
 * not whole sound gives an error instead of a clip. Round trips go through a file with WriteWav
 * and ReadAudioClip, or through memory with EncodeWav and DecodeAudioClip. The header is also
 * checked at fixed byte offsets, so a mistake shared by writer and reader cannot cancel itself
 * out. Broken input comes from a table of small functions, some of which write a real sound file
 * into the test's folder and cut it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/AudioCodec.h"
#include "engine/store/Files.h"
#include "tests/engine/media/AudioFixtures.h"

using namespace engine;
using audio_fixtures::MakeClip;
using audio_fixtures::TempFolder;
using audio_fixtures::Tone;
using audio_fixtures::WriteSoundFile;

namespace {

// WAV stores the lowest byte first: A0 0F 00 00 reads as 160 + 15 * 256 = 4000. The top byte is
// cast before its shift because, as an int, 0x80 or more would run into the sign bit. The caller
// makes sure four bytes exist at the offset.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// The fixture is built anew for each test, so files of one test do not meet those of another.
class AudioCodecTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(AudioCodecTest, WavWrittenAndReadBackKeepsLengthRateAndSamplesWithin16BitRounding)
{
    // Stereo at 22,050 Hz; the right channel runs out of range on purpose.
    auto clip = MakeClip(1000, 2, 22050, [](int i, int c) { return c == 0 ? std::sin(i * 0.01f) * 0.9f : (i - 500) / 250.0f; });
    auto path = folder.Path() / "myRecordfile.wav";
    ASSERT_TRUE(WriteWav(path, *clip));

    auto bytes = Files::ReadBytes(path).Value();
    // A 44-byte header, then 1000 frames of 2 channels at 2 bytes each. The size field at offset
    // 40 counts only those 4000 bytes.
    ASSERT_EQ(bytes.size(), 44u + 1000 * 2 * 2);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le16(bytes, 20), 1);      // PCM
    EXPECT_EQ(Le16(bytes, 22), 2);      // channels
    EXPECT_EQ(Le32(bytes, 24), 22050u); // rate
    EXPECT_EQ(Le16(bytes, 34), 16);     // bits
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    EXPECT_EQ(Le32(bytes, 40), 4000u);

    auto back = ReadAudioClip(path);
    ASSERT_TRUE(back) << back.Error();
    // The clip takes its name from the file name without the extension.
    EXPECT_EQ(back.Value()->name, "myRecordfile");
    EXPECT_EQ(back.Value()->LengthSamples(), 1000);
    EXPECT_EQ(back.Value()->Channels(), 2);
    EXPECT_EQ(back.Value()->Frequency(), 22050);
    // The right channel runs from -2 to nearly 2, so the writer has to clamp it; the original is
    // clamped here to match. One 16-bit step, 1/32768, is the rounding allowed.
    for (std::size_t i = 0; i < clip->Samples().size(); ++i)
        ASSERT_NEAR(back.Value()->Samples()[i], std::clamp(clip->Samples()[i], -1.0f, 1.0f), 1.0 / 32768) << "value " << i;
}

TEST_F(AudioCodecTest, WavOfARangeHoldsOnlyThoseFramesAndBadRangesOrFoldersFail)
{
    // Each value is a whole number of 1/32768 steps (10/128 is 2560 of them), so 16 bits hold it
    // without rounding and the checks below can ask for equality.
    auto clip = MakeClip(100, 1, 8000, [](int i, int) { return i / 128.0f; });
    auto part = EncodeWav(*clip, {10, 20});
    ASSERT_TRUE(part) << part.Error();
    auto back = DecodeAudioClip(part.Value(), "part").Value();
    ASSERT_EQ(back->LengthSamples(), 20);
    EXPECT_FLOAT_EQ(back->Samples()[0], 10 / 128.0f);
    EXPECT_FLOAT_EQ(back->Samples()[19], 29 / 128.0f);
    // With no length given, the range runs to the end: 100 - 90 = 10 frames.
    EXPECT_EQ(DecodeAudioClip(EncodeWav(*clip, {90}).Value(), "tail").Value()->LengthSamples(), 10);

    // In turn: a negative start, an end at 105 of 100 frames, a start past the end, and a negative
    // length.
    for (ClipRange bad : {ClipRange {-1, 5}, ClipRange {95, 10}, ClipRange {101}, ClipRange {0, -2}})
        EXPECT_FALSE(EncodeWav(*clip, bad)) << bad.startSample << "+" << bad.lengthSamples;

    Status missingFolder = WriteWav(folder.Path() / "no-such-folder" / "take.wav", *clip);
    EXPECT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.Error().find("no-such-folder"), std::string::npos) << missingFolder.Error();
}

// One way to make unusable input. The function gets the test's folder because the cut files are
// first written to disk; the label only names the case in messages.
struct BrokenFile {
    const char* label;
    std::function<std::vector<std::uint8_t>(const std::filesystem::path& folder)> bytes;
};

// The first half of a sound file of `format`, as a broken download leaves it.
std::vector<std::uint8_t> CutInHalf(const std::filesystem::path& folder, int format)
{
    // The name has no extension, so the format comes from the argument alone. Each call overwrites
    // the file of the one before.
    auto path = folder / "whole";
    WriteSoundFile(path, format, *Tone(1.0));
    auto bytes = Files::ReadBytes(path).Value();
    // The start of the file, header included, stays intact, so the decoder has to notice the
    // missing end and not return a shorter clip.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_F(AudioCodecTest, FilesThatAreNotWholeSoundFailToDecodeWithAnErrorText)
{
    const BrokenFile cases[] = {
        {"empty file", [](auto&) { return std::vector<std::uint8_t> {}; }},
        {"text",
            [](auto&) {
                std::string t = "<html>Not found</html>";
                return std::vector<std::uint8_t>(t.begin(), t.end());
            }},
        {"noise",
            [](auto&) {
                std::vector<std::uint8_t> b(2000);
                // Computed, not random, so the bytes are the same on every run: for i = 1, 7919 >>
                // 3 is 989, which is stored as 221.
                for (std::size_t i = 0; i < b.size(); ++i)
                    b[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
                return b;
            }},
        {"WAV header only",
            [](auto&) {
                auto b = EncodeWav(*Tone(0.1)).Value();
                // 44 bytes is exactly the header, which still announces samples that are no longer
                // there.
                b.resize(44);
                return b;
            }},
        {"cut WAV", [](auto& f) { return CutInHalf(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16); }},
        {"cut FLAC", [](auto& f) { return CutInHalf(f, SF_FORMAT_FLAC | SF_FORMAT_PCM_16); }},
        {"cut OGG", [](auto& f) { return CutInHalf(f, SF_FORMAT_OGG | SF_FORMAT_VORBIS); }},
        {"cut MP3", [](auto& f) { return CutInHalf(f, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III); }},
    };
    for (const auto& c : cases) {
        auto bytes = c.bytes(folder.Path());
        auto decoded = DecodeAudioClip(bytes, "sound");
        EXPECT_FALSE(decoded) << c.label << " decoded to " << (decoded ? decoded.Value()->LengthSamples() : 0) << " frames";
        // The error has to carry the name passed to DecodeAudioClip, since the bytes alone do not
        // tell which sound failed.
        EXPECT_NE(decoded.Error().find("audio decode \"sound\""), std::string::npos) << c.label << ": " << decoded.Error();
    }
    // Here the failure is in reading, before there is anything to decode, and the error names the
    // file.
    auto missing = ReadAudioClip(folder.Path() / "absent.ogg");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("absent.ogg"), std::string::npos) << missing.Error();
}

} // namespace
