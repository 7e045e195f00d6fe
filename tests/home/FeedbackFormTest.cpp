#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/net/WebService.h"
#include "engine/render/FakeScreenCapture.h"
#include "engine/render/OffscreenScreenCapture.h"
#include "engine/store/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "foundation/BuildSettings.h"
#include "foundation/WendroConstants.h"
#include "home/FeedbackController.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;
using WC = WendroConstants;

namespace {

constexpr const char* FormPath = "Canvas/feedbackForm";
constexpr const char* MessageField = "Canvas/feedbackForm/Panel/msgIF";
constexpr const char* EmailField = "Canvas/feedbackForm/Panel/emailIF";
constexpr const char* ScreenshotToggle = "Canvas/feedbackForm/Panel/screenShotToggle";
constexpr const char* SendButton = "Canvas/feedbackForm/Panel/SendBtn";
constexpr const char* CancelButton = "Canvas/feedbackForm/Panel/CancelBtn";
// Both calls to the devserver's feedback service, for a script.
constexpr const char* FeedbackCalls = "/feedback/api/applications/*";
constexpr const char* Thanks = "Thank you for your feedback! We read every message.";

// The path of one call, with the build's application id.
std::string Call(const char* name) { return std::string("/feedback/api/applications/") + BuildSettings::FEEDBACK_APPLICATION_ID + "/" + name; }

std::vector<std::uint8_t> SmallPng()
{
    auto png = engine::EncodePng(engine::Texture(4, 4, engine::Color::FromBytes(47, 111, 115)));
    return png ? png.Value() : std::vector<std::uint8_t> {};
}

// The home screen of the signed-in demo user, its screen capture a fake that
// writes a small PNG 3 frames after each request.
class FeedbackFormTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    explicit FeedbackFormTest(bool fakeCapture = true)
    {
        if (fakeCapture)
            capture = &Engine().AddService(std::make_unique<engine::FakeScreenCapture>(SmallPng(), 3));
    }

    devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    FeedbackController& Form() { return *Find(FormPath)->GetComponent<FeedbackController>(); }
    bool Shown() { return Find(FormPath)->ActiveSelf(); }
    std::string Text(const char* path) { return Find(path)->GetComponent<engine::InputField>()->GetText(); }
    bool ToggleOn() { return Find(ScreenshotToggle)->GetComponent<engine::Toggle>()->IsOn(); }
    std::filesystem::path Screenshot() { return DataFolder() / "screenshot.png"; }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    std::size_t Uploads() { return Sent().Count(Call("upload")); }
    std::size_t Submits() { return Sent().Count(Call("submit")); }

    void SetUp() override
    {
        StoreDemoCredentials();
        FetchToken();
        Engine().Scenes().LoadSceneNow(WC::DASHBOARD_SCENE);
        RunFrames(1);
        Settle();
        Sent().Clear();
    }
    void Settle()
    {
        engine::WebService& web = engine::WebService::Current();
        ASSERT_TRUE(
            RunUntil([&] { return web.InFlightCount() == 0 && web.EndedCount() == 0 && !Find("Canvas/feedbackForm/Panel/LoadingPanel")->ActiveSelf(); }));
        RunFrames(1);
    }
    // The feedback button, then the frames until its check has shown the form.
    void OpenForm()
    {
        ASSERT_TRUE(Tap("Canvas/FeedbackBtn"));
        Advance(0.6s);
        ASSERT_TRUE(Shown());
    }
    void Fill(const char* message, const char* email)
    {
        ASSERT_TRUE(Type(MessageField, message));
        ASSERT_TRUE(Type(EmailField, email));
    }
    // Switches the screenshot on and lets its upload end.
    void AttachScreenshot()
    {
        ASSERT_TRUE(Tap(ScreenshotToggle));
        Settle();
    }
    // The fields of the last submission the service received.
    std::vector<std::pair<std::string, std::string>> Submitted()
    {
        auto last = Sent().Last(Call("submit"));
        return last ? last->form : std::vector<std::pair<std::string, std::string>> {};
    }

    engine::FakeScreenCapture* capture = nullptr;
};

// ---- Opening

