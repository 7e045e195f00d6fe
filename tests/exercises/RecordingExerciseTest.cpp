/*
 * Drives the recording exercise through its buttons and callbacks with a fake microphone, once
 * with the lesson's options and once with the review's. A test shows a frame through the
 * dispatcher's row, records a second of sound to a file, then submits or shares it and reads the
 * reports, uploads, plays and download requests that the host noted down. No server answers: the
 * tests call the upload callback themselves and copy fixture sounds into the media cache when a
 * download is meant to land. Both layouts exist at the same time and must stay in step, while the
 * file, link and id of the recording are shared by them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "exercises/ExerciseRows.h"
#include "exercises/RecordingExercise.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroMessage.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/ButtonIcon.h"
#include "widgets/MicrophoneCapture.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Report = TestExerciseHost::Report;

namespace {

// Both addresses serve as keys: nothing is fetched from them, and a sound exists for the exercise
// once Cache has copied a fixture to the matching path.
constexpr const char* ReferenceSound = "http://media.test/audio/welcome.wav";
constexpr const char* ResponseSound = "http://media.test/audio/hello.wav";

enum class Screen { Lesson, Review };

// The recording exercise on the tests' host with the lesson's or the review's
// options, a fake microphone and the recorders of both layouts (the portrait
// copy hidden, as on a landscape screen).
class RecordingExerciseTest : public testing_support::UiFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        // The microphone service is in place before Load builds the recorders. The fake signal is
        // s / 100, so it changes over time and s = 1 gives 0.01.
        Engine().AddService(std::make_unique<Microphone>(
            std::make_unique<FakeMicrophone>(std::vector<std::string> {"Headset"}, MicrophoneCaps {}, [](double s) { return float(s / 100); })));
        Load([this](SceneObject& c) {
            host = &TestExerciseHost::Build(c);
            SceneObject& cardSound = UiBuilder::Panel(c, "CardSound", Color::Clear());
            // The icon component and the audio source share one object, because the playback test
            // finds the icons through objAudioPlay.
            cardSound.AddComponent<ActiveSoundObj>();
            host->objAudioPlay = &cardSound.AddComponent<AudioSource>();
        });
        // The options are set after the host is built but before a test calls Show, so the first
        // setup already sees them.
        if (GetParam() == Screen::Review)
            host->options = ExerciseScreenOptions::Review();
        exercise = canvas->GetComponent<RecordingExercise>();
        exercise->OnShareChoice.Subscribe([this] { ++shareChoices; });
    }

    // A frame: a prompt card of `promptKind`, a response card with the reference flag `flag`.
    static std::shared_ptr<const ExerciseFrameObject> Frame(OptionalText flag, std::string sound = ReferenceSound, std::string promptKind = "card")
    {
        auto frame = std::make_shared<ExerciseFrameObject>();
        // The ids 12 and 30 are the ones that the expected reports name for the prompt and the
        // response.
        frame->questionCardObj = cards::Card({.id = "12", .veyari = "sela", .english = "hello", .promptCodes = "l,e", .kind = std::move(promptKind)});
        auto response = std::make_shared<CardObj>(*cards::Card({.id = "30", .veyari = "sela", .sound = std::move(sound)}));
        // The flag goes on a copy, as the helper's card is const. An absent flag stays absent
        // instead of turning into an empty string.
        response->audio_preview_option = std::move(flag);
        frame->respondsCardObj = response;
        return frame;
    }
    void Show(const std::shared_ptr<const ExerciseFrameObject>& frame, std::string exerciseId = "5")
    {
        // The exercise must be on the host before the row is shown: its id is what the uploads are
        // checked against. A failed assertion below leaves Show but not the calling test.
        auto details = std::make_shared<ExerciseDetailsObject>(*cards::Exercise("recording"));
        details->exerciseId = std::move(exerciseId);
        host->exercise = details;
        const ExerciseRow* row = FindExerciseRow("recording");
        ASSERT_NE(row, nullptr);
        row->show(*canvas, frame);
        RunFrames(1);
    }

    SceneObject& Panel(bool landscape) const { return *(landscape ? host->recordingPanelL : host->recordingPanelP); }
    // The answer block and its reference block are found by child position, so reordering the
    // panel's children breaks these helpers.
    SceneObject& Answer(bool landscape) const { return *Panel(landscape).Child(2); }
    SceneObject& Reference(bool landscape) const { return *Answer(landscape).Child(0); }
    Button& AnswerButton(bool landscape, std::string_view name) const { return *Answer(landscape).FindChild(name)->GetComponent<Button>(); }
    Button& Submit(bool landscape = true) const { return AnswerButton(landscape, RecordingExercise::SubmitButtonName); }
    Button& Share(bool landscape = true) const { return AnswerButton(landscape, RecordingExercise::ShareButtonName); }
    Button& Play(bool landscape = true) const { return *Reference(landscape).FindChild(RecordingExercise::PlayButtonName)->GetComponent<Button>(); }
    // Recording is driven from the landscape copy alone; the tests then check that the portrait
    // buttons follow.
    Button& RecorderButton(std::string_view name) const
    {
        return *Answer(true).FindChild(RecordingExercise::RecordingPanelName)->FindChild(name)->GetComponent<Button>();
    }
    // One object carries both the waveform's image and the audio source of the preview, which is
    // why Preview goes through Waveform.
    SceneObject& Waveform(bool landscape = true) const { return *Reference(landscape).FindChild(RecordingExercise::AudioBitPanelName)->Child(0); }
    AudioSource& Preview(bool landscape = true) const { return *Waveform(landscape).GetComponent<AudioSource>(); }

    // Records a second with the landscape record button.
    void Record()
    {
        // The same button starts and stops: the first press begins the recording, the second ends
        // it a second later, and a frame runs before the tests look for the file.
        RecorderButton(RecordingExercise::VoiceRecordButtonName).Press();
        Advance(1s);
        RecorderButton(RecordingExercise::VoiceRecordButtonName).Press();
        RunFrames(1);
    }
    // There is one recording file for both layouts, and a new setup deletes it.
    fs::path RecordFile() const { return DataFolder() / "myRecordfile.wav"; }
    std::vector<std::uint8_t> RecordBytes() const { return Files::ReadBytes(RecordFile()).Value(); }
    static std::vector<std::uint8_t> Decoded(const std::string& base64) { return Base64::Decode(base64).Value(); }

    // Puts a fixture sound in the media cache under `address`.
    static void Cache(const char* address, const char* fixture = "welcome.wav")
    {
        const fs::path target = *UserMediaCache::PathFor(address);
        // copy_file does not create folders, so the target's folder has to exist first.
        // Overwriting lets a test replace a sound that is already cached.
        ASSERT_TRUE(Files::CreateFolders(target.parent_path()));
        fs::copy_file(fs::path(TAVUNAI_FIXTURE_AUDIO_DIR) / fixture, target, fs::copy_options::overwrite_existing);
    }
    bool BothAnswerButtons(bool interactable) const
    {
        // True means that all four buttons have the given state. To check for grey buttons pass
        // false; a false result for true would also come from a single grey button.
        for (bool landscape : {true, false})
            if (Submit(landscape).Interactable() != interactable || Share(landscape).Interactable() != interactable)
                return false;
        return true;
    }
    static bool ShowsPicture(const SceneObject& o)
    {
        // A sprite on a disabled image is not visible, so both conditions count. The object must
        // have an image, as the pointer is not checked.
        const auto* image = o.GetComponent<engine::Image>();
        return image->Enabled() && image->sprite.Get() != nullptr;
    }

    // Both pointers refer to components in the scene that SetUp loads, and the fixture does not
    // own them.
    TestExerciseHost* host = nullptr;
    RecordingExercise* exercise = nullptr;
    int shareChoices = 0;
};

INSTANTIATE_TEST_SUITE_P(BothScreens, RecordingExerciseTest, ::testing::Values(Screen::Lesson, Screen::Review),
    [](const ::testing::TestParamInfo<Screen>& screen) { return screen.param == Screen::Lesson ? "Lesson" : "Review"; });

TEST_P(RecordingExerciseTest, SetupShowsTheReferenceOnlyForExactlyYAndGreysSubmitAndShareInBothLayouts)
{
    const bool lesson = GetParam() == Screen::Lesson;
    struct Case {
        OptionalText flag;
        bool reference;
    };
    // The match is exact: lower case, a leading space and an absent flag hide the reference just
    // as "N" does.
    for (const Case& c : {Case {std::string("Y"), true}, Case {std::string("N"), false}, Case {std::string("y"), false},
             Case {std::string(" Y"), false}, Case {std::nullopt, false}}) {
        SCOPED_TRACE(c.flag.value_or("(absent)"));
        // Leftovers of an earlier question are planted in every round: a file, a link and an id.
        // The checks after Show can then tell that setup removed them, which empty starting values
        // would not prove.
        ASSERT_TRUE(Files::AtomicWrite(RecordFile(), std::string_view("old recording")));
        host->recordAudioServerLink = "http://media.test/audio/rec-1.wav";
        host->recordAudioId = "1";
        host->soundDownloads.clear();
        Show(Frame(c.flag));
        for (bool landscape : {true, false}) {
            EXPECT_TRUE(Panel(landscape).ActiveSelf());
            EXPECT_TRUE(Answer(landscape).ActiveSelf());
            EXPECT_EQ(Reference(landscape).ActiveSelf(), c.reference);
            EXPECT_TRUE(Answer(landscape).FindChild(RecordingExercise::RecordingPanelName)->ActiveSelf());
            EXPECT_TRUE(Submit(landscape).Owner().ActiveSelf());
            // Share is visible on the lesson screen alone, but its interactable flag is kept on
            // the review screen too, so BothAnswerButtons works for both.
            EXPECT_EQ(Share(landscape).Owner().ActiveSelf(), lesson);
        }
        EXPECT_TRUE(BothAnswerButtons(false));
        // Each copy asks for the reference sound; the controller skips one it is fetching.
        const std::vector<std::string> asked = c.reference ? std::vector<std::string> {ReferenceSound, ReferenceSound} : std::vector<std::string> {};
        EXPECT_EQ(host->soundDownloads, asked);
        EXPECT_FALSE(fs::exists(RecordFile()));
        EXPECT_EQ(host->recordAudioServerLink, "");
        EXPECT_EQ(host->recordAudioId, "");
        EXPECT_TRUE(host->reports.empty());
    }
}

TEST_P(RecordingExerciseTest, ARecordingEnablesSubmitAndShareInBothLayoutsUntilTheNextSetup)
{
    Show(Frame("Y"));
    Record();
    ASSERT_TRUE(fs::exists(RecordFile()));
    EXPECT_TRUE(BothAnswerButtons(true));
    // Trying again keeps them usable: the last saved recording is still there.
    RecorderButton(RecordingExercise::TryAgainButtonName).Press();
    EXPECT_TRUE(BothAnswerButtons(true));
    // Setup deletes the saved file, so the buttons must go grey again even though they were usable
    // a moment ago.
    Show(Frame("Y"));
    EXPECT_TRUE(BothAnswerButtons(false));
}

TEST_P(RecordingExerciseTest, SubmitReportsARightAnswerAndUploadsTheFileOnce)
{
    const bool lesson = GetParam() == Screen::Lesson;
    // A prompt that is not a bank card: the lesson reports no prompt id, the review its id as it is.
    Show(Frame("N", ResponseSound, "html"), "7");
    Record();
    // The bytes are read before Submit, so the upload is compared with the recording as it was
    // saved.
    const std::vector<std::uint8_t> saved = RecordBytes();
    Submit().Press();
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0], (Report {true, lesson ? "" : "12", "30"}));
    // Without the reference block, Submit plays the response card's sound on the screen's player.
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_EQ(host->plays[0].soundPath, ResponseSound);
    EXPECT_FALSE(host->plays[0].button);
    ASSERT_EQ(host->uploads.size(), 1u);
    EXPECT_EQ(host->uploads[0].tag, "RecordAudioSave_APICall_AfterSubmitBtnClick");
    EXPECT_EQ(host->uploads[0].exerciseId, "7");
    EXPECT_EQ(Decoded(host->uploads[0].audio), saved);

    // This call plays the server's answer. The last argument is false for an upload started by
    // Submit, so the link and id are kept but no share choice opens.
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-4.wav", "4", false);
    EXPECT_EQ(host->recordAudioServerLink, "http://media.test/audio/rec-4.wav");
    EXPECT_EQ(host->recordAudioId, "4");
    EXPECT_EQ(shareChoices, 0);
    // Uploaded: a second Submit reports again and uploads nothing.
    Submit().Press();
    EXPECT_EQ(host->reports.size(), 2u);
    EXPECT_EQ(host->uploads.size(), 1u);
}

TEST_P(RecordingExerciseTest, WithTheReferenceSubmitPlaysNothing)
{
    Show(Frame("Y"));
    Record();
    Submit().Press();
    EXPECT_TRUE(host->plays.empty());
    EXPECT_EQ(host->reports, (std::vector<Report> {{true, "12", "30"}}));
}

TEST_P(RecordingExerciseTest, ShareFirstUploadsThenOpensTheChoiceAndSubmitSendsOnlyTheReport)
{
    Show(Frame("Y"));
    Record();
    // Calling the handler directly lets the test run on the review screen as well, where the Share
    // button is hidden.
    exercise->ShareBtnClickForRecordRecordExercise();
    ASSERT_EQ(host->uploads.size(), 1u);
    EXPECT_EQ(host->uploads[0].tag, "RecordAudioSave_APICall_AfterShareBtnClick");
    EXPECT_EQ(shareChoices, 0);
    // With true the answer belongs to a Share, so the choice that was held back until the upload
    // finished opens now.
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-2.wav", "2", true);
    EXPECT_EQ(shareChoices, 1);
    // A second Share opens the choice at once.
    exercise->ShareBtnClickForRecordRecordExercise();
    EXPECT_EQ(shareChoices, 2);
    // The link and id are already held, so Submit adds its report and the upload count stays at 1.
    Submit().Press();
    EXPECT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->uploads.size(), 1u);
}

TEST_P(RecordingExerciseTest, SubmitAfterTryAgainUploadsTheLastSavedRecording)
{
    Show(Frame("Y"));
    Record();
    const std::vector<std::uint8_t> saved = RecordBytes();
    // Trying again resets the recorder but leaves the file alone until a new recording is saved,
    // so Submit has the old bytes to send.
    RecorderButton(RecordingExercise::TryAgainButtonName).Press();
    RunFrames(2);
    Submit().Press();
    ASSERT_EQ(host->uploads.size(), 1u);
    EXPECT_EQ(Decoded(host->uploads[0].audio), saved);
}

TEST_P(RecordingExerciseTest, TwoExercisesUploadOneRecordingEach)
{
    Show(Frame("Y"), "5");
    Record();
    Submit().Press();
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-1.wav", "1", false);
    // The first recording was uploaded and answered. Setup must forget that, or the second
    // exercise would count as uploaded and send nothing.
    Show(Frame("N"), "6");
    EXPECT_EQ(host->recordAudioServerLink, "");
    Record();
    Submit().Press();
    ASSERT_EQ(host->uploads.size(), 2u);
    EXPECT_EQ(host->uploads[0].exerciseId, "5");
    EXPECT_EQ(host->uploads[1].exerciseId, "6");
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-2.wav", "2", false);
    EXPECT_EQ(host->recordAudioId, "2");
}

TEST_P(RecordingExerciseTest, AnUploadAnswerAfterTheNextSetupIsDropped)
{
    Show(Frame("Y"), "5");
    Record();
    Submit().Press();
    Show(Frame("Y"), "6");
    // The answer carries a link, an id and the share flag but no exercise id, so the exercise must
    // know from its own state that setup ended the upload of exercise 5.
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-1.wav", "1", false);
    EXPECT_EQ(host->recordAudioServerLink, "");
    EXPECT_EQ(host->recordAudioId, "");
    // The new recording is uploaded, not taken for the old one.
    Record();
    exercise->ShareBtnClickForRecordRecordExercise();
    ASSERT_EQ(host->uploads.size(), 2u);
    EXPECT_EQ(host->uploads[1].exerciseId, "6");
    // The choice stays closed because this upload has not been answered yet.
    EXPECT_EQ(shareChoices, 0);
}

TEST_P(RecordingExerciseTest, AFailedUploadIsSentAgainByTheNextShareOrSubmit)
{
    Show(Frame("Y"));
    Record();
    // A failed transfer: no answer at all.
    exercise->ShareBtnClickForRecordRecordExercise();
    // Answers without a link or an id keep nothing.
    exercise->ShareBtnClickForRecordRecordExercise();
    exercise->CallBack_SaveRecordAudioAPI("", "3", true);
    EXPECT_EQ(shareChoices, 0);
    exercise->ShareBtnClickForRecordRecordExercise();
    exercise->CallBack_SaveRecordAudioAPI("http://media.test/audio/rec-3.wav", "", true);
    EXPECT_EQ(host->recordAudioServerLink, "");
    EXPECT_EQ(shareChoices, 0);
    Submit().Press();
    ASSERT_EQ(host->uploads.size(), 4u);
    EXPECT_EQ(host->uploads[3].tag, "RecordAudioSave_APICall_AfterSubmitBtnClick");
}

TEST_P(RecordingExerciseTest, AMissingRecordingSendsNothingShareSaysTryAgainAndSubmitLogsIt)
{
    Show(Frame("Y"));
    Record();
    // The file vanishes after the recording has enabled the buttons, so the handlers must cope
    // with a missing file at the time of the tap.
    ASSERT_TRUE(Files::Delete(RecordFile()));
    ScopedLogCapture log;
    exercise->ShareBtnClickForRecordRecordExercise();
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_TRY_AGAIN);
    // Share's popup is closed first, so that the check after Submit can tell that Submit opens
    // none of its own.
    ASSERT_TRUE(PressPopup("OK"));
    Submit().Press();
    EXPECT_FALSE(TopPopup());
    EXPECT_TRUE(log.Contains("the recording was not uploaded"));
    EXPECT_TRUE(host->uploads.empty());
    // The answer is reported even though there was nothing to upload.
    EXPECT_EQ(host->reports.size(), 1u);
}

TEST_P(RecordingExerciseTest, TheWaveformAppearsAtTheOneSecondLookAfterTheDownloadLanded)
{
    Show(Frame("Y"));
    for (bool landscape : {true, false})
        EXPECT_FALSE(ShowsPicture(Waveform(landscape)));
    // The file lands half a second after setup. At about 0.9 s the picture must still be missing,
    // since the look comes once a second; after that both layouts get it.
    Advance(0.5s);
    Cache(ReferenceSound);
    Advance(0.4s);
    EXPECT_FALSE(ShowsPicture(Waveform()));
    ASSERT_TRUE(RunUntil([&] { return ShowsPicture(Waveform()) && ShowsPicture(Waveform(false)); }));
    const auto& sprite = *Waveform().GetComponent<engine::Image>()->sprite.Get();
    EXPECT_EQ(sprite.texture->Width(), RecordingExercise::WaveBars);
    EXPECT_EQ(sprite.texture->Height(), RecordingExercise::WaveHeight);
    // Drawing the waveform loads the clip as well, but must not start it.
    EXPECT_TRUE(Preview().Clip());
    EXPECT_FALSE(Preview().IsPlaying());
}

TEST_P(RecordingExerciseTest, PlayStopsACardSoundPlaysTheReferenceAndATapStopsItAndClearsTheWaveform)
{
    Cache(ReferenceSound);
    Cache("http://media.test/audio/card.wav", "hello.wav");
    Show(Frame("Y"));
    ASSERT_TRUE(RunUntil([&] { return ShowsPicture(Waveform()); }));
    // A card sound plays with its button showing the "on" icon.
    AudioSource& card = *host->objAudioPlay;
    ActiveSoundObj& icons = *card.GetComponent<ActiveSoundObj>();
    Button& cardButton = UiBuilder::Image(*canvas, "CardSoundBtn", nullptr).AddComponent<Button>();
    // These lines fake a card sound in progress: its button, the "on" icon and a playing source.
    // The preview's clip is borrowed because it is already loaded.
    icons.currentPlayAudioBtnL = &cardButton;
    icons.SoundBtnIconChange(true);
    card.SetClip(Preview().Clip());
    card.Play();

    Play().Press();
    // Playback need not begin within the press itself, so the test runs on until it does and
    // checks the icons after that.
    ASSERT_TRUE(RunUntil([&] { return Preview().IsPlaying(); }));
    EXPECT_FALSE(card.IsPlaying());
    EXPECT_EQ(ButtonIcon::Of(&cardButton), icons.audio_play_off_spt);
    EXPECT_EQ(ButtonIcon::Of(&Play()), exercise->stopIconSpt);
    // The waveform must survive the start of playback, not just the first frame of it.
    RunFrames(4);
    EXPECT_TRUE(ShowsPicture(Waveform()));

    Play().Press();
    EXPECT_FALSE(Preview().IsPlaying());
    EXPECT_FALSE(Preview().Clip());
    EXPECT_EQ(ButtonIcon::Of(&Play()), exercise->playIconSpt);
    // The picture is looked at a frame after the tap, while the clip and the icon have already
    // changed with the tap itself.
    RunFrames(1);
    EXPECT_FALSE(ShowsPicture(Waveform()));
    // The next playback draws it again.
    Play().Press();
    ASSERT_TRUE(RunUntil([&] { return Preview().IsPlaying(); }));
    RunFrames(1);
    EXPECT_TRUE(ShowsPicture(Waveform()));
}

TEST_P(RecordingExerciseTest, TheEndOfTheReferenceSoundShowsThePlayIconAgain)
{
    Cache(ReferenceSound);
    Show(Frame("Y"));
    Play().Press();
    ASSERT_TRUE(RunUntil([&] { return Preview().IsPlaying(); }));
    const double length = Preview().LengthSeconds();
    // At 0.1 s before the end the stop icon must still show. The next 0.7 s lead about 0.6 s past
    // the end, which leaves time to notice that the sound is over.
    Advance(Seconds(length - 0.1));
    EXPECT_EQ(ButtonIcon::Of(&Play()), exercise->stopIconSpt);
    Advance(0.7s);
    EXPECT_FALSE(Preview().IsPlaying());
    EXPECT_EQ(ButtonIcon::Of(&Play()), exercise->playIconSpt);
}

TEST_P(RecordingExerciseTest, PlayBeforeTheDownloadAsksAgainEverySecondUntilTheFileIsThere)
{
    Show(Frame("Y"));
    // The two requests made by setup are dropped, so the counts below belong to Play: one at the
    // press and one a second later. The file lands before the third look, so the count stays at 2.
    host->soundDownloads.clear();
    Play().Press();
    EXPECT_EQ(host->soundDownloads.size(), 1u);
    Advance(1s);
    EXPECT_EQ(host->soundDownloads.size(), 2u);
    Cache(ReferenceSound);
    Advance(1s);
    ASSERT_TRUE(RunUntil([&] { return Preview().IsPlaying(); }));
    EXPECT_EQ(host->soundDownloads.size(), 2u);
}

TEST_P(RecordingExerciseTest, AnEmptyReferenceAddressIsNeverLookedFor)
{
    Show(Frame("Y", ""));
    // The flag alone decides whether the block shows; an empty address leaves it visible, with
    // nothing to load.
    EXPECT_TRUE(Reference(true).ActiveSelf());
    Play().Press();
    Advance(3s);
    // This covers setup as well as the press and three seconds of waiting, since the list is not
    // cleared in between.
    EXPECT_TRUE(host->soundDownloads.empty());
    EXPECT_FALSE(Preview().Clip());
    EXPECT_EQ(ButtonIcon::Of(&Play()), exercise->playIconSpt);
}

TEST_P(RecordingExerciseTest, ANewSetupEndsTheLastQuestionsReferenceTasks)
{
    Show(Frame("Y"));
    // The press leaves a waiting playback task for the first sound, next to the waveform's own
    // wait. The second setup has to end both.
    Play().Press();
    // The next question has another reference sound; the last one's file lands late.
    Show(Frame("Y", "http://media.test/audio/other.wav"));
    host->soundDownloads.clear();
    Cache(ReferenceSound);
    // The first sound is in the cache now, so a surviving task would load it within this wait. The
    // new sound is not cached, so a clip in either layout could come just from the old question.
    EXPECT_FALSE(RunUntil([&] { return Preview().Clip() || Preview(false).Clip(); }, 300));
    for (bool landscape : {true, false}) {
        EXPECT_FALSE(Preview(landscape).Clip());
        EXPECT_FALSE(ShowsPicture(Waveform(landscape)));
    }
    // Play was not pressed for the new question, so a request here would come from the old
    // playback task still asking every second.
    EXPECT_TRUE(host->soundDownloads.empty());
}

} // namespace
