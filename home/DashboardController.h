#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

class DashboardUI;

// Builds the home screen's requests (all with the bearer header but the
// pictures') and handles their answers: the envelope's checks for every tag,
// then the tag's handler in Routes.
class DashboardController : public Controller {
public:
    static constexpr const char* UserDetailsTag = "updatedUserDetailsAPI";
    static constexpr const char* UserProfileImageTag = "userProfileImage";
    static constexpr const char* PathImageTag = "pathImage";

    // GET "users/getuser/" + the stored "userid" + ".json".
    void GetUserDetailsAPICall(const std::string& serviceName);
    // The streak check's two form POSTs, type "nextuse".
    void GlobalFireServiceAPICall(const std::string& serviceName);
    void GetReviewHaveOrNotAPICall(const std::string& serviceName);
    // A picture download, without header, by the model's picture task.
    void ImageLoadFromURL(const std::string& url, const std::string& serviceName);

    // Every text answer of the DashboardModel: the envelope's checks, then Routes.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<DashboardController, const engine::Json::Value&> Routes;

    // The user refresh: the stored record is updated by the one record
    // mapping; then the account's "is_active" goes to the screen.
    void UpdatedUserSetting(const engine::Json::Value& answer);
    void ReturnRespondsForGlobalFire(const engine::Json::Value& answer);
    void ReturnRespondsForReviewHaveOrNot(const engine::Json::Value& answer);
    // A downloaded picture (already kept in the media cache as PNG), drawn
    // with smooth scaling: shown unless the screen is on its way out.
    void ReturnRespondsForTexture(std::shared_ptr<engine::Sprite> picture, const std::string& serviceName);

private:
    DashboardUI* Screen() const;
};
