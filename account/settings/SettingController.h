#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

namespace engine {
class SceneObject;
}
class SettingUI;

// Builds the settings screen's requests and handles their answers: the
// envelope's checks for every tag (the password change's too), then the tag's
// handler in Routes. A setting is stored as soon as it is sent and again with
// the back end's value when its answer comes.
class SettingController : public Controller {
public:
    // Service tags, compared exactly (two of them misspelt as the back end speaks them).
    static constexpr const char* UserDetailsTag = "updatedUserDetailsAPI";
    static constexpr const char* LearningSpeedListTag = "learningSpeedList";
    static constexpr const char* LearningPathListTag = "learningPathList";
    static constexpr const char* AboutMeUpdateTag = "aboutMeUpdateAPI";
    static constexpr const char* LocationUpdateTag = "locationUpdateAPI";
    static constexpr const char* PushNotificationUpdateTag = "pushNotificationUpdateAPI";
    static constexpr const char* EmailNotificationUpdateTag = "emailNotificationUpdateAPI";
    static constexpr const char* MotivationUpdateTag = "motivationUpdateAPI";
    static constexpr const char* MotivationTimeUpdateTag = "motivationTimeUpdateAPI";
    static constexpr const char* NewsEventUpdateTag = "newsEventUpdateAPI";
    static constexpr const char* AgeOverAdultUpdateTag = "ageOverAdultUpdateAPI";
    static constexpr const char* ParentalLockOnOffUpdateTag = "parentalLockOnOffUpdateAPI";
    static constexpr const char* ParentalLockUpdateTag = "parentalLockUpdateAPI";
    static constexpr const char* PublicProfileUpdateTag = "publicProfileUpdateAPI";
    static constexpr const char* PublicLeaderboardUpdateTag = "publicLeaderboardUpdateAPI";
    static constexpr const char* AudioArchiveUpdateTag = "audioArchiveUpdateAPI";
    static constexpr const char* HearingUpdateTag = "hearingUpdateAPI";
    static constexpr const char* ProfileImgUpdateTag = "profileImgUpdateAPI";
    static constexpr const char* GalleryImgUpdateTag = "galleryImgUpdateAPI";
    static constexpr const char* LearningPathUpdateTag = "learnignPathUpdate";
    static constexpr const char* LearningSpeedUpdateTag = "learnignSpeedUpdate";
    static constexpr const char* GoogleStatusUpdateTag = "googleStatusUpdateAPI";
    static constexpr const char* FbStatusUpdateTag = "fbStatusUpdateAPI";
    static constexpr const char* ResetPasswordTag = "ResetPasswordAPI";
    static constexpr const char* ResetProgressDataTag = "ResetProgressDataAPI";
    static constexpr const char* DeleteAccountTag = "DeleteAccountAPI";
    static constexpr const char* UserGalleryImageTag = "userGalleryImage";

    // The new password of the last change sent, until its answer keeps it.
    std::string newPassword;

    // The three loading requests: the user record (GET), the speeds (GET), the paths (POST "user_id").
    void GetUserDetailsAPICall(const std::string& _serviceName);
    void LearningSpeedAPICall(const std::string& _serviceName);
    void LearningPathAPICall(const std::string& _serviceName);
    // One setting of the user's settings object ("id", the field, and
    // "parental_lock_on" "1" with a code); then `_value` is stored under `_Key`
    // (the code in the secure credential store). The switches' and links'
    // tags are repeated with this value after a renewal.
    void UserUpdateSettingAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName, std::string_view _Key);
    // One value of the user object ("id", the field); nothing is stored.
    void UpdateUserAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName);
    // The uploads: "id", the field, "is_app" "1".
    void ImageUploadAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName);
    void GalleryImageUploadAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName);
    // The password change: a POST to the user-record address without the bearer header.
    void ResetPasswordAPICall(const std::string& _currentPassword, const std::string& _newPassword);
    // "type", then for "site" "password" (unless empty) and "email", else "user_id".
    void ResetProgressAPICall(const std::string& _serviceName, const std::string& _usertype, const std::string& _typepassword);
    void DeleteAccountAPICall();
    // The picture of a gallery thumbnail, downloaded into the gallery's cache folder.
    void UserGalleryImageLoadFromURL(const std::string& url, const std::string& serviceName, engine::SceneObject& obj);

    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<SettingController, const engine::Json::Value&> Routes;

    // The settings screen's writer of the stored user record: the record
    // mapping, and with the settings object the badge keys, in one write; then
    // the screen is built. A user object the mapping drops stores nothing.
    void UpdatedUserSetting(const engine::Json::Value& jsonString);
    // The image address of the last earned level badge of a "levelbadge"
    // array; the empty text for another value or when none is earned.
    static std::string Get_highestLevelBadgeUrl(const engine::Json::Value& arrayData);

    // The answers, by tag.
    void ReturnRespondsForSpeedList(const engine::Json::Value& answer);
    void ReturnRespondsForPathList(const engine::Json::Value& answer);
    void ReturnRespondsForAboutMe(const engine::Json::Value& answer);
    void ReturnRespondsForLocation(const engine::Json::Value& answer);
    void ReturnRespondsForPushNotification(const engine::Json::Value& answer);
    void ReturnRespondsForEmailNotification(const engine::Json::Value& answer);
    void ReturnRespondsForMotivation(const engine::Json::Value& answer);
    void ReturnRespondsForNewsEvent(const engine::Json::Value& answer);
    void ReturnRespondsForAgeOverAdult(const engine::Json::Value& answer);
    void ReturnRespondsForParentalLockOnOff(const engine::Json::Value& answer);
    void ReturnRespondsForParentalLock(const engine::Json::Value& answer);
    void ReturnRespondsForPublicProfile(const engine::Json::Value& answer);
    void ReturnRespondsForPublicLeaderboard(const engine::Json::Value& answer);
    void ReturnRespondsForAudioArchive(const engine::Json::Value& answer);
    void ReturnRespondsForHearing(const engine::Json::Value& answer);
    void ReturnRespondsForGoogleStatus(const engine::Json::Value& answer);
    void ReturnRespondsForFbStatus(const engine::Json::Value& answer);
    void ReturnRespondsForMotivationTime(const engine::Json::Value& answer);
    void ReturnRespondsForProfileImg(const engine::Json::Value& answer);
    void ReturnRespondsForLearningSpeedUpdate(const engine::Json::Value& answer);
    void ReturnRespondsForLearningPathUpdate(const engine::Json::Value& answer);
    void ReturnRespondsForGalleryImg(const engine::Json::Value& answer);
    void ReturnRespondsForResetPassword(const engine::Json::Value& answer);
    void ReturnRespondsForResetProgress(const engine::Json::Value& answer);
    void ReturnRespondsForDeleteAccount(const engine::Json::Value& answer);

private:
    SettingUI* Screen() const;
    // A value of results[0]."usersetting" stored under `key` when present,
    // then `refresh` on the screen; nothing when it is absent or null.
    void StoreSetting(const engine::Json::Value& answer, std::string_view field, std::string_view key, void (SettingUI::*refresh)());
    // The same for a value of results[0] itself.
    void StoreUserValue(const engine::Json::Value& answer, std::string_view field, std::string_view key, void (SettingUI::*refresh)());
};
