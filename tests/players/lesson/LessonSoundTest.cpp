// The lesson screen's sounds on the manual clock: the frame's queue in turn,
// taps, and a sound that is not in the cache yet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/Files.h"
#include "foundation/UserMediaCache.h"
#include "tests/players/lesson/LessonScreen.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/ButtonIcon.h"

namespace {

using namespace lesson_test;
using engine::SceneObject;

constexpr double FrameStep = 1.0 / 64;

// When each sound began to play, by game time.
struct Started {
    double at;
    std::string clip;
    double length;
};

class LessonSoundTest : public ::testing::Test, public LessonScreen {
protected:
    // A frame with its own sound and two block sounds: a card's and an audio block's.
    json FrameWithThreeSounds()
    {
        json blocks = json::array({CardBlock(Card(1, "sela", "sela", "hello"), "va"), MediaBlock("audio", Media("audio/block-market.ogg"))});
        json sounds = {Media("audio/frame-sela-vunai.ogg"), Media("audio/card-sela.ogg"), Media("audio/block-market.ogg")};
        return Lesson(json::array({Frame(101, 2, blocks, Media("audio/frame-sela-vunai.ogg"))}), json::array(), sounds);
    }

    // Opens the screen on `lesson` and runs until its frame shows; the time it showed.
    double ShowFrame(const json& lesson)
    {
        Server().Script("Lessons/getLessons.json").Json(lesson);
        Open();
        EXPECT_TRUE(RunUntilLessonShown());
        return Now();
    }

    // Steps frames until `seconds` of game time from now have passed, noting each sound that starts.
    void Listen(double seconds)
    {
        const double until = Now() + seconds;
        while (Now() < until) {
            Step();
            engine::AudioSource& player = Player();
            const engine::AudioClip* clip = player.Clip().get();
            const bool playing = player.IsPlaying();
            if (playing && (clip != m_lastClip || !m_wasPlaying))
                started.push_back({Now(), clip->name, clip->LengthSeconds()});
            m_lastClip = clip;
            m_wasPlaying = playing;
        }
    }

    // The first frame at or after `t`: when a wait of the manual clock ends.
    static double FrameAtOrAfter(double t) { return std::ceil(t / FrameStep - 1e-9) * FrameStep; }

    engine::Button& SoundButton(int count, int index)
    {
        return *ShownTemplate(count, index)->FindChild("AudioButton")->GetComponent<engine::Button>();
    }
    std::shared_ptr<engine::Sprite> IconOf(engine::Button& button) { return ButtonIcon::Of(&button); }
    ActiveSoundObj& Icons() { return *Player().Owner().GetComponent<ActiveSoundObj>(); }

    std::vector<Started> started;

private:
    const engine::AudioClip* m_lastClip = nullptr;
    bool m_wasPlaying = false;
};

TEST_F(LessonSoundTest, TheFrameSoundStartsAfterOneSecondAndEachNextSoundTwoSecondsAfterTheLastOnesEnd)
{
    const double shown = ShowFrame(FrameWithThreeSounds());
    // The queue: the frame's sound, then the block sounds in block order, with their buttons.
    ASSERT_EQ(Sounds().autoPlaySoundObjList.size(), 3u);
    EXPECT_FALSE(Sounds().autoPlaySoundObjList[0].sound_btnL);
    EXPECT_TRUE(Sounds().autoPlaySoundObjList[1].sound_btnL && Sounds().autoPlaySoundObjList[1].sound_btnP);

    Listen(15);
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].clip, "frame-sela-vunai");
    EXPECT_EQ(started[1].clip, "card-sela");
    EXPECT_EQ(started[2].clip, "block-market");
    // One frame after each due time: the clip loads from its file in a frame.
    EXPECT_NEAR(started[0].at, shown + 1 + FrameStep, 1e-6);
    for (std::size_t i = 1; i < started.size(); ++i) {
        const double endTest = FrameAtOrAfter(started[i - 1].at + started[i - 1].length);
        EXPECT_NEAR(started[i].at, endTest + 2 + FrameStep, 1e-6) << started[i].clip;
    }
    // The last sound stays queued once it has played; the icons are back at rest.
    EXPECT_EQ(Sounds().autoPlaySoundObjList.size(), 1u);
    EXPECT_FALSE(Icons().currentPlayAudioBtnL);
    EXPECT_EQ(IconOf(SoundButton(2, 1)), Icons().audio_play_off_spt);
}

