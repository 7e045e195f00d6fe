/*
 * Runs the voice recorder on a twin pair of record buttons, one per layout, with a fake microphone
 * whose samples tell when they were captured. A test registers a Microphone service and then calls
 * Open, which builds the screen, pairs the recorders and connects taps to RecordOrPlay. A finished
 * recording becomes the clip of both buttons' players and a wave file in the data folder, and the
 * host gets one notice. Tables cover the gestures, the sample rates and the microphones that do
 * not start; the other tests follow longer sequences such as a rotation, the end of playback, a
 * reset or a failed write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "foundation/DeviceChange.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/WendroMessage.h"
#include "tests/support/UiFixture.h"
#include "tests/support/UnprivilegedFiles.h"
#include "widgets/ButtonIcon.h"
#include "widgets/MicrophoneCapture.h"
#include "widgets/RecordingHost.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Each sample tells the moment it was captured at.
float Signal(double seconds) { return static_cast<float>(seconds / 100.0); }

// The screen that hosts the recorders, until the lesson and review screens do.
class TestHost : public Component, public RecordingHost {
public:
    // Counts the notices, so that a test can tell one from two and can measure what a single
    // gesture adds.
    void RecordingComplete() override { ++notices; }
    int notices = 0;
};

// A microphone that never opens, like a machine without a capture device.
class AbsentMicrophone final : public MicrophoneBackend {
public:
    std::vector<std::string> Devices() override { return {}; }
    MicrophoneCaps Capabilities(const std::string&) override { return {}; }
    Result<std::unique_ptr<CaptureStream>> Open(const std::string&, int) override
    {
        return Result<std::unique_ptr<CaptureStream>>::Failure("no capture device");
    }
};

// A microphone that opens once it is plugged in.
class PluggableMicrophone final : public MicrophoneBackend {
public:
    // The flag is borrowed from the test and read again at each Devices and Open call, so flipping
    // the bool plugs the device in without a new service or a new recorder.
    explicit PluggableMicrophone(bool* plugged)
        : m_plugged(plugged)
    {
    }
    std::vector<std::string> Devices() override { return *m_plugged ? m_working.Devices() : std::vector<std::string> {}; }
    // Answers even while unplugged, so in that state it is Open that refuses, not the rate bounds.
    MicrophoneCaps Capabilities(const std::string& device) override { return m_working.Capabilities(device); }
    Result<std::unique_ptr<CaptureStream>> Open(const std::string& device, int frequency) override
    {
        if (!*m_plugged)
            return Result<std::unique_ptr<CaptureStream>>::Failure("Couldn't open audio device: No such device");
        return m_working.Open(device, frequency);
    }

private:
    bool* m_plugged;
    FakeMicrophone m_working {{"Headset"}, {}, Signal};
};

// The recorder's icons.
std::shared_ptr<Sprite> Mic() { return SpriteLibrary::Get("icon_mic"); }
std::shared_ptr<Sprite> PlayIcon() { return SpriteLibrary::Get("icon_play"); }
std::shared_ptr<Sprite> RecordingIcon() { return SpriteLibrary::Get("icon_recording"); }
std::shared_ptr<Sprite> StopIcon() { return SpriteLibrary::Get("icon_stop"); }

// The recorder itself has no such value: StateOf works it out from isRecordBtn, the microphone and
// the button's player.
enum class State { ReadyToRecord, Capturing, ReadyToPlay, Playing };

const char* Name(State s)
{
    switch (s) {
    case State::ReadyToRecord: return "ready to record";
    case State::Capturing: return "capturing";
    case State::ReadyToPlay: return "ready to play";
    case State::Playing: return "playing";
    }
    // Reached only with a value outside the enum; each named state returns from the switch.
    return "?";
}

// A twin pair of record buttons ("Canvas/LandscapePanel/RecordBtnL" and
// ".../PortraitPanel/RecordBtnP") switched by the screen's shape, a tap on
// either recording or playing, and the host on the canvas.
class MicrophoneCaptureTest : public testing_support::UiFixture {
protected:
    void UseMicrophone(MicrophoneCaps caps = {}) { UseBackend(std::make_unique<FakeMicrophone>(std::vector<std::string> {"Headset"}, caps, Signal)); }
    // Hands the backend over to the engine's Microphone service. The tests call this before Open,
    // so the recorders find the device when the screen is built.
    void UseBackend(std::unique_ptr<MicrophoneBackend> backend) { Engine().AddService(std::make_unique<Microphone>(std::move(backend))); }

    // Builds the screen; `portraitRecorder` false takes the portrait button's recorder away.
    void Open(bool portraitRecorder = true)
    {
        Load([&](SceneObject& c) {
            host = &c.AddComponent<TestHost>();
            Twin panels = UiBuilder::Panels(c);
            // Twins calls this builder for each panel with its suffix, which gives the names
            // RecordBtnL and RecordBtnP that are looked up after loading.
            Twin buttons = UiBuilder::Twins(panels, [](SceneObject& panel, const char* suffix) -> SceneObject& {
                SceneObject& b = UiBuilder::Image(panel, std::string("RecordBtn") + suffix, nullptr);
                b.AddComponent<Button>();
                return b;
            });
            auto* l = buttons.landscape.GetComponent<Button>();
            auto* p = buttons.portrait.GetComponent<Button>();
            // Puts a MicrophoneCapture on each button. It has to come before the loop, which
            // fetches that component and dereferences it.
            MicrophoneCapture::AddToPair(*l, *p);
            for (Button* b : {l, p})
                b->OnClick.Subscribe(*b->GetComponent<MicrophoneCapture>(), &MicrophoneCapture::RecordOrPlay);
            // The switch that shows one panel and hides the other when the screen changes its
            // shape. The rotation test depends on it.
            auto& adjust = c.AddComponent<OrientationAdjust>();
            adjust.landscapePanel = &panels.landscape;
            adjust.portraitPanel = &panels.portrait;
            c.AddComponent<DeviceChange>().ConnectLayoutSwitch(adjust);
        });
        landscape = Find("Canvas/LandscapePanel/RecordBtnL");
        portrait = Find("Canvas/PortraitPanel/RecordBtnP");
        if (!portraitRecorder) {
            // The recorder goes after the pair was made, so the landscape recorder still has a
            // twin button, but one without a recorder. The frame lets the removal take effect
            // before the test goes on.
            SceneObject::Destroy(portrait->GetComponent<MicrophoneCapture>());
            RunFrames(1);
        }
    }

    MicrophoneCapture& L() const { return *landscape->GetComponent<MicrophoneCapture>(); }
    // Not to be used after Open(false): the portrait button then has no recorder to dereference.
    MicrophoneCapture& P() const { return *portrait->GetComponent<MicrophoneCapture>(); }
    static AudioSource& Player(const SceneObject* button) { return *button->GetComponent<AudioSource>(); }
    static std::shared_ptr<Sprite> Icon(const SceneObject* button) { return ButtonIcon::Of(button->GetComponent<Button>()); }
    // Asks the microphone that the two recorders share. While one of them captures, StateOf
    // therefore calls the other one capturing too, as long as it is in record mode.
    static bool Capturing() { return Microphone::Current().IsRecording(""); }
    State StateOf(const MicrophoneCapture& r) const
    {
        // isRecordBtn decides what the button is for at the moment, recording or playing; the
        // microphone or the player then tells whether that is going on.
        if (r.isRecordBtn)
            return Capturing() ? State::Capturing : State::ReadyToRecord;
        return Player(&r.Owner()).IsPlaying() ? State::Playing : State::ReadyToPlay;
    }

    // Takes the landscape recorder to `state`, recording one second on the way.
    void Reach(State state)
    {
        // The states are passed in the order of the enum, each by one more step, so the recorder
        // has to be ready to record on entry. On the way to ReadyToPlay or Playing the host
        // already gets one notice.
        if (state == State::ReadyToRecord)
            return;
        L().RecordOrPlay();
        Advance(1s);
        if (state == State::Capturing)
            return;
        L().RecordingEnd();
        if (state == State::Playing)
            L().RecordOrPlay();
    }

    fs::path RecordFile() const { return DataFolder() / "myRecordfile.wav"; }

    TestHost* host = nullptr;
    SceneObject* landscape = nullptr;
    SceneObject* portrait = nullptr;
};

enum class Gesture { Tap, Press, Release };

struct StateRow {
    State from;
    Gesture gesture;
    State to;
    // The icons are functions and not sprites because the table's rows are created before a test
    // has its engine; the sprite is fetched when the row is checked.
    std::shared_ptr<Sprite> (*ownIcon)();
    std::shared_ptr<Sprite> (*twinIcon)();
    int notices; // sent by the gesture
};

std::string StateRowName(const ::testing::TestParamInfo<StateRow>& row)
{
    // The order must match the Gesture enum, whose value is the index. Spaces are taken out
    // because a test name may not contain them: "ready to play" with Press becomes
    // "readytoplayPress".
    static const char* gestures[] = {"Tap", "Press", "Release"};
    std::string from = Name(row.param.from);
    std::erase(from, ' ');
    return from + gestures[static_cast<int>(row.param.gesture)];
}

class MicrophoneCaptureStateTest : public MicrophoneCaptureTest, public ::testing::WithParamInterface<StateRow> {};

// Every state under each of the three gestures, on the landscape button of a
// landscape screen: the state it leads to, the icons of both buttons, the notice.
TEST_P(MicrophoneCaptureStateTest, GestureInStateLeadsToTheTablesState)
{
    const StateRow& row = GetParam();
    UseMicrophone();
    Open();
    Reach(row.from);
    ASSERT_EQ(StateOf(L()), row.from) << Name(StateOf(L()));
    // Reaching the later states has already sent a notice. In the row for a tap while playing the
    // count is 1 before and 1 after, so the gesture itself sent none.
    const int before = host->notices;

    switch (row.gesture) {
    case Gesture::Tap: ASSERT_TRUE(Tap(*landscape)); break;
    // Press and release are called directly, since Open connects the buttons to RecordOrPlay
    // alone.
    case Gesture::Press: L().RecordingStart(); break;
    case Gesture::Release: L().RecordingEnd(); break;
    }
    EXPECT_EQ(StateOf(L()), row.to) << Name(StateOf(L()));
    EXPECT_EQ(Icon(landscape), row.ownIcon());
    // The twin keeps the microphone icon while the own button captures. From the end of the
    // capture on it shows the same icon as the own button.
    EXPECT_EQ(Icon(portrait), row.twinIcon());
    EXPECT_EQ(host->notices - before, row.notices);
    // The twin moves in step: in play mode exactly when the own button is.
    EXPECT_EQ(P().isRecordBtn, L().isRecordBtn);
}

// Four states by three gestures. A press acts like a tap except while capturing, when it does
// nothing; a release matters only while capturing. The two rows that end a capture are the ones
// with a notice.
INSTANTIATE_TEST_SUITE_P(Table, MicrophoneCaptureStateTest,
    ::testing::Values(StateRow {State::ReadyToRecord, Gesture::Tap, State::Capturing, &RecordingIcon, &Mic, 0},
        StateRow {State::ReadyToRecord, Gesture::Press, State::Capturing, &RecordingIcon, &Mic, 0},
        StateRow {State::ReadyToRecord, Gesture::Release, State::ReadyToRecord, &Mic, &Mic, 0},
        StateRow {State::Capturing, Gesture::Tap, State::ReadyToPlay, &PlayIcon, &PlayIcon, 1},
        StateRow {State::Capturing, Gesture::Press, State::Capturing, &RecordingIcon, &Mic, 0},
        StateRow {State::Capturing, Gesture::Release, State::ReadyToPlay, &PlayIcon, &PlayIcon, 1},
        StateRow {State::ReadyToPlay, Gesture::Tap, State::Playing, &StopIcon, &StopIcon, 0},
        StateRow {State::ReadyToPlay, Gesture::Press, State::Playing, &StopIcon, &StopIcon, 0},
        StateRow {State::ReadyToPlay, Gesture::Release, State::ReadyToPlay, &PlayIcon, &PlayIcon, 0},
        StateRow {State::Playing, Gesture::Tap, State::ReadyToPlay, &PlayIcon, &PlayIcon, 0},
        StateRow {State::Playing, Gesture::Press, State::ReadyToPlay, &PlayIcon, &PlayIcon, 0},
        StateRow {State::Playing, Gesture::Release, State::Playing, &StopIcon, &StopIcon, 0}),
    StateRowName);

TEST_F(MicrophoneCaptureTest, AStopBeforeTheFirstFrameLeavesTheRecorderReadyToRecordWithNoFileAndNoNotice)
{
    UseMicrophone();
    Open();
    L().RecordingStart();
    ASSERT_TRUE(Capturing());
    L().RecordingEnd(); // the same frame: nothing captured yet
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    EXPECT_FALSE(Capturing());
    EXPECT_EQ(Icon(landscape), Mic());
    EXPECT_EQ(Icon(portrait), Mic());
    EXPECT_TRUE(P().isRecordBtn);
    // Without samples there is nothing to save, so the recorder must not leave an empty wave file
    // behind.
    EXPECT_FALSE(Files::IsRegularFile(RecordFile()));
    EXPECT_EQ(host->notices, 0);

    // The next press records again.
    L().RecordingStart();
    // The time advanced here is what gives this second attempt samples to save; the empty first
    // attempt must not have blocked it.
    Advance(0.5s);
    L().RecordingEnd();
    EXPECT_EQ(StateOf(L()), State::ReadyToPlay);
    EXPECT_EQ(host->notices, 1);
}

TEST_F(MicrophoneCaptureTest, ACaptureHeldPastFifteenSecondsKeepsTheSecondsSinceTheClipWrapped)
{
    UseMicrophone();
    Open();
    L().RecordingStart();
    Advance(20s);
    L().RecordingEnd();
    const AudioClip& clip = *Player(landscape).Clip();
    // The clip holds 15 s and is then written from its start again. After 20 s the write position
    // is at second 5, so 5 × 44,100 = 220,500 frames are kept; those captured from second 5 to
    // second 15 are dropped.
    const int frames = 5 * 44100;
    ASSERT_EQ(clip.LengthSamples(), frames);
    EXPECT_EQ(clip.name, "Microphone");
    EXPECT_EQ(clip.Channels(), 1);
    // From the clip's start to the write position: what was captured from second 15 on.
    EXPECT_EQ(clip.Samples()[0], Signal(15 * 44100 / 44100.0));
    // The last kept frame has index 220,499 and was captured at (661,500 + 220,499) / 44,100, just
    // under 20 s. A wrong offset at either end would give another value, because each sample tells
    // its time.
    EXPECT_EQ(clip.Samples()[frames - 1], Signal((15 * 44100 + frames - 1) / 44100.0));
    // Compares pointers: the two players share one clip and do not hold copies of it.
    EXPECT_EQ(Player(portrait).Clip(), Player(landscape).Clip());
}

// `caps` is what the device reports; the two numbers are what the recorder must make of it.
struct RateRow {
    MicrophoneCaps caps;
    int minFreq;
    int maxFreq;
};

class MicrophoneCaptureRateTest : public MicrophoneCaptureTest, public ::testing::WithParamInterface<RateRow> {};

// The device's bounds decide the rate (0 and 0: any rate, so 44,100 Hz), and
// the file is a 16-bit PCM WAVE of the clip: the 44-byte header, rate, one
// channel and the frames recorded.
TEST_P(MicrophoneCaptureRateTest, RecordsAtTheDevicesHighestRateIntoA16BitWaveFile)
{
    const RateRow& row = GetParam();
    UseMicrophone(row.caps);
    Open();
    EXPECT_EQ(L().minFreq, row.minFreq);
    EXPECT_EQ(L().maxFreq, row.maxFreq);
    L().RecordOrPlay();
    Advance(1.5s);
    L().RecordOrPlay();
    // One and a half seconds at the chosen rate, multiplied before dividing: 44,100 × 3 / 2 =
    // 66,150 frames, 72,000 at 48,000 Hz and 24,000 at 16,000 Hz.
    const int frames = row.maxFreq * 3 / 2;
    ASSERT_EQ(Player(landscape).Clip()->LengthSamples(), frames);
    EXPECT_EQ(Player(landscape).Clip()->Frequency(), row.maxFreq);

    auto bytes = Files::ReadBytes(RecordFile());
    ASSERT_TRUE(bytes) << bytes.Error();
    const std::vector<std::uint8_t>& b = bytes.Value();
    // Two bytes per frame after the header: 66,150 frames make 44 + 132,300 = 132,344 bytes.
    // Asserted and not just expected, since the readers below index into the bytes without a
    // check.
    ASSERT_EQ(b.size(), 44u + static_cast<std::size_t>(frames) * 2);
    // WAVE stores numbers with the low byte first. The rate 44,100 is AC44 in hexadecimal and lies
    // in the file as 44 AC 00 00; u32 puts it together from two halves of 16 bits.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    auto tag
        = [&](std::size_t at) { return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4); };
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);                       // PCM's format chunk
    EXPECT_EQ(u16(20), 1u);                        // PCM
    EXPECT_EQ(u16(22), 1u);                        // channels
    EXPECT_EQ(u32(24), unsigned(row.maxFreq));     // rate
    EXPECT_EQ(u32(28), unsigned(row.maxFreq) * 2); // bytes per second
    EXPECT_EQ(u16(32), 2u);                        // bytes per frame
    EXPECT_EQ(u16(34), 16u);                       // bits per sample
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), unsigned(frames) * 2);
}

// The first row shows the fallback: the reported minimum stays 0 while the maximum becomes 44,100.
// In the last row the bounds are equal and leave one rate to choose.
INSTANTIATE_TEST_SUITE_P(Caps, MicrophoneCaptureRateTest,
    ::testing::Values(RateRow {{0, 0}, 0, 44100}, RateRow {{8000, 48000}, 8000, 48000}, RateRow {{16000, 16000}, 16000, 16000}));

TEST_F(MicrophoneCaptureTest, AfterARotationThePortraitButtonPlaysTheRecordingMadeInLandscape)
{
    UseMicrophone();
    Open();
    ASSERT_TRUE(Tap(*landscape));
    Advance(1s);
    ASSERT_TRUE(Tap(*landscape));
    ASSERT_EQ(StateOf(L()), State::ReadyToPlay);
    // Kept to compare by pointer after the turn: the portrait button has to play this very clip.
    const auto recording = Player(landscape).Clip();

    SetScreen(720, 1280);
    Advance(0.6s); // the layout switch looks every 0.5 s
    ASSERT_TRUE(portrait->ActiveInHierarchy());
    ASSERT_FALSE(landscape->ActiveInHierarchy());
    // The portrait recorder took over play mode, clip and icon when the landscape capture ended,
    // while its panel was hidden. The turn itself has nothing to copy.
    EXPECT_FALSE(P().isRecordBtn);
    EXPECT_EQ(Player(portrait).Clip(), recording);
    EXPECT_EQ(Icon(portrait), PlayIcon());

    ASSERT_TRUE(Tap(*portrait));
    EXPECT_EQ(StateOf(P()), State::Playing);
    EXPECT_EQ(Icon(portrait), StopIcon());
    EXPECT_EQ(Icon(landscape), StopIcon()); // the twin of a tall screen is the landscape button
    // Lets the whole clip play, so that the end check finds the player stopped and puts both
    // buttons back to the play icon.
    Advance(Seconds(recording->LengthSeconds()));
    EXPECT_EQ(StateOf(P()), State::ReadyToPlay);
    EXPECT_EQ(Icon(portrait), PlayIcon());
    EXPECT_EQ(Icon(landscape), PlayIcon());
}

TEST_F(MicrophoneCaptureTest, ThePlaybackEndCheckComesBackWhileTheClipPlaysAndOnlyShowsThePlayIconsAfterATapStop)
{
    UseMicrophone();
    Open();
    Reach(State::ReadyToPlay); // a one-second recording
    ASSERT_TRUE(Tap(*landscape));
    Advance(0.25s);
    ASSERT_TRUE(Tap(*landscape)); // stop: the check due at 1 s stays scheduled
    EXPECT_EQ(Icon(landscape), PlayIcon());
    EXPECT_TRUE(L().IsInvoking(MicrophoneCapture::PlayCompleteCall));

    // Played again at 0.5 s, the clip still plays when the first check comes, so it looks again 0.5 s later.
    Advance(0.25s);
    ASSERT_TRUE(Tap(*landscape));
    // Counted from the first tap, the clip started at 0.5 s and ends at 1.5 s. At about 1.03 s the
    // first check has run and found it playing; the next half second passes 1.5 s, and the play
    // icons come back.
    Advance(0.53125s); // just past the first check
    EXPECT_EQ(StateOf(L()), State::Playing);
    EXPECT_EQ(Icon(landscape), StopIcon());
    Advance(0.5s);
    EXPECT_EQ(StateOf(L()), State::ReadyToPlay);
    EXPECT_EQ(Icon(landscape), PlayIcon());
    EXPECT_EQ(Icon(portrait), PlayIcon());
    // Leaves time for any check still scheduled. After that none may be pending, or the recorder
    // would go on looking with nothing playing.
    Advance(1s);
    EXPECT_FALSE(L().IsInvoking(MicrophoneCapture::PlayCompleteCall));
    // The one notice belongs to the recording; starting, stopping and finishing playback send
    // none.
    EXPECT_EQ(host->notices, 1);
}

TEST_F(MicrophoneCaptureTest, APendingEndCheckDoesNothingAfterAReset)
{
    UseMicrophone();
    Open();
    Reach(State::Playing);
    // Called while the one-second clip plays and its end check is due at 1 s. The 1.5 s advanced
    // below pass that moment, and a check that still set the play icon would put it on a button
    // that is back in record mode.
    L().Reset();
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    EXPECT_EQ(Player(landscape).Clip(), nullptr);
    EXPECT_NE(Player(portrait).Clip(), nullptr); // the twin keeps its clip
    EXPECT_TRUE(P().isRecordBtn);
    Advance(1.5s);
    EXPECT_EQ(Icon(landscape), Mic());
    EXPECT_EQ(Icon(portrait), Mic());
}

TEST_F(MicrophoneCaptureTest, TryAgainStopsThePlaybackDropsItsEndCheckAndGoesBackToRecording)
{
    UseMicrophone();
    Open();
    Reach(State::Playing);
    L().TryAgainBtn();
    EXPECT_FALSE(Player(landscape).IsPlaying());
    // After TryAgainBtn the check is no longer scheduled at all, so it cannot come due during the
    // next recording.
    EXPECT_FALSE(L().IsInvoking(MicrophoneCapture::PlayCompleteCall));
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    EXPECT_EQ(Icon(landscape), Mic());
    EXPECT_EQ(Icon(portrait), Mic());

    L().RecordingStart(); // capturing: Reset ends it too
    Advance(0.5s);
    L().TryAgainBtn();
    EXPECT_FALSE(Capturing());
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
}

TEST_F(MicrophoneCaptureTest, AFileThatCannotBeWrittenLeavesTheOldFileAndTellsTheScreenNothing)
{
    UseMicrophone();
    Open();
    Reach(State::ReadyToPlay);
    ASSERT_EQ(host->notices, 1);
    auto old = Files::ReadBytes(RecordFile());
    ASSERT_TRUE(old);

    // Back to record mode first: in play mode a press would start playback. The new recording
    // lasts 2 s where the old one lasted 1 s, so the two files could not be mistaken for each
    // other.
    L().Reset();
    L().RecordingStart();
    Advance(2s);
    // Without write permission on the folder no new file can be created or renamed in it, while
    // what is there stays readable.
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        testing_support::UnprivilegedFiles files({DataFolder(), RecordFile()});
        L().RecordingEnd();
    }
    // Given back before the checks, so that a failing one does not leave a locked folder behind.
    fs::permissions(DataFolder(), fs::perms::owner_all);
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    EXPECT_FALSE(Capturing());
    EXPECT_EQ(Icon(landscape), Mic());
    EXPECT_EQ(Icon(portrait), Mic());
    EXPECT_TRUE(P().isRecordBtn);
    // Still the notice of the first recording. The host hears of a recording only once its file is
    // written.
    EXPECT_EQ(host->notices, 1);
    // Compared byte for byte: a failed write may neither shorten the old file nor remove it.
    EXPECT_EQ(Files::ReadBytes(RecordFile()).Value(), old.Value());
}

// Holds a function that makes the backend, because a unique_ptr cannot be copied with the row;
// each test builds its own. `what` becomes the test's name.
struct NoStartRow {
    const char* what;
    std::function<std::unique_ptr<MicrophoneBackend>()> backend;
};

class MicrophoneCaptureNoStartTest : public MicrophoneCaptureTest, public ::testing::WithParamInterface<NoStartRow> {};

TEST_P(MicrophoneCaptureNoStartTest, AMicrophoneThatDoesNotStartLeavesTheRecorderReadyToRecord)
{
    UseBackend(GetParam().backend());
    Open();
    ScopedLogCapture log;
    ASSERT_TRUE(Tap(*landscape));
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    EXPECT_EQ(Icon(landscape), Mic());
    EXPECT_EQ(Player(landscape).Clip(), nullptr);
    EXPECT_TRUE(log.Contains("the microphone did not start")) << log.Text();
    // A release follows the press on a real device too. With no capture running it must not count
    // as the end of a recording.
    L().RecordingEnd();
    EXPECT_EQ(host->notices, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MicrophoneCaptureNoStartTest,
    ::testing::Values(NoStartRow {"NoDevice", [] { return std::unique_ptr<MicrophoneBackend>(std::make_unique<AbsentMicrophone>()); }},
        NoStartRow {"RefusedRate",
            [] {
                return std::unique_ptr<MicrophoneBackend>(std::make_unique<FakeMicrophone>(std::vector<std::string> {}, MicrophoneCaps {0, -1}, Signal));
            }}),
    [](const ::testing::TestParamInfo<NoStartRow>& row) { return std::string(row.param.what); });

TEST_F(MicrophoneCaptureTest, WithoutAMicrophoneATapSaysSoAndTheNextTapTriesTheDeviceAgain)
{
    bool plugged = false;
    UseBackend(std::make_unique<PluggableMicrophone>(&plugged));
    Open();
    ScopedLogCapture log;
    L().RecordingStart(); // a press, then its tap: one popup
    // The second attempt fails like the first but must not put another popup on top, hence the
    // count of 1 below.
    ASSERT_TRUE(Tap(*landscape));
    ASSERT_TRUE(TopPopup().has_value());
    EXPECT_EQ(TopPopup()->title, "Tavunai");
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_NO_MICROPHONE);
    EXPECT_EQ(Popups::Count(), 1);
    EXPECT_EQ(StateOf(L()), State::ReadyToRecord);
    // The popup has to be closed before the button can be tapped again.
    ASSERT_TRUE(PressPopup("OK"));

    // The same recorder and the same service go on. The earlier failure must not be remembered, so
    // the next tap opens the device anew.
    plugged = true;
    ASSERT_TRUE(Tap(*landscape));
    EXPECT_EQ(Popups::Count(), 0);
    EXPECT_EQ(StateOf(L()), State::Capturing);
    Advance(1s);
    ASSERT_TRUE(Tap(*landscape));
    EXPECT_EQ(StateOf(L()), State::ReadyToPlay);
    EXPECT_EQ(host->notices, 1);
}

TEST_F(MicrophoneCaptureTest, ATwinButtonWithoutARecorderIsSkippedAndLogged)
{
    UseMicrophone();
    Open(false);
    ScopedLogCapture log;
    L().RecordingStart();
    Advance(1s);
    L().RecordingEnd();
    EXPECT_EQ(StateOf(L()), State::ReadyToPlay);
    // Read from the button, since P() has nothing to return here.
    EXPECT_EQ(Icon(portrait), PlayIcon()); // the icon still follows to the button
    EXPECT_EQ(host->notices, 1);
    EXPECT_TRUE(log.Contains("has no recorder; skipped")) << log.Text();
}

TEST(RecordingFilePathTest, AddsWavUnlessTheNameEndsInItInAnyCase)
{
    testing_support::Harness harness; // the data folder of a test
    // The ending looked for is ".wav" with its dot, at the very end of the name. So "wav" alone
    // becomes "wav.wav" and "take.wave" becomes "take.wave.wav", while "take.WAV" keeps its
    // spelling.
    const std::pair<const char*, const char*> rows[] = {
        {"myRecordfile", "myRecordfile.wav"},
        {"take.wav", "take.wav"},
        {"take.WAV", "take.WAV"},
        {"take.Wav", "take.Wav"},
        {"wav", "wav.wav"},
        {"take.wave", "take.wave.wav"},
    };
    for (const auto& [name, file] : rows)
        EXPECT_EQ(MicrophoneCapture::RecordingFilePath(name), engine::DataFolder::Path() / file) << name;
}

} // namespace
