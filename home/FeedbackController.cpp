/*
 * Runs the feedback form: captures the screen before the form covers it, uploads the capture when
 * the toggle is switched on, and posts the message with the email address. FeedbackBtnClick has to
 * come first, since it sets the folder from which the later steps build the screenshot's path.
 * Upload and post are separate requests, joined only by attachIdStr. A delivered post and a cancel
 * both end in ClearForm, which hides the form's own object.
 */
#include "home/FeedbackController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/WebRequest.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "foundation/ScreenRequest.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "foundation/WendroServiceConstants.h"

namespace {
void Alert(std::string_view message) { WendroCommon::AlertShow(std::string(message)); }

// The log line of an ended upload; 0 when no answer came.
void LogCompleted(const engine::WebRequest& request) { engine::Log::Info("request completed with code: " + std::to_string(request.StatusCode())); }
} // namespace

void FeedbackController::Start()
{
    attachIdStr.clear();
    if (engine::Toggle* toggle = screenShotToggle.Get())
        toggle->SetIsOn(false);
}

void FeedbackController::OnDisable()
{
    // Hiding the form also takes the overlay down, whichever request raised it, so it does not
    // stay behind over the home screen.
    if (engine::SceneObject* busy = loadingPanel.Get())
        busy->SetActive(false);
}

std::filesystem::path FeedbackController::ScreenshotPath() const { return std::filesystem::path(folderPath) / ScreenshotFile; }

void FeedbackController::FeedbackBtnClick()
{
    // Must be set before ScreenshotPath is called, which builds on it.
    folderPath = engine::DataFolder::Path().string();
    const std::filesystem::path file = ScreenshotPath();
    // The form shows once the file exists: the new capture's, never the last one's.
    if (engine::Files::IsRegularFile(file))
        if (engine::Status deleted = engine::Files::Delete(file); !deleted)
            engine::Log::Warning("FeedbackController: the last screenshot stays: " + deleted.Error());
    // The file may turn up only after this call returns, hence the polling below. The form is not
    // opened until then, which keeps it out of its own picture.
    engine::ScreenCapture::CaptureScreenshot(file);
    // Checks at once and then every CheckPeriod. CheckMethod is the name under which CancelInvoke
    // stops the repetition.
    InvokeRepeating(CheckMethod, engine::Seconds(0), CheckPeriod, engine::Bind(this, &FeedbackController::CheckingScreenShotCaptureCompleteOrNot));
}

void FeedbackController::CheckingScreenShotCaptureCompleteOrNot()
{
    if (!engine::Files::IsRegularFile(ScreenshotPath()))
        return;
    // The form opens and the polling stops in the same check, so one capture opens it once.
    Owner().SetActive(true);
    CancelInvoke(CheckMethod);
}

void FeedbackController::ScreenShotToggleBtnClick()
{
    engine::Toggle* toggle = screenShotToggle.Get();
    // Switching the toggle off uploads nothing and keeps the id; SentBtnClick leaves the id out
    // while the toggle is off.
    if (!toggle || !toggle->IsOn())
        return;
    if (!WendroCommon::IsNetworkReachable()) {
        Alert(WendroMessage::MESSAGE_NO_NETWORK);
        return;
    }
    StartTask(UploadImageToDoorbell());
}

std::string FeedbackController::AttachmentId(std::string_view answer)
{
    std::string id(answer);
    // Brackets go wherever they stand and the rest is kept: "[abc]" gives "abc", "[a,b]" gives
    // "a,b". An empty answer gives "", which SentBtnClick treats as no attachment.
    std::erase_if(id, [](char c) { return c == '[' || c == ']'; });
    return id;
}

engine::Task FeedbackController::UploadImageToDoorbell()
{
    engine::Result<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(ScreenshotPath());
    // An unreadable file ends the task before any request is made, with attachIdStr unchanged.
    if (!bytes) {
        Alert(bytes.Error());
        co_return;
    }
    engine::MultipartForm form;
    form.AddFile("file", ScreenshotFile, "image/png", bytes.Value());
    // The request and the callbacks are named locals (see DashboardModel).
    engine::WebRequest request = engine::WebRequest::Post(WendroServiceConstants::DOORBELL_UPLOAD_ENDPOINT(), std::move(form));
    FailureAlertText alert = [](const engine::WebRequest& failed) {
        LogCompleted(failed);
        return failed.Error();
    };
    // Only a delivered answer replaces attachIdStr; a failed upload takes the alert's way and
    // leaves it as it was.
    std::function<void(engine::WebRequest&)> deliver = [this](engine::WebRequest& answer) {
        LogCompleted(answer);
        attachIdStr = AttachmentId(answer.Text());
    };
    engine::Task sent = SendScreenRequest(std::move(request), loadingPanel, std::move(alert), std::move(deliver));
    co_await sent;
}

void FeedbackController::SentBtnClick()
{
    // A missing field counts as empty and so ends in the matching "required" alert.
    const std::string message = msgIF ? msgIF->GetText() : std::string();
    const std::string email = emailIF ? emailIF->GetText() : std::string();
    // The checks run from message to email to network, and the first that fails shows its alert
    // alone. Nothing is sent and the typed text stays.
    if (message.empty()) {
        Alert(WendroMessage::FEEDBACK_MESSAGE_REQUIRED);
        return;
    }
    if (email.empty()) {
        Alert(WendroMessage::FEEDBACK_EMAIL_REQUIRED);
        return;
    }
    if (!WendroCommon::IsValidEmailAddress(email)) {
        Alert(WendroMessage::MESSAGE_VALID_EMAIL);
        return;
    }
    if (!WendroCommon::IsNetworkReachable()) {
        Alert(WendroMessage::MESSAGE_NO_NETWORK);
        return;
    }
    engine::WebForm form;
    form.AddField("message", message);
    form.AddField("email", email);
    // An upload still on its way leaves the id of the one before (or none).
    if (!attachIdStr.empty() && screenShotToggle && screenShotToggle->IsOn())
        form.AddField("attachments[]", attachIdStr);
    StartTask(WebServiceCallPOST(WendroServiceConstants::DOORBELL_FEEDBACK_ENDPOINT(), std::move(form)));
}

// Address and form are taken by value: the coroutine keeps its own copies, which last beyond
// SentBtnClick's return.
engine::Task FeedbackController::WebServiceCallPOST(std::string url, engine::WebForm formData)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    // On failure only the alert's text is given; the form is not cleared, so the user can send the
    // same input again.
    FailureAlertText alert = [](const engine::WebRequest& failed) { return failed.Error(); };
    std::function<void(engine::WebRequest&)> deliver = [this](engine::WebRequest& answer) {
        // Copied into a string of its own first, so the alert shown after the form is hidden does
        // not depend on the request.
        std::string thanks(answer.Text());
        ClearForm();
        Alert(thanks);
    };
    engine::Task sent = SendScreenRequest(std::move(request), loadingPanel, std::move(alert), std::move(deliver));
    co_await sent;
}

void FeedbackController::CancelBtnClick() { ClearForm(); }

// Leaves attachIdStr alone; switching the toggle off is what keeps an old id out of the next post.
void FeedbackController::ClearForm()
{
    if (engine::InputField* field = msgIF.Get())
        field->SetText("");
    if (engine::InputField* field = emailIF.Get())
        field->SetText("");
    if (engine::Toggle* toggle = screenShotToggle.Get())
        toggle->SetIsOn(false);
    // Comes last, after the fields are reset, because deactivating the form brings on OnDisable.
    Owner().SetActive(false);
}
