#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioClip.h"
#include "tests/support/Harness.h"

namespace audio_fixtures {

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path()
            / ("tavunai-audio-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A clip whose frame i, channel c holds value(i, c).
inline std::shared_ptr<engine::AudioClip> MakeClip(int frames, int channels, int frequency, const std::function<float(int, int)>& value)
{
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i * channels + c)] = value(i, c);
    return engine::AudioClip::FromSamples("fixture", channels, frequency, std::move(samples)).Value();
}

// A 440 Hz tone at half loudness, the same on every channel.
inline std::shared_ptr<engine::AudioClip> Tone(double seconds, int channels = 1, int frequency = 44100)
{
    return MakeClip(static_cast<int>(seconds * frequency), channels, frequency,
        [=](int i, int) { return 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / frequency)); });
}

// Writes a clip as a sound file of a libsndfile format (SF_FORMAT_OGG | SF_FORMAT_VORBIS, ...).
inline void WriteSoundFile(const std::filesystem::path& path, int format, const engine::AudioClip& clip)
{
    SF_INFO info {};
    info.samplerate = clip.Frequency();
    info.channels = clip.Channels();
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(sf_writef_float(file, clip.Samples().data(), clip.LengthSamples()), clip.LengthSamples());
    sf_close(file);
}

// A harness with one active component to start tasks on.
class TaskFixture : public ::testing::Test, public testing_support::Harness {
protected:
    struct Host : engine::Component {};

    TaskFixture()
    {
        Engine().Scenes().AddScene("Main", [this](engine::Scene& scene) { root = &scene.CreateRoot("Root"); });
        Engine().Scenes().LoadSceneNow("Main");
        owner = &root->CreateChild("Owner").AddComponent<Host>();
    }

    engine::SceneObject* root = nullptr;
    Host* owner = nullptr;
};

} // namespace audio_fixtures
