#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "foundation/WendroWebService.h"

namespace engine {
class InputField;
class Toggle;
} // namespace engine

// The home screen's feedback form, on its `feedbackForm` panel: the feedback
// button captures the screen and shows the form once the screenshot is
// written; the user sends a message and an e-mail address, with the
// screenshot's upload attached while the toggle is on, to the outside
// feedback service (not the back end: no bearer token, no envelope). Of the
// request layer it uses only the busy overlay (`loadingPanel`); both requests
// are tasks of its own, and they end when the form is hidden.
class FeedbackController : public WendroWebService {
public:
    engine::Handle<engine::InputField> msgIF;
    engine::Handle<engine::InputField> emailIF;
    engine::Handle<engine::Toggle> screenShotToggle;
    // The attachment id of the last screenshot upload; "" when none.
    std::string attachIdStr;
    // The folder of the screenshot file; "" until the first capture.
    std::string folderPath;

    static constexpr const char* ScreenshotFile = "screenshot.png";
    static constexpr const char* CheckMethod = "CheckingScreenShotCaptureCompleteOrNot";
    static constexpr engine::Seconds CheckPeriod {0.5};

    // The home screen's feedback button: the old screenshot deleted, the
    // screen captured into the base data folder, then the form shown once
    // the new file exists (checked at once and every 0.5 s, without limit).
    void FeedbackBtnClick();
    void CheckingScreenShotCaptureCompleteOrNot();
    // A change of the screenshot toggle: switched on, the screenshot is
    // uploaded (or, without network, the alert; the toggle stays on).
    void ScreenShotToggleBtnClick();
    // The send button: the checks in order, each ending with its alert, then the submission.
    void SentBtnClick();
    // Empties the inputs, switches the toggle off and hides the form; the attachment id stays.
    void CancelBtnClick();

    // The attachment id of an upload's answer: its text without any "[" or "]".
    static std::string AttachmentId(std::string_view answer);

protected:
    void Start() override;
    // Hiding the form ends its requests: their busy overlay goes with them.
    void OnDisable() override;

    using WendroWebService::WebServiceCallPOST;
    // The submission, a url-encoded POST without header; success empties and
    // hides the form and alerts the service's answer text, a failure alerts
    // the transport's error text and leaves the form as it was.
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData);
    // The screenshot's upload, a multipart POST of its one file part; a
    // completed upload sets the attachment id, a failure (an HTTP error
    // status included) alerts the transport's error text and keeps it.
    virtual engine::Task UploadImageToDoorbell();

private:
    std::filesystem::path ScreenshotPath() const;
    void ClearForm();
};
