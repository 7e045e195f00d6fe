/*
 * Drives the sharing of a recording from the tap to the server's answer and back, with the
 * devserver recording the requests and a fake SDK standing in for Facebook. ShareScreen is the
 * joint: requests of the exercise components go through it to the lesson controller, and the
 * answers return through it to the component that waits for them. The fixture's Open must run
 * first, as it builds the scene and sets the pointers the tests use. Uploaded then brings the
 * screen to the state most sharing needs, with a recording id and the choice showing. The tests
 * check both ends: what the learner sees and which fields reached the server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseHost.h"
#include "exercises/RecordingExercise.h"
#include "exercises/RecordingShare.h"
#include "exercises/ShareSceneParts.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/AppHarness.h"
#include "widgets/ForumKeyboardController.h"

using namespace engine;
namespace fs = std::filesystem;
using Facebook = FakeFacebookSdk;

namespace {

// A lesson or review screen as far as sharing goes: the exercise host whose
// recording and share requests go through the lesson client to the
// devserver, and whose answers come back to the recording exercise and the
// share beside it.
class ShareScreen : public lesson_test::RecordingLessonUI, public ExerciseHost {
public:
    ExerciseScreenOptions options = ExerciseScreenOptions::Lesson();
    // Empty until Open fills it, so ExerciseOnScreen gives null before that.
    std::shared_ptr<const ExerciseDetailsObject> exercise;

    const ExerciseScreenOptions& ScreenOptions() const override { return options; }
    const ExerciseDetailsObject* ExerciseOnScreen() const override { return exercise.get(); }
    // The host interface demands these overrides, but the tests here look at none of their
    // effects, so several do nothing.
    void ExerciseFrameUpdateAPICall(bool, const std::string&, const std::string&) override {}
    void PlaySoundFromURLUpdated(const std::string&, Handle<Button>) override {}
    void SetActiveRecursively(SceneObject& go, bool active) override { go.SetActive(active); }
    void DeactiveBlock(SceneObject*) override {}
    void LessonImageSet(Image*, std::string_view) override {}
    void AudioDownloadAndSave(std::string_view) override {}
    void RecordAudio_APICall(const std::string& audio, const std::string& exerciseId, const std::string& tag) override
    {
        Controller().RecordAudio_APICall(audio, exerciseId, tag);
    }
    void EmailShareAPICall(const std::string& ids, const std::string& audioId, const std::string& tag) override
    {
        Controller().EmailShareAPICall(ids, audioId, tag);
    }
    void ForumShareAPICall(const std::string& title, const std::string& content, const std::string& audioId, const std::string& tag) override
    {
        Controller().ForumShareAPICall(title, content, audioId, tag);
    }
    // The inherited version runs first and keeps the call in the list the tests count; then the
    // recording exercise on the same object gets the same answer. Without the second step the
    // exercise would never learn that its upload is done.
    void CallBack_SaveRecordAudioAPI(const std::string& link, const std::string& id, bool forShare) override
    {
        RecordingLessonUI::CallBack_SaveRecordAudioAPI(link, id, forShare);
        GetComponent<RecordingExercise>()->CallBack_SaveRecordAudioAPI(link, id, forShare);
    }
    // Unlike the upload's answer, this one and the forum's go to the RecordingShare component,
    // which owns the panels they close.
    void CallBack_EmailShare(const std::string& msg) override
    {
        RecordingLessonUI::CallBack_EmailShare(msg);
        GetComponent<RecordingShare>()->CallBack_EmailShare(msg);
    }
    void CallBack_ForumShare(const std::string& msg) override
    {
        RecordingLessonUI::CallBack_ForumShare(msg);
        GetComponent<RecordingShare>()->CallBack_ForumShare(msg);
    }

private:
    // The result is dereferenced unchecked, so a LessonLearningController must sit on the same
    // object. Open adds it after this component, which is why it is looked up per call and not
    // kept from construction.
    LessonLearningController& Controller() { return *GetComponent<LessonLearningController>(); }
};

// Picks two things in Open that must agree: the screen options and the set of share parts that is
// built.
enum class Screen { Lesson, Review };

// These paths are the keys under which the server's recorder is asked for counts and sent forms.
constexpr const char* Upload = "exercise/saveRecordingAudioFile.json";
constexpr const char* EmailShare = "exercise/shareRecordingAudioFileByEmail.json";
constexpr const char* ForumShare = "forum/shareRecordingAudioInForum.json";

// The screen with the share's parts, signed in as the demo learner with a
// recording of the course's recording exercise 7 on file.
class RecordingShareTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    void Open(Screen kind = Screen::Lesson)
    {
        Engine().Scenes().AddScene("Share", [this, kind](Scene& scene) {
            SceneObject& canvas = UiBuilder::Canvas(scene);
            // The panel starts hidden because Uploaded and Settle read a hidden panel as "no
            // request is running". It is handed to the model below, so both look at the same
            // object.
            SceneObject& loading = canvas.CreateChild("LoadingPanel");
            loading.SetActive(false);
            screen = &canvas.AddComponent<ShareScreen>();
            // The options are replaced before RecordingExercise and RecordingShare are added, so
            // neither can meet the lesson's options on a review screen.
            if (kind == Screen::Review)
                screen->options = ExerciseScreenOptions::Review();
            auto exercise = std::make_shared<ExerciseDetailsObject>();
            exercise->exerciseId = "7";
            screen->exercise = exercise;
            canvas.AddComponent<LessonLearningController>();
            canvas.AddComponent<LessonLearningModel>().loadingPanel = &loading;
            canvas.AddComponent<RecordingExercise>();
            share = &canvas.AddComponent<RecordingShare>();
            if (kind == Screen::Lesson)
                ShareSceneParts::BuildLesson(canvas, *share);
            else
                ShareSceneParts::BuildReview(canvas, *share);
        });
        // Credentials, token, user name and recording are put in place before the scene is loaded,
        // so its components find them from their first frame.
        StoreDemoCredentials();
        FetchToken();
        (void)PreferenceStore::Shared().SetString(WendroConstants::USERNAME, "Ana");
        // An existing target makes copy_file fail unless overwriting is asked for, so a recording
        // left in the data folder does not stop the test.
        fs::copy_file(fs::path(TAVUNAI_FIXTURE_AUDIO_DIR) / "welcome.wav", DataFolder() / "myRecordfile.wav", fs::copy_options::overwrite_existing);
        Engine().Scenes().LoadSceneNow("Share");
        RunFrames(2);
    }
    // Share tapped until the recording is on the back end and the choice shows.
    void Uploaded()
    {
        share->ShareBtnClickForRecordRecordExercise();
        // Waits for both the id and the hidden panel, since the id alone could be there while the
        // loading panel still covers the choice. The id stays set afterwards, so this wait proves
        // an upload just once per Open.
        ASSERT_TRUE(RunUntil([&] { return !screen->recordAudioId.empty() && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
        RunFrames(1);
    }
    void Settle()
    {
        // The condition also holds when nothing was sent, so call this straight after the step
        // that starts a request.
        ASSERT_TRUE(RunUntil([&] { return !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
        RunFrames(2);
    }
    // A path that finds nothing gives false just like an object under an inactive parent, so a
    // false result does not tell the two apart.
    bool Shown(std::string_view path) { return Find(path) && Find(path)->ActiveInHierarchy(); }
    // "(none)" stands for no popup, which lets the Facebook cases compare silence and a message
    // with the same line.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    void CloseAlert() { ASSERT_TRUE(PressPopup("OK")); }
    std::string Label(std::string_view path) { return Find(path)->GetComponent<Text>()->text; }
    // Takes a path below KeyPanel, such as "Lower/Row1/t", and presses the button directly,
    // without a tap on the screen. The keyboard must have run a frame first, as its keys are wired
    // at their start.
    void Press(std::string_view key) { Find(std::string("Canvas/ForumShareKeyboard/KeyPanel/") + std::string(key))->GetComponent<Button>()->Press(); }

    ShareScreen* screen = nullptr;
    RecordingShare* share = nullptr;
    // Captures the log for the whole life of the fixture, so the search for the token also covers
    // what was logged while the scene opened.
    ScopedLogCapture quiet;
};

// The first Share uploads once (tagged for the share) and its answer opens
// the choice; Share again opens it without uploading.
TEST_F(RecordingShareTest, TheFirstShareUploadsOnceAndTheAnswerOpensTheChoice)
{
    Open();
    EXPECT_FALSE(Shown("Canvas/shareOptionPanel"));
    Uploaded();
    EXPECT_EQ(Server().Recorder().Count(Upload), 1);
    EXPECT_EQ(screen->Count("CallBack_SaveRecordAudioAPI"), 1);
    EXPECT_TRUE(screen->calls.back().ends_with(" true")) << screen->calls.back(); // tagged "...AfterShareBtnClick"
    EXPECT_FALSE(screen->recordAudioServerLink.empty());
    EXPECT_TRUE(Shown("Canvas/shareOptionPanel"));

    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/CloseBtn"));
    EXPECT_FALSE(Shown("Canvas/shareOptionPanel"));
    share->ShareBtnClickForRecordRecordExercise();
    RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/shareOptionPanel"));
    // Still 1 after the second Share, so the choice was opened from the link and id already held.
    EXPECT_EQ(Server().Recorder().Count(Upload), 1);
}

// Logged out: the SDK is initialised, logged out and logged in with the
// three permissions; the choice opens again; the second pick posts the link.
TEST_F(RecordingShareTest, FacebookLogsInFirstAndTheSecondPickPostsTheLink)
{
    Open();
    Facebook& facebook = Facebook::Install();
    // The outcomes are scripted before the tap, because the login is answered while the frames
    // run. The token is given both inside the raw answer and on its own, so a log of either form
    // would be caught at the end.
    facebook.ScriptLogIn(Facebook::Outcome::Success(R"({"access_token":"secret-token"})", "secret-token"));
    facebook.ScriptShare(Facebook::Outcome::Success(R"({"postId":"1"})"));
    Uploaded();
    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/FacebookBtn"));
    EXPECT_FALSE(Shown("Canvas/shareOptionPanel"));
    // The choice closed at the pick, so its return is the sign that the login has finished; no
    // popup announces it.
    ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/shareOptionPanel"); }));
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"Init", "LogOut", "LogInWithReadPermissions"}));
    EXPECT_EQ(facebook.Calls()[2].arguments, (std::vector<std::string> {"public_profile", "email", "user_friends"}));
    EXPECT_FALSE(TopPopup());

    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/FacebookBtn"));
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(Alert(), "Share Successfully");
    // The arguments are compared in order: link, title, description, picture. "Ana" in the title
    // is the user name that Open stored.
    EXPECT_EQ(facebook.Calls().back(),
        (RecordedCall {"ShareLink",
            {screen->recordAudioServerLink, "Audio Recording by Ana", std::string(RecordingShare::ShareDescription), WendroConstants::TAVUNAI_LOGOIMG_LINK()}}));
    EXPECT_EQ(quiet.Text().find("secret-token"), std::string::npos) << "the login result is never logged";
}

// A login error says "try again"; a cancel, no result or a failed post say nothing.
TEST_F(RecordingShareTest, FacebookErrorsAndCancels)
{
    Open();
    // An empty post means that the case ends with the login. choiceAgain is the state expected
    // after the login step, and is checked before any post.
    struct Case {
        const char* what;
        Facebook::Outcome login;
        std::optional<Facebook::Outcome> post;
        std::string alert;
        bool choiceAgain;
    };
    const Case cases[] {
        {"login error", Facebook::Outcome::Error("network"), {}, std::string(WendroMessage::MESSAGE_TRY_AGAIN), false},
        {"login cancelled", Facebook::Outcome::Cancelled(), {}, "(none)", false},
        {"no login result", Facebook::Outcome::NoResult(), {}, "(none)", false},
        {"login without an answer", Facebook::Outcome::Success(""), {}, "(none)", false},
        {"post cancelled", Facebook::Outcome::Success("{}", "t"), Facebook::Outcome::Cancelled(), "(none)", true},
        {"post failed", Facebook::Outcome::Success("{}", "t"), Facebook::Outcome::Error("denied"), "(none)", true},
    };
    Uploaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Facebook& facebook = Facebook::Install();
        // Marks the SDK as set up already, so these cases start past the Init call seen in the
        // test above.
        facebook.SetInitialized(true);
        facebook.ScriptLogIn(c.login);
        // Called directly and not tapped, because a case that leaves the choice closed gives the
        // next one no button to tap.
        share->FacebookShareBtnClick();
        RunFrames(3);
        EXPECT_EQ(Shown("Canvas/shareOptionPanel"), c.choiceAgain);
        if (c.post) {
            facebook.ScriptShare(*c.post);
            share->FacebookShareBtnClick();
            RunFrames(3);
            EXPECT_EQ(facebook.CallNames().back(), "ShareLink");
        }
        EXPECT_EQ(Alert(), c.alert);
        // Popups left open would be read as the next case's alert, so the cases that expect
        // "(none)" depend on this loop.
        while (TopPopup())
            CloseAlert();
    }
}

// The e-mail panel: an empty text is refused here, spaces go to the back end
// (which refuses them), addresses are sent with the recording's id and the
// answer's message closes the panel; without a recording id it never opens.
TEST_F(RecordingShareTest, EmailSharesWhatIsTypedAndClosesOnTheAnswer)
{
    Open();
    share->EmailShareBtnClick();
    EXPECT_FALSE(Shown("Canvas/emailSharePanel")) << "no recording id yet";
    Uploaded();
    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/EmailBtn"));
    EXPECT_FALSE(Shown("Canvas/shareOptionPanel"));
    ASSERT_TRUE(Shown("Canvas/emailSharePanel"));

    ASSERT_TRUE(Tap("Canvas/emailSharePanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_ENTER_EMAIL);
    CloseAlert();
    // A count of 0 proves that the empty text was stopped on the screen and did not reach the
    // server.
    EXPECT_EQ(Server().Recorder().Count(EmailShare), 0);

    ASSERT_TRUE(Type("Canvas/emailSharePanel/Panel/EmailIF", "   "));
    ASSERT_TRUE(Tap("Canvas/emailSharePanel/Panel/SubmitBtn"));
    Settle();
    // The three spaces arrive unchanged: the client does not trim, and the message that follows is
    // the server's.
    EXPECT_EQ(Server().Recorder().Last(EmailShare)->Field("email_ids"), "   ");
    EXPECT_EQ(Alert(), "Please enter valid email.");
    CloseAlert();
    EXPECT_TRUE(Shown("Canvas/emailSharePanel"));

    // Clears whatever the refused text left in the field, so that the form holds exactly the two
    // addresses typed next.
    share->emailIF->SetText({});
    ASSERT_TRUE(Type("Canvas/emailSharePanel/Panel/EmailIF", "a@b.test, c@d.test"));
    PressKey(KeyCode::Return); // the panel's main button
    Settle();
    EXPECT_EQ(Server().Recorder().Last(EmailShare)->Field("email_ids"), "a@b.test, c@d.test");
    EXPECT_EQ(Server().Recorder().Last(EmailShare)->Field("audio_id"), screen->recordAudioId);
    // One submit with two addresses separated by a comma puts two mails in the outbox; the refused
    // one added none.
    EXPECT_EQ(Server().State().outbox.All().size(), 2u);
    EXPECT_EQ(Alert(), "The recording has been sent by e-mail.");
    EXPECT_FALSE(Shown("Canvas/emailSharePanel"));
    EXPECT_EQ(share->emailIF->GetText(), "");
    CloseAlert();

    // An answer without data."message" is dropped: the panel stays open.
    share->EmailShare();
    share->emailIF->SetText("a@b.test");
    // The outer "message" is present but the one inside data is not, so this shows which of the
    // two the share reads.
    Server().Script("exercise/shareRecordingAudioFileByEmail.json").Json({{"message", "valid token"}, {"data", {{"status", "True"}}}});
    share->EmailShareSubmitBtnClick();
    Settle();
    EXPECT_FALSE(TopPopup());
    EXPECT_TRUE(Shown("Canvas/emailSharePanel"));
    ASSERT_TRUE(Tap("Canvas/emailSharePanel/Panel/CancelBtn"));
    EXPECT_FALSE(Shown("Canvas/emailSharePanel"));
    EXPECT_EQ(share->emailIF->GetText(), "");
}

// The forum panel on the lesson screen: the inputs open the forum keyboard
// onto their labels; both empty gives only the title's message; the title
// and details go in the form's order; a reopened panel shows both
// placeholders over empty labels.
TEST_F(RecordingShareTest, TheLessonsForumShareIsTypedOnTheForumKeyboard)
{
    Open();
    Uploaded();
    ASSERT_TRUE(Tap("Canvas/shareOptionPanel/Panel/ForumBtn"));
    ASSERT_TRUE(Shown("Canvas/forumSharePanel"));
    EXPECT_FALSE(Shown("Canvas/ForumShareKeyboard"));
    ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_ENTER_FORUM_TITLE);
    CloseAlert();
    // With both texts empty the title's message is the sole one: closing it must not uncover a
    // second popup for the details.
    EXPECT_FALSE(TopPopup());

    const std::string title = "Canvas/forumSharePanel/Panel/CustomIFForPostTitle";
    const std::string details = "Canvas/forumSharePanel/Panel/CustomIFForPostDetails";
    ASSERT_TRUE(Tap(title));
    RunFrames(1); // the keys are wired at their start
    ASSERT_TRUE(Shown("Canvas/ForumShareKeyboard"));
    auto* keys = Find("Canvas/ForumShareKeyboard")->GetComponent<ForumKeyboardController>();
    // The keyboard writes into whichever label it was last opened for. It is the title's here and
    // becomes the details' after the tap on that input below.
    EXPECT_EQ(keys->Text.Get(), share->forumCreateTitleText.Get());
    EXPECT_FLOAT_EQ(keys->KeyPanel()->Rect().LocalScale().y, 1); // landscape
    Press("Lower/Row1/t");
    Press("BottomRow/RETURN");
    Press("Lower/Row2/a");
    // RETURN adds a line break and does not submit, so t, RETURN, a gives "t\na", and the form
    // carries it unchanged.
    EXPECT_EQ(Label(title + "/Text"), "t\na");
    EXPECT_FALSE(Shown(title + "/Placeholder"));
    ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_ENTER_FORUM_DETAILS);
    CloseAlert();

    ASSERT_TRUE(Tap(details));
    EXPECT_EQ(keys->Text.Get(), share->forumCreateDetailsText.Get());
    Press("Lower/Row3/m");
    ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/SubmitBtn"));
    Settle();
    auto sent = Server().Recorder().Last(ForumShare);
    ASSERT_TRUE(sent);
    // The names are compared as a list, so a changed order fails as well as a missing field.
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"user_id", "title", "content", "audio_id", "unit_id"}));
    EXPECT_EQ(sent->Field("title"), "t\na");
    EXPECT_EQ(sent->Field("content"), "m");
    EXPECT_EQ(sent->Field("audio_id"), screen->recordAudioId);
    EXPECT_EQ(Alert(), "Your recording has been shared in the forum.");
    CloseAlert();
    EXPECT_FALSE(Shown("Canvas/forumSharePanel"));

    share->ForumShareBtnClick();
    EXPECT_EQ(Label(title + "/Text"), "");
    EXPECT_EQ(Label(details + "/Text"), "");
    EXPECT_TRUE(Shown(title + "/Placeholder"));
    EXPECT_TRUE(Shown(details + "/Placeholder"));

    // In portrait the keys are raised for the share: (1.6, 0.55).
    SetScreen(720, 1280);
    RunFrames(1);
    // Points the keyboard at the details again, so the keys pressed from here on go there and not
    // into the title.
    ASSERT_TRUE(Tap(details));
    EXPECT_FLOAT_EQ(keys->KeyPanel()->Rect().LocalScale().y, 1.6f);

    // A title of line breaks only is sent; the back end refuses it.
    Press("BottomRow/RETURN");
    // Set on the label directly, while the details get "\na" from the keys. Neither text is empty,
    // so the client's own checks let both through and the server has to decide.
    share->forumCreateTitleText->text = std::string("\n\n");
    Press("Lower/Row2/a");
    share->ForumShareSubmitBtnClick();
    Settle();
    EXPECT_EQ(Server().Recorder().Last(ForumShare)->Field("title"), "\n\n");
    EXPECT_EQ(Alert(), "Please enter forum title");
    CloseAlert();
    EXPECT_TRUE(Shown("Canvas/forumSharePanel"));
}

// The review screen: the choice is a popup of three actions, and the forum
// texts are typed into two fields.
TEST_F(RecordingShareTest, TheReviewScreensChoiceIsAPopupAndItsForumTakesFields)
{
    Open(Screen::Review);
    Uploaded();
    // Here the choice itself is the top popup, so it has to be answered before Alert can show any
    // message.
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->title, WendroMessage::TITLE_APP);
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_FOR_SELECT_OPTIONS);
    EXPECT_EQ(TopPopup()->labels, (std::vector<std::string> {"Facebook", "Email", "Forum"}));
    ASSERT_TRUE(PressPopup("Forum"));
    ASSERT_TRUE(Shown("Canvas/forumSharePanel"));
    // With the title filled and the details empty, the first check passes and the second one
    // answers.
    ASSERT_TRUE(Type("Canvas/forumSharePanel/Panel/ForumTitleIF", "Sela"));
    ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_ENTER_FORUM_DETAILS);
    CloseAlert();
    ASSERT_TRUE(Type("Canvas/forumSharePanel/Panel/ForumDetailsIF", "My first word"));
    ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/SubmitBtn"));
    Settle();
    EXPECT_EQ(Server().Recorder().Last(ForumShare)->Field("content"), "My first word");
    CloseAlert();
    EXPECT_FALSE(Shown("Canvas/forumSharePanel"));
    EXPECT_EQ(share->forumTitleIF->GetText(), "");

    // The recording is already uploaded, so the popup is there at once and can be pressed without
    // waiting.
    share->ShareBtnClickForRecordRecordExercise();
    ASSERT_TRUE(PressPopup("Email"));
    EXPECT_TRUE(Shown("Canvas/emailSharePanel"));
}

// The share's panels drawn in both shapes, left to be looked at:
// build/<preset>/tests/exercises/share-{choice,email,forum}-{landscape,portrait}.png.
TEST_F(RecordingShareTest, ThePanelsAreDrawnInBothShapes)
{
    Open();
    Uploaded();
    for (bool landscape : {true, false}) {
        SetScreen(landscape ? 1280 : 720, landscape ? 720 : 1280);
        RunFrames(1);
        const std::string shape = landscape ? "landscape" : "portrait";
        auto save = [&](const std::string& name) {
            RunFrames(1);
            EXPECT_TRUE(SaveScreenshot(fs::path(TAVUNAI_TEST_OUTPUT_DIR) / ("share-" + name + "-" + shape + ".png")));
        };
        // Uploaded ran before the loop, so this opens the choice without a request and the picture
        // needs no wait.
        share->ShareBtnClickForRecordRecordExercise();
        save("choice");
        share->EmailShareBtnClick();
        share->emailIF->SetText("ana@example.com");
        save("email");
        // Cancelled before the forum panel opens, which keeps the e-mail panel out of the forum
        // picture.
        share->EmailShareCancelBtnClick();
        share->ForumShareBtnClick();
        ASSERT_TRUE(Tap("Canvas/forumSharePanel/Panel/CustomIFForPostTitle"));
        RunFrames(1);
        // Spells "tanā"; the last key's name is beyond ASCII, so the lookup and the picture also
        // cover a letter with a macron.
        for (const char* key : {"Lower/Row1/t", "Lower/Row2/a", "Lower/Row3/n", "Lower/Row1/ā"})
            Press(key);
        save("forum");
        share->ForumShareCancelBtnClick();
        // The keyboard is an object of its own beside the forum panel, so it is switched off here
        // to keep it out of the portrait pictures of the choice and the e-mail panel.
        Find("Canvas/ForumShareKeyboard")->SetActive(false);
    }
}

} // namespace
