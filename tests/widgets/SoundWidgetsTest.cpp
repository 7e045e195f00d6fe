#include <gtest/gtest.h>

#include "engine/media/AudioCodec.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "tests/support/UiFixture.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/AudioGetter.h"
#include "widgets/AudioWaveFormVisualizer.h"
#include "widgets/AutoPlaySoundObj.h"
#include "widgets/ButtonIcon.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::shared_ptr<AudioClip> FixtureSound()
{
    auto clip = ReadAudioClip(fs::path(TAVUNAI_FIXTURE_AUDIO_DIR) / "welcome.wav");
    EXPECT_TRUE(clip) << clip.Error();
    return clip ? clip.Value() : nullptr;
}

class SoundButtonsTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([&](SceneObject& c) {
            auto icon = [&](const char* name) -> Button& {
                SceneObject& b = UiBuilder::Image(c, name, nullptr);
                return b.AddComponent<Button>();
            };
            soundL = &icon("SoundBtnL");
            soundP = &icon("SoundBtnP");
            sounds = &c.AddComponent<ActiveSoundObj>();
            sounds->audio_play_on_spt = SpriteLibrary::Get("icon_sound_on");
            sounds->audio_play_off_spt = SpriteLibrary::Get("icon_sound_off");
        });
    }

    Button* soundL = nullptr;
    Button* soundP = nullptr;
    ActiveSoundObj* sounds = nullptr;
};

TEST_F(SoundButtonsTest, TheCurrentButtonsShowTheOnIconWhilePlayingAndAreForgottenAfter)
{
    ASSERT_TRUE(sounds->audio_play_on_spt && sounds->audio_play_off_spt);
    sounds->currentPlayAudioBtnL = soundL;
    sounds->currentPlayAudioBtnP = soundP;
    sounds->SoundBtnIconChange(true);
    EXPECT_EQ(ButtonIcon::Of(soundL), sounds->audio_play_on_spt);
    EXPECT_EQ(ButtonIcon::Of(soundP), sounds->audio_play_on_spt);

    sounds->SoundBtnIconChange(false);
    EXPECT_EQ(ButtonIcon::Of(soundL), sounds->audio_play_off_spt);
    EXPECT_EQ(ButtonIcon::Of(soundP), sounds->audio_play_off_spt);
    EXPECT_FALSE(sounds->currentPlayAudioBtnL);
    EXPECT_FALSE(sounds->currentPlayAudioBtnP);

    // No current buttons: nothing changes.
    ButtonIcon::Show(soundL, sounds->audio_play_on_spt);
    sounds->SoundBtnIconChange(false);
    EXPECT_EQ(ButtonIcon::Of(soundL), sounds->audio_play_on_spt);
    EXPECT_EQ(ButtonIcon::Of(soundP), sounds->audio_play_off_spt);

    // One button, the other one gone with its row.
    sounds->currentPlayAudioBtnL = soundL;
    sounds->currentPlayAudioBtnP = soundP;
    SceneObject::Destroy(&soundP->Owner());
    RunFrames(1);
    sounds->SoundBtnIconChange(true);
    EXPECT_EQ(ButtonIcon::Of(soundL), sounds->audio_play_on_spt);
}

TEST_F(SoundButtonsTest, AnAutoPlayEntryHoldsItsSoundAndButtons)
{
    AutoPlaySoundObj entry {"https://example.org/a.ogg", soundL, soundP};
    EXPECT_EQ(entry.sound_url, "https://example.org/a.ogg");
    EXPECT_EQ(entry.sound_btnL.Get(), soundL);
    EXPECT_EQ(entry.sound_btnP.Get(), soundP);
}

// A player with the waveform picture beside it: "Canvas/Wave" is a filled image.
class VisualizerTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([&](SceneObject& c) {
            player = &c.AddComponent<AudioSource>();
            SceneObject& wave = UiBuilder::Image(c, "Wave", nullptr, Color::White(), {1000, 100});
            auto* image = wave.GetComponent<Image>();
            image->type = Image::Type::Filled;
            image->fillMethod = Image::FillMethod::Horizontal;
            visualizer = &wave.AddComponent<AudioWaveFormVisualizer>();
            visualizer->audioSouce = player;
            visualizer->waveColor = Theme::Primary;
        });
        image = Find("Canvas/Wave")->GetComponent<Image>();
    }

    AudioSource* player = nullptr;
    AudioWaveFormVisualizer* visualizer = nullptr;
    Image* image = nullptr;
};

