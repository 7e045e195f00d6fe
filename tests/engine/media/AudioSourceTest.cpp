/*
 * Drives an audio player on the game clock and checks what it reports, which voices it hands out,
 * and how voices are mixed and queued. The harness runs 64 frames to the second, and RunFrames and
 * Advance move that clock, so positions can be compared exactly. A sounding clip or one-shot is
 * described by an AudioVoice with a clip, a start time and a volume. MixVoices turns such voices
 * into interleaved stereo samples, and the AudioOutput service queues what plays on a dummy
 * driver.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "tests/engine/media/AudioFixtures.h"

using namespace engine;
using namespace std::chrono_literals;
using audio_fixtures::MakeClip;
using audio_fixtures::Tone;

namespace {

class AudioSourceTest : public audio_fixtures::TaskFixture {
protected:
    // The player sits on the same object as the host component, so deactivating or destroying that
    // object hits the player too. The base constructor has already set owner when this initializer
    // runs.
    AudioSourceTest()
        : player(owner->Owner().AddComponent<AudioSource>())
    {
    }

    AudioSource& player;
    // 0.75 s: 48 frames of the harness.
    std::shared_ptr<AudioClip> clip = Tone(0.75);
};

TEST_F(AudioSourceTest, PlaybackEndsOnTheEngineClockExactlyAtTheClipsLength)
{
    player.SetClip(clip);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.LengthSeconds(), 0.75);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.TimeSeconds(), 0.0);
    const double started = Time::SecondsSinceStart();

    // 47 frames of 1/64 s stop one frame short of the end at 48/64 = 0.75 s. These fractions are
    // exact in binary, which is why plain equality holds.
    RunFrames(47);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.TimeSeconds(), 47 / 64.0);
    RunFrames(1);
    EXPECT_EQ(Time::SecondsSinceStart() - started, 0.75);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.TimeSeconds(), 0.0);
}

TEST_F(AudioSourceTest, StopPauseAndPlayAgain)
{
    player.SetClip(clip);
    player.Play();
    Advance(0.25s);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.TimeSeconds(), 0.0);

    // Played again it starts over and runs its whole length.
    player.Play();
    Advance(0.5s);
    EXPECT_DOUBLE_EQ(player.TimeSeconds(), 0.5);
    player.Pause();
    Advance(3s);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.TimeSeconds(), 0.5);
    player.Play();
    Advance(0.125s);
    EXPECT_TRUE(player.IsPlaying());
    // The position goes on from the pause: 0.5 + 0.125 = 0.625 s. The 3 s spent paused do not
    // count, and another 0.125 s reaches the end at 0.75 s.
    EXPECT_EQ(player.TimeSeconds(), 0.625);
    Advance(0.125s);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioSourceTest, ClearingTheClipOrDeactivatingTheObjectStopsTheSound)
{
    player.Play(); // no clip: nothing happens
    EXPECT_FALSE(player.IsPlaying());

    player.SetClip(clip);
    player.Play();
    player.SetClip(nullptr);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.LengthSeconds(), 0.0);

    player.SetClip(clip);
    player.Play();
    owner->Owner().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    // Activating the object again does not take the sound up where it was cut off; a new Play is
    // needed.
    owner->Owner().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(player.IsPlaying());

    player.SetVolume(3.0f);
    EXPECT_EQ(player.Volume(), 1.0f);
    player.SetVolume(-1.0f);
    EXPECT_EQ(player.Volume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipUntilTheyEndOrStop)
{
    auto click = Tone(0.25);
    player.SetClip(clip);
    player.SetVolume(0.5f);
    player.Play();
    player.PlayOneShot(click, 0.5f);
    EXPECT_EQ(player.Clip(), clip);

    std::vector<AudioVoice> voices;
    player.CollectVoices(Time::SecondsSinceStart(), voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[1].clip, click);
    // The player's volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);

    Advance(0.25s);
    voices.clear();
    player.CollectVoices(Time::SecondsSinceStart(), voices);
    // The 0.25 s click has run out, while the 0.75 s clip still has 0.5 s to go.
    EXPECT_EQ(voices.size(), 1u);

    player.PlayOneShot(click);
    // Stop silences the fresh one-shot as well as the clip, so no voice is left.
    player.Stop();
    voices.clear();
    player.CollectVoices(Time::SecondsSinceStart(), voices);
    EXPECT_TRUE(voices.empty());
}

TEST(AudioMixerTest, VoicesAreMixedAtTheirGameTimeResampledAndClamped)
{
    // Frame rate 8: output frames at 0.75, 0.875, ... 1.625 s.
    auto mono = MakeClip(2, 1, 4, [](int, int) { return 0.5f; });                                    // 1.0 s to 1.5 s
    auto stereo = MakeClip(2, 2, 8, [](int i, int c) { return c == 0 ? 0.25f + 0.5f * i : -1.0f; }); // 1.5 s to 1.75 s
    std::vector<AudioVoice> voices {{mono, 1.0, 0.5f}, {stereo, 1.5, 1.0f}, {mono, 1.25, 1.0f}};
    std::vector<float> out(16, 0.0f);
    // The 16 floats are 8 stereo frames. Frames 2 to 5 hold the first voice at 0.5 * 0.5 = 0.25,
    // and frames 4 to 7 add 0.5 from the third. In frames 6 and 7 the stereo clip adds 0.25 and
    // 0.75 on the left, so the last sum of 1.25 is clamped to 1.0; on the right -1.0 + 0.5 gives
    // -0.5.
    MixVoices(voices, 0.75, 8, out);
    const std::vector<float> left {0, 0, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 1.0f};
    const std::vector<float> right {0, 0, 0.25f, 0.25f, 0.75f, 0.75f, -0.5f, -0.5f};
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(out[2 * k], left[k]) << "left " << k;
        EXPECT_FLOAT_EQ(out[2 * k + 1], right[k]) << "right " << k;
    }
}

TEST_F(AudioSourceTest, TheOutputQueuesWhatPlaysOnTheDummyDriver)
{
    auto& output = Engine().AddService(std::make_unique<AudioOutput>(AudioDriver::Dummy));
    ASSERT_TRUE(output.HasDevice());
    RunFrames(1);
    player.SetClip(clip);
    player.Play();
    Advance(1s);
    // Every frame of game time the clip sounded went out, and nothing after its end.
    const std::int64_t perFrame = AudioOutput::FrameRate / 64;
    EXPECT_EQ(output.QueuedFrames(), 48 * perFrame);

    // A player destroyed while it plays falls silent once it is gone.
    player.Play();
    RunFrames(1);
    SceneObject::Destroy(&owner->Owner());
    Advance(1s);
    // 48 frames come from the first play and two from the second, although Advance ran 64 more
    // after the Destroy call.
    EXPECT_EQ(output.QueuedFrames(), 50 * perFrame);
}

} // namespace
