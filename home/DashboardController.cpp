/*
 * Turns what the home screen wants into requests on the DashboardModel and carries the answers
 * back to DashboardUI. Text answers enter through ReturnResponds and find their handler by the
 * service name sent with the request; pictures enter through ReturnRespondsForTexture and bypass
 * the table. The streak check passes through twice: the first answer makes the screen ask for the
 * second, whose answer lays out the buttons. Model and screen are looked up anew for each call and
 * skipped when absent.
 */
#include "home/DashboardController.h"

#include "account/StoredUserRecord.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "home/DashboardModel.h"
#include "home/DashboardUI.h"
#include "players/DailyStreakCheck.h"
#include "players/ReviewAvailability.h"

namespace Json = engine::Json;

namespace {
std::string StoredUserId() { return engine::PreferenceStore::Shared().GetString(WendroConstants::USERID); }
} // namespace

// The keys are the same constants DashboardUI passes as serviceName when it sends; a text request
// under a new name needs its own row here to reach a handler.
const AnswerRoutes<DashboardController, const Json::Value&> DashboardController::Routes {"DashboardController",
    {
        {UserDetailsTag, &DashboardController::UpdatedUserSetting},
        {DailyStreakCheck::GlobalFireTag, &DashboardController::ReturnRespondsForGlobalFire},
        {DailyStreakCheck::ReviewHaveOrNotTag, &DashboardController::ReturnRespondsForReviewHaveOrNot},
    }};

DashboardUI* DashboardController::Screen() const { return GetComponent<DashboardUI>(); }

void DashboardController::GetUserDetailsAPICall(const std::string& serviceName)
{
    // The id becomes part of the path: with "42" stored, the address ends in "42.json".
    if (auto* model = GetComponent<DashboardModel>())
        model->GetServiceMethod(
            Endpoint(WendroServiceConstants::GET_USER_DETAILS_ENDPOINT) + StoredUserId() + ".json", AuthorizationHeader, BearerValue(), serviceName);
}

void DashboardController::GlobalFireServiceAPICall(const std::string& serviceName)
{
    if (auto* model = GetComponent<DashboardModel>())
        model->PostServiceMethod(Endpoint(WendroServiceConstants::GET_GLOBAL_FIRE_ENDPOINT),
            DailyStreakCheck::GlobalFireForm(StoredUserId(), DailyStreakCheck::NextUse), AuthorizationHeader, BearerValue(), serviceName);
}

void DashboardController::GetReviewHaveOrNotAPICall(const std::string& serviceName)
{
    if (auto* model = GetComponent<DashboardModel>())
        model->PostServiceMethod(Endpoint(WendroServiceConstants::GET_REVIEW_HAVE_OR_NOT_ENDPOINT),
            DailyStreakCheck::ReviewHaveOrNotForm(StoredUserId()), AuthorizationHeader, BearerValue(), serviceName);
}

void DashboardController::ImageLoadFromURL(const std::string& url, const std::string& serviceName)
{
    if (auto* model = GetComponent<DashboardModel>())
        model->GetTextureServiceMethod(url, serviceName);
}

void DashboardController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    DashboardUI* screen = Screen();
    // Tested ahead of the dispatch, so the handlers in Routes need no leaving test of their own.
    // The screen is also needed here for its renewal.
    if (!screen || screen->IsLeaving())
        return;
    // A rejected token is renewed; nothing is repeated (no repeats are named).
    DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
}

void DashboardController::UpdatedUserSetting(const Json::Value& answer)
{
    // Storing comes first for two reasons: UserObject's result is dereferenced below without a
    // test, and the screen reads the picture addresses back from the store.
    if (!StoredUserRecord::Store(answer))
        return;
    // Absent or null counts as "".
    const Json::Value& user = *StoredUserRecord::UserObject(answer);
    // Stays "" when the field is missing, which the screen does not take for "0", so the user
    // remains signed in.
    std::string isActive;
    if (auto found = user.find("is_active"); found != user.end())
        isActive = Json::TextForm(*found).value_or("");
    if (DashboardUI* screen = Screen())
        screen->UpdatedUserDetails_Complete(isActive);
}

// The answer's content is not read; its arrival under this tag is the signal to go on.
void DashboardController::ReturnRespondsForGlobalFire(const Json::Value&)
{
    if (DashboardUI* screen = Screen())
        screen->CallBack_GlobalFireService_Complete();
}

void DashboardController::ReturnRespondsForReviewHaveOrNot(const Json::Value& answer)
{
    // Without a readable result the buttons keep the layout they have.
    auto availability = ReviewAvailability::Read(ServiceResponseEnvelope::Results(answer));
    if (!availability) {
        engine::Log::Warning("DashboardController: a review answer without its fire days is dropped");
        return;
    }
    if (DashboardUI* screen = Screen())
        screen->DashBoardMenuBtnSetup(availability->haveReviewExercise, availability->fire_days);
}

void DashboardController::ReturnRespondsForTexture(std::shared_ptr<engine::Sprite> picture, const std::string& serviceName)
{
    DashboardUI* screen = Screen();
    // Pictures do not pass through ReturnResponds, so the leaving test is made again here. A null
    // picture leaves the shown one alone.
    if (!picture || !screen || screen->IsLeaving())
        return;
    if (serviceName == UserProfileImageTag)
        screen->UserProfileImgUpdate(std::move(picture));
    else if (serviceName == PathImageTag)
        screen->PathImgUpdate(std::move(picture));
}