TEST_F(VisualizerTest, PaintsOnceWhenTheClipPlaysAndFillsWithThePosition)
{
    RunFrames(1);
    EXPECT_FALSE(image->Enabled()); // no clip: no picture, not a white box
    EXPECT_EQ(visualizer->tex, nullptr);

    auto sound = FixtureSound();
    ASSERT_TRUE(sound);
    player->SetClip(sound);
    RunFrames(1);
    EXPECT_EQ(visualizer->clip, sound);
    EXPECT_EQ(visualizer->tex, nullptr); // not playing: nothing painted yet
    EXPECT_FALSE(image->Enabled());

    player->Play();
    RunFrames(1);
    ASSERT_NE(visualizer->tex, nullptr);
    EXPECT_EQ(visualizer->tex->Width(), 500);
    EXPECT_EQ(visualizer->tex->Height(), 50);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture, visualizer->tex);
    EXPECT_EQ(image->sprite->width, 500);
    EXPECT_FLOAT_EQ(image->sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(image->sprite->pivot.y, 0.5f);
    EXPECT_TRUE(image->Enabled());
    const auto painted = visualizer->tex;

    Advance(Seconds(sound->LengthSeconds() / 2));
    EXPECT_NEAR(image->FillAmount(), player->TimeSeconds() / sound->LengthSeconds(), 1e-6);
    EXPECT_NEAR(image->FillAmount(), 0.5, 0.02);
    EXPECT_EQ(visualizer->tex, painted); // not painted again

    // Stopped, the picture stays as it was.
    player->Stop();
    const float fill = image->FillAmount();
    RunFrames(3);
    EXPECT_EQ(image->FillAmount(), fill);
    EXPECT_EQ(visualizer->tex, painted);

    // Cleared by the screen for a new clip: the next playback paints anew.
    visualizer->tex = nullptr;
    player->Play();
    RunFrames(1);
    ASSERT_NE(visualizer->tex, nullptr);
    EXPECT_NE(visualizer->tex, painted);
    EXPECT_EQ(image->sprite->texture, visualizer->tex);

    // The clip gone: no picture.
    player->SetClip(nullptr);
    RunFrames(1);
    EXPECT_EQ(visualizer->tex, nullptr);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_FALSE(image->Enabled());
}

// The waveform of a fixture sound, drawn off-screen half played, saved as a
// PNG in the test's build folder to be looked at.
TEST_F(VisualizerTest, TheWaveformPictureOfAFixtureSound)
{
    SetScreen(1280, 720);
    auto sound = FixtureSound();
    ASSERT_TRUE(sound);
    player->SetClip(sound);
    player->Play();
    Advance(Seconds(sound->LengthSeconds() / 2));
    OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target);
    target.Render();
    const fs::path path = fs::path(TAVUNAI_TEST_OUTPUT_DIR) / "waveform.png";
    ASSERT_TRUE(target.SavePng(path));

    // Painted here, not decoded from a file: the renderer's copy never takes its pixels away.
    ASSERT_TRUE(visualizer->tex);
    EXPECT_TRUE(visualizer->tex->HoldsPixels());

    Texture shot = target.Capture();
    // The picture is 1000 x 100 at the screen's centre, the left half filled.
    const int midRow = 360;
    auto isWave = [&](int x, int y) {
        Color p = shot.GetPixel(x, y);
        return std::abs(p.r - Theme::Primary.r) < 0.08f && std::abs(p.g - Theme::Primary.g) < 0.08f && std::abs(p.b - Theme::Primary.b) < 0.08f;
    };
    int waveLeft = 0;
    int waveRight = 0;
    for (int x = 140; x < 640; x += 4)
        waveLeft += isWave(x, midRow);
    for (int x = 660; x < 1140; x += 4)
        waveRight += isWave(x, midRow);
    EXPECT_GT(waveLeft, 80);        // the middle row is painted across the played half
    EXPECT_EQ(waveRight, 0);        // and nothing past the fill
    EXPECT_FALSE(isWave(400, 300)); // above the picture
}

} // namespace