TEST_F(FeedbackFormTest, TheOldScreenshotGoesBeforeTheCaptureAndTheFormShowsOnlyOnceTheNewOneExists)
{
    ASSERT_TRUE(engine::Files::AtomicWrite(Screenshot(), std::string("an old screenshot")));
    capture->WriteAfter(40); // 0.625 s: after the checks at 0 and 0.5 s
    ASSERT_TRUE(Tap("Canvas/FeedbackBtn"));
    EXPECT_FALSE(engine::Files::IsRegularFile(Screenshot()));
    EXPECT_EQ(capture->Requests(), std::vector<std::filesystem::path> {Screenshot()});
    EXPECT_FALSE(Shown());
    Advance(0.5s);
    EXPECT_FALSE(Shown());
    Advance(0.2s);
    ASSERT_TRUE(engine::Files::IsRegularFile(Screenshot()));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Form().IsInvoking(FeedbackController::CheckMethod));
    Advance(0.3s); // the check at 1 s finds it
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Form().IsInvoking(FeedbackController::CheckMethod));
    EXPECT_EQ(Form().folderPath, DataFolder().string());
}

TEST_F(FeedbackFormTest, AScreenshotThatIsNeverWrittenKeepsTheFormClosedAndTheCheckGoingOn)
{
    capture->WriteNever();
    ASSERT_TRUE(Tap("Canvas/FeedbackBtn"));
    Advance(5s);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Form().IsInvoking(FeedbackController::CheckMethod));
}

// ---- Sending

TEST_F(FeedbackFormTest, TheSendChecksRunInOrderAndEachStopsWithItsAlert)
{
    OpenForm();
    struct Case {
        const char* message;
        const char* email;
        bool networkDown;
        const char* alert;
    };
    for (const Case& c : {
             Case {"", "", false, "Your message is required"},
             Case {"", "ann@tavunai.test", false, "Your message is required"},
             Case {"The streak is great", "", false, "Your email address is required"},
             Case {"The streak is great", "ann@", true, "Please enter valid email."},
             Case {"The streak is great", "ann@tavunai.test", true, "Please check your network and try again later."},
         }) {
        Find(MessageField)->GetComponent<engine::InputField>()->SetText(c.message);
        Find(EmailField)->GetComponent<engine::InputField>()->SetText(c.email);
        SetNetworkDown(c.networkDown);
        ASSERT_TRUE(Tap(SendButton));
        EXPECT_EQ(Alert(), c.alert) << c.message << " / " << c.email;
        ASSERT_TRUE(PressPopup("OK"));
        EXPECT_TRUE(Shown());
    }
    Settle();
    EXPECT_EQ(Submits(), 0u);
}

TEST_F(FeedbackFormTest, ASentMessageEmptiesAndHidesTheFormThenShowsTheServicesAnswer)
{
    OpenForm();
    Fill("The village is lovely", "ann@tavunai.test");
    ASSERT_TRUE(Tap(SendButton));
    Settle();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alert(), Thanks);
    EXPECT_EQ(Text(MessageField), "");
    EXPECT_EQ(Text(EmailField), "");
    EXPECT_FALSE(ToggleOn());
    const auto submissions = Server().State().feedback.Submissions();
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].message, "The village is lovely");
    EXPECT_EQ(submissions[0].email, "ann@tavunai.test");
    // A form POST without any header of ours: no bearer token goes to the outside service.
    const auto request = Sent().Last(Call("submit"));
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->HasHeader("Authorization"));
    EXPECT_EQ(request->FieldNames(), (std::vector<std::string> {"message", "email"}));
}

TEST_F(FeedbackFormTest, AFailedSubmissionAlertsAndKeepsTheForm)
{
    OpenForm();
    Fill("The village is lovely", "ann@tavunai.test");
    Server().Script(FeedbackCalls).Status(500);
    ASSERT_TRUE(Tap(SendButton));
    Settle();
    EXPECT_EQ(Alert(), "500 Internal Server Error");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(MessageField), "The village is lovely");
    EXPECT_EQ(Text(EmailField), "ann@tavunai.test");
}

// ---- The screenshot

TEST_F(FeedbackFormTest, TheAttachmentGoesOnlyWithAnIdAndTheToggleOn)
{
    struct Case {
        const char* what;
        bool upload;   // an upload answered with an id first
        bool toggleOn; // when Send is pressed
        bool attached;
    };
    for (const Case& c : {
             Case {"id and toggle on", true, true, true},
             Case {"id, toggle switched off again", true, false, false},
             Case {"toggle on, the upload failed", false, true, false},
             Case {"neither", false, false, false},
         }) {
        OpenForm();
        Form().attachIdStr.clear();
        if (c.toggleOn && !c.upload)
            Server().Script(FeedbackCalls).Status(500);
        if (c.upload || c.toggleOn) {
            AttachScreenshot();
            while (TopPopup())
                ASSERT_TRUE(PressPopup("OK"));
        }
        if (!c.toggleOn && ToggleOn()) {
            ASSERT_TRUE(Tap(ScreenshotToggle));
        }
        EXPECT_EQ(ToggleOn(), c.toggleOn) << c.what;
        Fill("Hello", "ann@tavunai.test");
        ASSERT_TRUE(Tap(SendButton));
        Settle();
        const auto fields = Submitted();
        const bool attached = std::any_of(fields.begin(), fields.end(), [](const auto& field) { return field.first == "attachments[]"; });
        EXPECT_EQ(attached, c.attached) << c.what;
        EXPECT_EQ(Alert(), Thanks) << c.what;
        ASSERT_TRUE(PressPopup("OK"));
    }
    const auto submissions = Server().State().feedback.Submissions();
    ASSERT_EQ(submissions.size(), 4u);
    EXPECT_EQ(submissions[0].attachments, std::vector<int> {1});
}

