/*
 * Sends the screen's form posts and returns each answer to the controller, while pictures and
 * sounds go through m_media and never reach it.
 */
#include "players/ReviewExerciseModel.h"

#include <array>

#include "foundation/TransportFailureAlert.h"
#include "players/ReviewExerciseController.h"

bool ReviewExerciseModel::IsBackgroundRequest(std::string_view serviceName)
{
    // Tags must match exactly. "AddProgressTimerAPI" repeats the controller's ADD_PROGRESS_TIMER,
    // so the two have to change together.
    static constexpr std::array<std::string_view, 3> background {"globalFireServiceAPI", "getReviewHaveOrNot", "AddProgressTimerAPI"};
    for (std::string_view tag : background)
        if (serviceName == tag)
            return true;
    return false;
}

engine::Task ReviewExerciseModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    // Chosen before serviceName is moved into the callback below; afterwards the name could no
    // longer be tested.
    const engine::Handle<engine::SceneObject> panel = IsBackgroundRequest(serviceName) ? nullptr : loadingPanel;
    return SendScreenRequest(
        std::move(request), panel, [](const engine::WebRequest& failed) { return TransportFailureAlert::WithError(failed.Error()); },
        [this, serviceName = std::move(serviceName)](engine::WebRequest& answer) {
            // The controller is looked up when the answer arrives; if there is none, the answer is
            // dropped.
            if (ReviewExerciseController* controller = GetComponent<ReviewExerciseController>())
                controller->ReturnResponds(std::string(answer.Text()), serviceName);
        });
}

void ReviewExerciseModel::AudioDownloadAndSave(std::string_view _soundurl) { m_media.CacheSound(_soundurl); }

void ReviewExerciseModel::ImageDownloadAndSave(engine::Image* _img, std::string_view _imageurl) { m_media.ShowPicture(_img, _imageurl); }
