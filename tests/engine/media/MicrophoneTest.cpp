/*
 * Checks recording into clips, mostly against a fake microphone whose samples encode their capture
 * time. Start returns a clip that fills as the harness clock advances, so a sample's value tells
 * which pass over the clip wrote it. Looping recordings wrap to the clip's start, and others end
 * when the clip is full. The last test runs the SDL microphone on a dummy driver and steps it by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/media/SdlMicrophone.h"
#include "tests/engine/media/AudioFixtures.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Every sample tells the moment it was captured at.
float Signal(double seconds) { return static_cast<float>(seconds / 100.0); }

class MicrophoneTest : public audio_fixtures::TaskFixture {
protected:
    // Signal is handed over as the sound source, so expected samples come from calling the same
    // function. The engine owns the microphone service, and the fixture keeps a reference to it.
    MicrophoneTest()
        : microphone(Engine().AddService(
            std::make_unique<Microphone>(std::make_unique<FakeMicrophone>(std::vector<std::string> {"Headset", "Built-in"}, MicrophoneCaps {}, Signal))))
    {
    }

    Microphone& microphone;
};

TEST_F(MicrophoneTest, FifteenSecondsAt44100LoopAndReportTheirPosition)
{
    EXPECT_EQ(&Microphone::Current(), &microphone);
    auto started = microphone.Start("", CaptureLoop::Yes, 15, 44100);
    ASSERT_TRUE(started) << started.Error();
    const AudioClip& clip = *started.Value();
    EXPECT_EQ(clip.LengthSamples(), 15 * 44100);
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.Frequency(), 44100);
    EXPECT_TRUE(microphone.IsRecording(""));
    // A recording started with the empty name is not reported under a listed device's name.
    EXPECT_FALSE(microphone.IsRecording("Headset"));
    EXPECT_EQ(microphone.GetPosition(""), 0);

    Advance(2.5s);
    // 2.5 s * 44100 = 110250 frames are written, so index 110249 is the last one filled and 110250
    // is still silent.
    EXPECT_EQ(microphone.GetPosition(""), 110250);
    EXPECT_EQ(clip.Samples()[110249], Signal(110249 / 44100.0));
    EXPECT_EQ(clip.Samples()[110250], 0.0f);

    // Past the end the recording goes on from the clip's start.
    Advance(13s);
    EXPECT_TRUE(microphone.IsRecording(""));
    const int position = microphone.GetPosition("");
    // 15.5 s make 683550 frames; less the clip's 661500, the position is 22050. Samples before it
    // come from the second pass, and the one at the position still dates from 0.5 s into the
    // first.
    EXPECT_EQ(position, 22050);
    EXPECT_EQ(clip.Samples()[0], Signal(661500 / 44100.0));
    EXPECT_EQ(clip.Samples()[position - 1], Signal((661500 + position - 1) / 44100.0));
    EXPECT_EQ(clip.Samples()[position], Signal(position / 44100.0));

    microphone.End("");
    EXPECT_FALSE(microphone.IsRecording(""));
    EXPECT_EQ(microphone.GetPosition(""), 0);
    Advance(1s);
    // The clip outlives the recording and keeps its samples; after End nothing more is written to
    // it.
    EXPECT_EQ(clip.Samples()[position], Signal(position / 44100.0));
}

TEST_F(MicrophoneTest, ARecordingThatDoesNotLoopEndsWhenItsClipIsFull)
{
    auto clip = microphone.Start("Headset", CaptureLoop::No, 1, 8000).Value();
    Advance(0.5s);
    EXPECT_EQ(microphone.GetPosition("Headset"), 4000);
    Advance(1s);
    // 1.5 s have passed, more than the 1 s the clip holds, and it was filled up to its last sample
    // before the recording ended.
    EXPECT_FALSE(microphone.IsRecording("Headset"));
    EXPECT_EQ(clip->Samples()[7999], Signal(7999 / 8000.0));

    // Starting again on a recording device begins a new clip.
    auto first = microphone.Start("Built-in", CaptureLoop::Yes, 1, 8000).Value();
    Advance(0.25s);
    auto second = microphone.Start("Built-in", CaptureLoop::Yes, 2, 8000).Value();
    Advance(0.25s);
    EXPECT_EQ(microphone.GetPosition("Built-in"), 2000);
    // The second Start cut the first recording off after 0.25 s * 8000 = 2000 frames, so the first
    // clip stays silent from index 2000 on.
    EXPECT_EQ(first->Samples()[2000], 0.0f);
    EXPECT_EQ(second->LengthSamples(), 16000);
}

TEST_F(MicrophoneTest, UnknownDevicesAndEmptyRecordingsAreRefused)
{
    EXPECT_EQ(microphone.Devices(), (std::vector<std::string> {"Headset", "Built-in"}));
    // Refused in turn are an unknown device, a length of zero, a rate of zero, and 100000 s *
    // 48000 = 4.8 billion frames, more than a 32-bit int can count.
    for (auto bad : {microphone.Start("Webcam", CaptureLoop::Yes, 15, 44100), microphone.Start("", CaptureLoop::Yes, 0, 44100),
             microphone.Start("", CaptureLoop::Yes, 15, 0), microphone.Start("", CaptureLoop::Yes, 100000, 48000)}) {
        EXPECT_FALSE(bad);
        EXPECT_FALSE(bad.Error().empty());
    }
    EXPECT_FALSE(microphone.IsRecording(""));
    EXPECT_FALSE(microphone.IsRecording("Webcam"));
}

TEST_F(MicrophoneTest, ADeviceOfAnyRateReportsZeroAndZeroAndRecordsAtTheRateAsked)
{
    MicrophoneCaps fake = microphone.GetDeviceCaps("");
    EXPECT_EQ(fake.minFrequency, 0);
    EXPECT_EQ(fake.maxFrequency, 0);

    // SDL converts whatever the device delivers, so its microphones take any rate.
    Microphone sdl(std::make_unique<SdlMicrophone>(AudioDriver::Dummy));
    MicrophoneCaps caps = sdl.GetDeviceCaps("");
    EXPECT_EQ(caps.minFrequency, 0);
    EXPECT_EQ(caps.maxFrequency, 0);
    // A maximum of 0 stands for any rate, not for a usable one, so the caller picks its own rate
    // in that case.
    auto clip = sdl.Start("", CaptureLoop::Yes, 15, caps.maxFrequency == 0 ? 44100 : caps.maxFrequency);
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ(clip.Value()->Frequency(), 44100);
    EXPECT_TRUE(sdl.IsRecording(""));
    // This microphone is a local object and not an engine service, so the test calls its per-frame
    // step itself.
    sdl.PreUpdate();
    sdl.End("");
    EXPECT_FALSE(sdl.IsRecording(""));
}

} // namespace