TEST_F(LessonSoundTest, ATapEmptiesTheQueueAndOnlyTheStartAlreadyWaitingStillPlays)
{
    ShowFrame(FrameWithThreeSounds());
    Listen(0.5);
    ASSERT_TRUE(Tap(SoundButton(2, 0).Owner()));
    EXPECT_TRUE(Sounds().autoPlaySoundObjList.empty());
    Listen(0.3);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "card-sela");
    // The frame sound's start was waiting when the tap came: it plays, and nothing after it.
    Listen(12);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].clip, "frame-sela-vunai");
}

TEST_F(LessonSoundTest, ASecondTapOnThePlayingSoundStopsItAndPutsItsIconAtRest)
{
    ShowFrame(FrameWithThreeSounds());
    Listen(14); // the queue has played out
    engine::Button& button = SoundButton(2, 0);
    ASSERT_TRUE(Tap(button.Owner()));
    Listen(0.1);
    ASSERT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().Clip()->name, "card-sela");
    EXPECT_EQ(IconOf(button), Icons().audio_play_on_spt);
    EXPECT_EQ(Icons().currentPlayAudioBtnL.Get(), &button);
    ASSERT_TRUE(Tap(button.Owner()));
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(IconOf(button), Icons().audio_play_off_spt);
    EXPECT_FALSE(Icons().currentPlayAudioBtnL);
    // The first tap's end test comes and changes nothing.
    Listen(2);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(started.size(), 4u);
}

TEST_F(LessonSoundTest, ASoundNotYetCachedPlaysOnceItArrivesAfterOneDownload)
{
    const std::string url = Media("audio/card-vunai.ogg");
    Server().Script("/backend/audio/card-vunai.ogg").Delay(std::chrono::milliseconds(300));
    // Not among the assets: the frame starts its download when it shows.
    const double shown = ShowFrame(Lesson(json::array({Frame(101, 1, json::array({CardBlock(Card(2, "vunai", "vunai", "friend"), "va")}))})));
    ASSERT_FALSE(UserMediaCache::IsCached(url));
    // The loading panel covers the screen while the sound downloads: the button is pressed as an exercise would.
    SoundButton(1, 0).Press();
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(url); }));
    const double arrived = Now();
    EXPECT_LT(arrived, shown + 1); // it arrived before the queue's first look
    Listen(1.2);
    ASSERT_GE(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "card-vunai");
    EXPECT_LE(started[0].at - arrived, 1 + 2 * FrameStep);
    EXPECT_EQ(Server().Recorder().Count("/backend/audio/card-vunai.ogg"), 1u);
    // The waits for the file (the tap's, the queue's) play it once and leave it playing.
    Listen(started[0].at + started[0].length - 0.1 - Now());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(LessonSoundTest, AClipThatDoesNotLoadCountsAsEndedAndTheQueueGoesOn)
{
    json sounds = {Media("audio/frame-sela-vunai.ogg"), Media("audio/card-sela.ogg")};
    const json lesson
        = Lesson(json::array({Frame(101, 1, json::array({CardBlock(Card(1, "sela", "sela", "hello"), "va")}), Media("audio/frame-sela-vunai.ogg"))}),
            json::array(), sounds);
    Server().Script("Lessons/getLessons.json").Json(lesson);
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    // The frame's sound file is there but is no sound.
    ASSERT_TRUE(engine::Files::AtomicWrite(*UserMediaCache::PathFor(Media("audio/frame-sela-vunai.ogg")), std::string("not a sound")));
    const double shown = Now();
    Listen(5);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "card-sela");
    // Failed on loading at 1 s (one frame later), the next sound two seconds after that.
    EXPECT_NEAR(started[0].at, shown + 1 + FrameStep + 2 + FrameStep, 1e-6);
}

} // namespace
