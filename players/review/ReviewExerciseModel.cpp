/*
 * Posts the review screen's forms with one header added, and decides by service name whether the
 * loading panel goes with the request.
 */
#include "players/review/ReviewExerciseModel.h"

#include <array>

#include "players/DailyStreakCheck.h"
#include "players/PlayerClient.h"

bool ReviewExerciseModel::IsBackgroundRequest(std::string_view serviceName)
{
    static constexpr std::array<std::string_view, 3> Background {
        DailyStreakCheck::GlobalFireTag, DailyStreakCheck::ReviewHaveOrNotTag, PlayerClient::AddProgressTimerTag};
    // Only an exact match counts, so a further quiet request needs its tag in the list.
    for (std::string_view tag : Background)
        if (serviceName == tag)
            return true;
    return false;
}

engine::Task ReviewExerciseModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    // Has to come before the return, which moves `serviceName` away.
    const engine::Handle<engine::SceneObject> panel = IsBackgroundRequest(serviceName) ? nullptr : loadingPanel;
    return PlayerClient::RequestTask(*this, std::move(request), panel, std::move(serviceName));
}
