/*
 * Checks that sound files and sound bytes load as clips through awaitable loads that finish on a
 * later frame. A test wraps a ClipLoad in a coroutine task on the host component, runs frames
 * until the task has stored its result in an Outcome, and then looks at the clip or the error
 * text. A task whose owner is destroyed or deactivated must leave its Outcome untouched.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/media/AudioCodec.h"
#include "engine/media/ClipLoader.h"
#include "engine/store/Files.h"
#include "tests/engine/media/AudioFixtures.h"

using namespace engine;
using audio_fixtures::TempFolder;
using audio_fixtures::Tone;
using audio_fixtures::WriteSoundFile;

namespace {

// An empty result means the task was never resumed, which is different from a result that holds a
// failed load.
struct Outcome {
    std::optional<ClipResult> result;
    std::uint64_t frame = 0;
};

// The load is taken by value and so lives in the coroutine's own frame across the suspension. The
// outcome is a plain pointer and must outlive the task. The result is stored last, so whoever sees
// it set can read the frame number too.
Task Await(ClipLoad load, Outcome* outcome)
{
    ClipResult result = co_await load;
    outcome->frame = Time::FrameCount();
    outcome->result.emplace(std::move(result));
}

Task Load(std::string address, Outcome* outcome) { return Await(LoadClip(address), outcome); }

class ClipLoaderTest : public audio_fixtures::TaskFixture {
protected:
    // Awaits `load` in a task and runs frames until it is done.
    Outcome AwaitAndWait(ClipLoad load)
    {
        Outcome outcome;
        std::uint64_t started = Time::FrameCount();
        owner->StartTask(Await(std::move(load), &outcome));
        // StartTask has run the task up to its await, and no frame has passed yet, so a result
        // here would mean that the load completed on the spot.
        EXPECT_FALSE(outcome.result) << "a load completes on a later frame";
        EXPECT_TRUE(RunUntil([&] { return outcome.result.has_value(); }));
        EXPECT_GT(outcome.frame, started);
        return outcome;
    }

    TempFolder folder;
};

struct FormatCase {
    const char* label;
    int format;
    int channels;
};

TEST_F(ClipLoaderTest, OggFlacMp3AndWavFilesLoadWithTheirFormatReadFromTheContent)
{
    const FormatCase cases[] = {
        {"OGG Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
        {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2},
        {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2},
        {"WAV", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1},
    };
    for (const auto& c : cases) {
        // Cache files carry no extension that tells their format.
        auto path = folder.Path() / "cached_sound_file";
        // The same path is written again for each format, so the name cannot help the loader to
        // tell them apart.
        WriteSoundFile(path, c.format, *Tone(1.0, c.channels));
        Outcome outcome = AwaitAndWait(LoadClip("file://" + path.string()));
        ASSERT_TRUE(outcome.result && *outcome.result) << c.label << ": " << outcome.result->Error();
        const AudioClip& clip = *outcome.result->Value();
        EXPECT_EQ(clip.name, "cached_sound_file");
        EXPECT_EQ(clip.Channels(), c.channels) << c.label;
        EXPECT_EQ(clip.Frequency(), 44100) << c.label;
        // Lossy formats may pad the length and alter sample values, so length and peak are
        // compared with a tolerance.
        EXPECT_NEAR(clip.LengthSeconds(), 1.0, 0.03) << c.label;
        float peak = 0;
        for (float v : clip.Samples())
            peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, 0.5f, 0.05f) << c.label;
    }
}

TEST_F(ClipLoaderTest, AFileThatIsMissingOrNoSoundIsAFailedLoadWithAnErrorText)
{
    Outcome missing = AwaitAndWait(LoadClip((folder.Path() / "never-downloaded").string()));
    ASSERT_TRUE(missing.result);
    EXPECT_FALSE(*missing.result);
    EXPECT_NE(missing.result->Error().find("never-downloaded"), std::string::npos) << missing.result->Error();

    auto page = folder.Path() / "error-page";
    ASSERT_TRUE(Files::AtomicWrite(page, std::string_view("<html>502 Bad Gateway</html>")));
    Outcome notSound = AwaitAndWait(LoadClip(page.string()));
    ASSERT_TRUE(notSound.result);
    EXPECT_FALSE(*notSound.result);
    EXPECT_NE(notSound.result->Error().find("audio decode \"error-page\""), std::string::npos) << notSound.result->Error();
}

TEST_F(ClipLoaderTest, DownloadedBytesDecodeOnTheWorkerToo)
{
    Outcome sound = AwaitAndWait(DecodeClip(EncodeWav(*Tone(0.5)).Value(), "card_sound"));
    ASSERT_TRUE(sound.result && *sound.result) << sound.result->Error();
    EXPECT_EQ(sound.result->Value()->name, "card_sound");
    // Half a second at 44100 Hz is 22050 frames.
    EXPECT_EQ(sound.result->Value()->LengthSamples(), 22050);

    // Having no bytes at all also ends as a failed result that reaches the awaiting task.
    Outcome empty = AwaitAndWait(DecodeClip({}, "card_sound"));
    ASSERT_TRUE(empty.result);
    EXPECT_FALSE(*empty.result);
}

TEST_F(ClipLoaderTest, ATaskStoppedWhileItsClipLoadsIsNeverResumed)
{
    auto path = folder.Path() / "long.wav";
    ASSERT_TRUE(WriteWav(path, *Tone(5.0, 2)));
    Outcome destroyed, deactivated;
    SceneObject& other = root->CreateChild("Other");
    auto& otherOwner = other.AddComponent<Host>();
    owner->StartTask(Load(path.string(), &destroyed));
    otherOwner.StartTask(Load(path.string(), &deactivated));
    // Both owners go out of action before a frame has run, so both tasks are still suspended in
    // their loads.
    SceneObject::Destroy(&owner->Owner());
    other.SetActive(false);

    ClipLoader& loader = ClipLoader::Current();
    // The loader finishes its work even though nobody waits for it any more. The extra frames
    // after that would give a wrongly kept task the chance to resume and fill its outcome.
    EXPECT_TRUE(RunUntil([&] { return loader.PendingCount() == 0; }));
    RunFrames(3);
    EXPECT_FALSE(destroyed.result);
    EXPECT_FALSE(deactivated.result);
}

} // namespace
