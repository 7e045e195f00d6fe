#pragma once

#include <string>
#include <string_view>

#include "foundation/WendroWebService.h"
#include "players/MediaDownloads.h"

// The review screen's transport: every request is a form POST with the
// bearer header through the common request layer, its answer handed with its
// service name to the ReviewExerciseController on the same object; and the
// picture and sound downloads into the UserMediaCache. Tasks end with the scene.
class ReviewExerciseModel : public WendroWebService {
public:
    // Requests that run without the loading panel: the streak check and the time report.
    static bool IsBackgroundRequest(std::string_view serviceName);

    // The screen's picture and sound downloads into the UserMediaCache (the
    // controller's LessonImageSet and AudioDownloadAndSave go through them).
    MediaDownloads& Downloads() { return m_media; }

protected:
    using WendroWebService::WebServiceCallPOST;
    // A failure alerts the transport's error text; background requests leave
    // the loading panel alone. Never retried.
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName) override;

private:
    MediaDownloads m_media {*this, loadingPanel};
};