TEST_F(FeedbackFormTest, TheAttachmentIdIsTheUploadsAnswerWithoutItsBrackets)
{
    struct Case {
        const char* answer;
        const char* id;
    };
    for (const Case& c : {Case {"[123]", "123"}, Case {"123", "123"}, Case {"[[7]]", "7"}, Case {"[4,5]", "4,5"}, Case {"[]", ""}})
        EXPECT_EQ(FeedbackController::AttachmentId(c.answer), c.id) << c.answer;

    OpenForm();
    Server().Script(FeedbackCalls).Body("[123]", "application/json");
    AttachScreenshot();
    EXPECT_EQ(Form().attachIdStr, "123");
    EXPECT_FALSE(TopPopup());
}

TEST_F(FeedbackFormTest, AnUploadAnsweredWithAnHttpErrorAlertsItAndKeepsTheEarlierId)
{
    OpenForm();
    AttachScreenshot();
    ASSERT_EQ(Form().attachIdStr, "1");
    ASSERT_TRUE(Tap(ScreenshotToggle)); // off: the id stays
    EXPECT_EQ(Form().attachIdStr, "1");
    Server().Script(FeedbackCalls).Status(500).Body("<html>Internal error</html>", "text/html");
    AttachScreenshot();
    EXPECT_EQ(Alert(), "500 Internal Server Error");
    EXPECT_EQ(Form().attachIdStr, "1");
    EXPECT_TRUE(ToggleOn());
}

TEST_F(FeedbackFormTest, NoNetworkWhenTheToggleGoesOnAlertsAndUploadsNothing)
{
    OpenForm();
    SetNetworkDown(true);
    ASSERT_TRUE(Tap(ScreenshotToggle));
    EXPECT_EQ(Alert(), "Please check your network and try again later.");
    EXPECT_TRUE(ToggleOn());
    Settle();
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(FeedbackFormTest, ASendDuringANewUploadCarriesTheEarlierUploadsId)
{
    OpenForm();
    AttachScreenshot();
    ASSERT_EQ(Form().attachIdStr, "1");
    ASSERT_TRUE(Tap(CancelButton));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ToggleOn());
    EXPECT_EQ(Form().attachIdStr, "1");

    OpenForm();
    EXPECT_EQ(Text(MessageField), "");
    Server().Script(FeedbackCalls).Delay(500ms);
    ASSERT_TRUE(Tap(ScreenshotToggle));
    ASSERT_TRUE(Find("Canvas/feedbackForm/Panel/LoadingPanel")->ActiveSelf());
    Fill("Second try", "ann@tavunai.test"); // the form stays in reach while the upload runs
    ASSERT_TRUE(Tap(SendButton));
    Settle();
    const auto fields = Submitted();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string> {"attachments[]", "1"}));
}

// The whole road with the engine's own off-screen capture: the screenshot the
// service receives is the home screen at the screen's size.
class RealCaptureFeedbackTest : public FeedbackFormTest {
protected:
    RealCaptureFeedbackTest()
        : FeedbackFormTest(false)
    {
    }
};

TEST_F(RealCaptureFeedbackTest, TheUploadedScreenshotIsTheScreenAsItWas)
{
    Engine().AddService(std::make_unique<engine::OffscreenScreenCapture>());
    ASSERT_TRUE(Tap("Canvas/FeedbackBtn"));
    ASSERT_TRUE(RunUntil([&] { return Shown(); }));
    AttachScreenshot();
    ASSERT_EQ(Server().State().feedback.UploadCount(), 1u);
    const auto stored = Server().State().feedback.Upload(1);
    auto picture = engine::DecodeImage({reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Value().Width(), 1280);
    EXPECT_EQ(picture.Value().Height(), 720);
    const auto request = Sent().Last(Call("upload"));
    ASSERT_TRUE(request);
    ASSERT_EQ(request->parts.size(), 1u);
    EXPECT_EQ(request->parts[0].name, "file");
    EXPECT_EQ(request->parts[0].filename, "screenshot.png");
    EXPECT_EQ(request->parts[0].contentType, "image/png");
}

} // namespace
