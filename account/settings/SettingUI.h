#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/onboarding/LearningPathObject.h"
#include "account/onboarding/LearningSpeedObject.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "engine/platform/PicturePicker.h"
#include "foundation/OrientationTwin.h"
#include "foundation/TokenRenewalRetry.h"

namespace engine {
struct FacebookResult;
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
} // namespace engine

// The settings screen ("SettingScene"): the user's record in six tabs
// (Profile, Notifications, Learning, Privacy, Accessibility, Account), behind
// the parental-lock gate. Every control exists as a landscape (L) and a
// portrait (P) copy, always set together; the portrait tab buttons sit in a
// side menu that slides aside when a tab is chosen. The screen is filled from
// the stored record once the user-record answer has stored it; each settings
// answer redraws its part through the refresh operations.
//
// The operations of the frame are in SettingUI.cpp; the profile panel, its
// badges and gallery in SettingProfile.cpp, its new pictures in
// SettingPictures.cpp; the switches, the parental-lock code, the reminder time
// and the Facebook link in SettingSwitches.cpp; the learning lists in
// SettingLearning.cpp; the account actions in SettingAccount.cpp.
class SettingUI : public engine::Component {
public:
    // Tab buttons: the selected one's fill and the others'; the first also
    // marks the chosen learning path and speed rows.
    engine::Color selectBtnColor;
    engine::Color deselectBtnColor;
    std::shared_ptr<engine::Sprite> switchOnSpt;
    std::shared_ptr<engine::Sprite> switchOffSpt;
    std::shared_ptr<engine::Sprite> switchYesSpt;
    std::shared_ptr<engine::Sprite> switchNoSpt;

    // The six tabs: panels and their buttons (each with one text label among its children).
    engine::Handle<engine::SceneObject> profilePanelL, notificationPanelL, learningPanelL, privacyPanelL, accessibilityPanelL, accountPanelL;
    engine::Handle<engine::Button> profileBtnL, notificationBtnL, learningBtnL, privacyBtnL, accessBtnL, accountBtnL;
    engine::Handle<engine::SceneObject> profilePanelP, notificationPanelP, learningPanelP, privacyPanelP, accessibilityPanelP, accountPanelP;
    engine::Handle<engine::Button> profileBtnP, notificationBtnP, learningBtnP, privacyBtnP, accessBtnP, accountBtnP;
    engine::Handle<engine::Text> settingTitleTextForP;
    // The portrait side menu with the portrait tab buttons, and the button that brings it back.
    engine::Handle<engine::SceneObject> swipePanelForPortrait;
    engine::Handle<engine::SceneObject> swipeBtn;

    // Profile: name, about-me and location labels with their edit fields.
    engine::Handle<engine::Text> userNameTextL, userNameTextP;
    engine::Handle<engine::Text> aboutMeTextL, aboutMeTextP;
    engine::Handle<engine::InputField> aboutMeIFL, aboutMeIFP;
    engine::Handle<engine::Text> LocationTextL, LocationTextP;
    engine::Handle<engine::InputField> locationIFL, locationIFP;
    // Profile picture and gallery.
    engine::Handle<engine::SceneObject> pickerObj;
    engine::Handle<engine::Image> profileImgL, profileImgP;
    std::shared_ptr<engine::Sprite> testProfile; // nothing reads it
    engine::Handle<engine::SceneObject> galleryImgTemplate;
    engine::Handle<engine::SceneObject> galleryImgPanelL, galleryImgPanelP;
    engine::Handle<engine::Button> gallerNextBtnL, gallerNextBtnP, galleryPreviousBtnL, galleryPreviousBtnP;
    engine::Handle<engine::Button> imgUploadBtnL, imgUploadBtnP;
    // Badges: the fire pictures without background, the social badges, and their images.
    std::shared_ptr<engine::Sprite> ultraRevwSpt_no_bg, highRevwSpt_no_bg, mediumRevwSpt_no_bg, lowRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> social_badge_spt_5000, social_badge_spt_1000, social_badge_spt_250, social_badge_spt_100, social_badge_spt_5;
    engine::Handle<engine::Image> fireBadgeImgL, fireBadgeImgP, socialBadgeImgL, socialBadgeImgP, levelBadgeImgL, levelBadgeImgP;

    // Notifications: switches, the reminder time's panels and labels, the picker's panel.
    engine::Handle<engine::Button> pushSwitchBtnL, pushSwitchBtnP, emailSwitchBtnL, emailSwitchBtnP;
    engine::Handle<engine::Button> motivationSwitchBtnL, motivationSwitchBtnP, newsEventSwitchBtnL, newsEventSwitchBtnP;
    engine::Handle<engine::SceneObject> motivationTimePanelL, motivationTimePanelP;
    engine::Handle<engine::Text> motivationTimeTextL, motivationTimeTextP;
    engine::Handle<engine::SceneObject> timePickerPanel;

    // Learning: the speed rows, the path drop-down and its rows.
    engine::Handle<engine::SceneObject> learningSpeedTemplate;
    engine::Handle<engine::SceneObject> learningSpeedContentParentL, learningSpeedContentParentP;
    std::vector<LearningSpeedObject> learnSpeedList;
    engine::Handle<engine::SceneObject> learningPathTemplate;
    engine::Handle<engine::SceneObject> learningPathPopUpPanelL, learningPathPopUpPanelP;
    engine::Handle<engine::SceneObject> learningPathContentParentL, learningPathContentParentP;
    std::shared_ptr<engine::Sprite> arrowDown, arrowUp;
    engine::Handle<engine::Text> LearningPathBtnTextL, LearningPathBtnTextP;
    engine::Handle<engine::Image> LearningPathBtnArrowImgL, LearningPathBtnArrowImgP;
    std::vector<LearningPathObject> learnPathList;

    // Privacy: switches and the change-code button of each layout.
    engine::Handle<engine::Button> over18SwitchBtnL, over18SwitchBtnP, parentalLockSwitchBtnL, parentalLockSwitchBtnP;
    engine::Handle<engine::Button> publicProfileSwitchBtnL, publicProfileSwitchBtnP, leaderBoardSwitchBtnL, leaderBoardSwitchBtnP;
    engine::Handle<engine::Button> audioArchivingSwitchBtnL, audioArchivingSwitchBtnP;
    engine::Handle<engine::SceneObject> parentLockEditBtnObjL, parentLockEditBtnObjP;

    // The parental-lock gate: a modal over the whole screen, and its code field.
    engine::Handle<engine::SceneObject> parentLockPanel;
    engine::Handle<engine::InputField> parentLockPasswordIF;
    // The panel that sets or changes the code.
    engine::Handle<engine::SceneObject> parentLockSetPanel;
    engine::Handle<engine::Text> parentalLockDescriptionText;
    engine::Handle<engine::InputField> parentLockCurrentIF, parentLockNewIF;

    engine::Handle<engine::Button> hearingSwitchBtnL, hearingSwitchBtnP;

    // Account: the provider links, the invite button of each layout, password and progress.
    engine::Handle<engine::Button> linkWithGoogleBtnL, linkWithGoogleBtnP, linkWithFacebookBtnL, linkWithFacebookBtnP;
    engine::Handle<engine::SceneObject> fbInviteBtnObjL, fbInviteBtnObjP;
    engine::Handle<engine::SceneObject> resetPasswordPanel;
    engine::Handle<engine::InputField> currentPasswordIF, newPasswordIF, confirmPasswordIF;
    engine::Handle<engine::Button> resetPasswordBtnL, resetPasswordBtnP;
    engine::Handle<engine::SceneObject> resetProgressDataPasswordPanel;
    engine::Handle<engine::InputField> profilePasswordIF_forResetProgressData;

    // The gallery page in view, and the kind of the pending pick ("profileImg", "GalleryImg").
    int imageGalleryIndex = 0;
    std::string serviceName_for_android_camera;

    // The renewal of a rejected token, and what each tag repeats 2 seconds later.
    TokenRenewalRetry renewal {*this};

    // The side menu's two rest positions and its slide.
    static constexpr engine::Vec2 SideMenuInView {110, 0};
    static constexpr engine::Vec2 SideMenuAside {-110, 0};
    static constexpr engine::Seconds SideMenuMove {0.25};
    // Pictures are drawn smaller or larger than they come: smoothly.
    static constexpr engine::FilterMode PictureFilter = engine::FilterMode::Bilinear;
    // The upload kinds of a pick, and the sizes they are sent at.
    static constexpr const char* ProfileImg = "profileImg";
    static constexpr const char* GalleryImg = "GalleryImg";
    static constexpr int ProfileSize = 128; // a side, the picture stretched to the square
    static constexpr int GallerySide = 512; // the longer side
    // The gallery pager's page and slide.
    static constexpr float GalleryPage = 500;

    // --- The frame (SettingUI.cpp) ---
    // The user-record request ("updatedUserDetailsAPI").
    void UpdateSettingFromServer();
    // Once the user record is stored: every tab filled, the Profile tab open.
    void UpdatedUserSetting_Complete();
    // The gate check, then the six tab fillers in order.
    void SettingScreenSetup();
    // A token request with the stored credentials of USER_TYPE; returns at once.
    void ValidAccessTokenRetrieve();
    // A rejected answer of `serviceName`: renews, and repeats what the tag names 2 s later.
    void InvalidAccessTokenForService(const std::string& serviceName);
    // Shows the gate when the lock is on with a stored code that is not the
    // one entered in this run; never hides it.
    void IsNeedToUnlockParentalLock();
    // Slides `moveObj` from `startPos` to `endPos` over `time`: start it with StartTask.
    engine::Task MoveTo(engine::Vec2 startPos, engine::Vec2 endPos, engine::Seconds time, engine::Handle<engine::SceneObject> moveObj);
    void AllBtnnDeselect();
    void SelectIndivitualPanel(engine::Button* btn, engine::SceneObject* panel);
    void DeselectIndivitualPanel(engine::Button* btn, engine::SceneObject* panel);

    void ProfileBtnClick();
    void NotificationBtnClick();
    void LearningBtnClick();
    void PrivacyBtnClick();
    void AccessibilityBtnClick();
    void AccountBtnClick();
    void SwipeLeftBtnClick();
    void SwipeRightBtnClick();
    void ParentLockSubmitBtnClick();
    void ParentLockCancleBtnClick();
    void BackBtnClick();
    void GoToPrivacyPolicy();

    // The tab fillers.
    void ProfileSettingSetup();
    void NotificationSettingSetup();
    void LearningSettingSetup();
    void PrivacySettingSetup();
    void AccessibilitySettingSetup();
    void AccountSettingSetup();

    // The refresh operations of the settings answers.
    void UpdateAboutMeText();
    void UpdateLocationText();
    void UpdatePushNotificationStatus();
    void UpdateEmailNotificationStatus();
    void UpdateMotivationStatus();
    void UpdateNewsEventStatus();
    void UpdateOver18Status();
    void UpdateParentalLockOnOffToggle();
    void UpdateParentalLock();
    void UpdatePublicProfileStatus();
    void UpdatePublicLeaderboardStatus();
    void UpdateAudioArchivingStatus();
    void UpdateHearingStatus();
    void UpdateGoogleStatus();
    void UpdateFbStatus();
    void LearningSpeedUISetup();
    void LearningPathUISetup();
    // The password-changed popup's "OK": the three fields emptied, the panel hidden.
    void PasswordResetSuccess();

    // --- The profile panel (SettingProfile.cpp) ---
    void UserProfileImgUpdate(std::shared_ptr<engine::Sprite> tex);
    // The picture at `address` on `img`: the cached file, else a download into the cache.
    void ImgSetup(engine::Image& img, const std::string& address);
    // The cached `file` on `img` once the picture worker has decoded it.
    void ShowCached(engine::Image& img, const std::string& file);
    void UserImageGallerySetup();
    void ImageGalleryListSetup(engine::SceneObject& ImgParentObj);
    void SetFireCampImage_BaseOnFireDays(engine::Image& img, int fireDay);
    void SetSocialBadge_BaseOnSocialPoint(engine::Image& socialBadgeImg, int social_point);
    // Editing: the fields open with the labels' texts; what is typed in one
    // copy goes into the other; Save sends the landscape field's text.
    void AboutMeEditBtnClick();
    void AboutMeInputTextUpdate();
    void AboutMeSaveBtnClick();
    void LocationEditBtnClick();
    void LocationInputTextUpdate();
    void LocationSaveBtnClick();
    void GalleryNextBtnClick();
    void GalleryPreviousBtnClick();

    // --- New pictures (SettingPictures.cpp) ---
    void ProfileImgBtnClick();
    // A new gallery picture; also every thumbnail's tap.
    void GalleryImageBtnClick();
    // The choice popup for an upload kind: "Photo Gallery", "Camera", "Cancel".
    void OpenOptionForUploadImage(const std::string& serviceName);
    void OpenPhotoGallery(const std::string& serviceName);
    void OpenCamera(const std::string& serviceName);
    // The Android plug-in's image callback: the picked picture's encoded bytes.
    void imageHandle(const std::string& message, const std::vector<std::uint8_t>& data);
    // The path a picker delivered, for an upload kind: starts GetLoadImage.
    void LoadImageWithPath(const std::string& path, const std::string& serviceName);
    engine::Task GetLoadImage(std::string path, std::string serviceName);
    // A gallery picture's upload size: 512 on the longer side, the other by
    // the ratio in single precision, truncated, never under 1.
    static std::pair<int, int> GalleryImageSize(int width, int height);
    // The Base64 text of a picture's PNG encoding; empty when it cannot be encoded.
    static std::string UploadText(const engine::Texture& picture);

    // --- The switches and the reminder time (SettingSwitches.cpp) ---
    void PushNotificationSwitchUISetup();
    void EmailNotificationSwitchUISetup();
    void MotivationSwitchUISetup();
    void NewsEventSwitchUISetup();
    void Over18SwitchUISetup();
    void ParentLockSwitchUISetup();
    void PublicProfileSwitchUISetup();
    void LeaderboardSwitchUISetup();
    void AudioArchivingSwitchUISetup();
    void HeaingSwitchUISetup();
    void GoogleSwitchUISetup();
    void FacebookSwitchUISetup();
    // A switch pressed: the other value sent (and, for the S rows, stored at once), then redrawn.
    void PushNotificationToggleBtnClick();
    void EmailNotificationToggleBtnClick();
    void MotivationToggleBtnClick();
    void NewsEventToggleBtnClick();
    void Over18ToggleBtnClick();
    void PublicProfileToggleBtnClick();
    void PublicLeaderboardToggleBtnClick();
    void AudioArchivingToggleBtnClick();
    void HearingToggleBtnClick();
    void GoogleToggleBtnClick();
    void FacebookToggleBtnClick();
    // The lock: off sends "0"; on with a code sends "1"; on without one asks for a code first.
    void ParentLockToggleBtnClick();
    // The code panel: a first code, a change of the code, its checks, cancel.
    void ParentLockBtnClick();
    void ParentLockEditBtnClick();
    void ParentLockSetSubmitBtnClick();
    void ParentLockSetCancleBtnClick();
    // The reminder-time labels from the stored time.
    void MotivationTimeSetup();
    // Opens the picker on the stored time.
    void MotivationTimeBtnClick();
    // The picker's choice: the labels show `_showMotivationTime`, the request sends `_motivationTime`.
    void UpdateMotivationTimeByAPI(const std::string& _motivationTime, const std::string& _showMotivationTime);
    // Facebook: log out, then in with the read permissions; the SDK's answers.
    void CallFBLogin();
    void OnInitComplete();
    void HandleResult(const engine::FacebookResult* result);
    // Shares the public web site on Facebook (phones only).
    void FacebookInviteFriend();
    // The change-password buttons: usable for an e-mail user only.
    void ResetPasswordBtnUISetup();

    // --- The learning lists (SettingLearning.cpp) ---
    void LearningPathUIListSetup(engine::SceneObject& objParent, engine::Text& displayText);
    void LearningSpeedUIListSetup(engine::SceneObject& objParent);
    // Opens or closes the path drop-down, as the landscape one stands.
    void LearningPathBtnClick();
    // A row chosen: marked in both lists, then sent.
    void PathSelectBtnClick(engine::Button* btn, engine::SceneObject* obj);
    void SpeedSelectBtnClick(engine::Button* btn, engine::SceneObject* obj);

    // --- The account actions (SettingAccount.cpp) ---
    void ResetPasswordBtnClick();
    void ResetPasswordSubmitBtnClick();
    void ResetPasswordCancelBtnClick();
    void ResetProgressDataBtnClick();
    void ResetProgressData_Password_submitBtnClick();
    void ResetProgressData_Password_cancelBtnClick();
    void DeleteAccountBtnClick();

protected:
    void Start() override;
    void Update() override;

private:
    // The tab of the table: its buttons and panels, and its portrait title.
    void OpenTab(const char* title, engine::Button* btnL, engine::SceneObject* panelL, engine::Button* btnP, engine::SceneObject* panelP);
    // Draws a switch pair: `on` when the stored text under `key` is "1".
    bool DrawSwitch(std::string_view key, const engine::Handle<engine::Button>& landscape, const engine::Handle<engine::Button>& portrait,
        const std::shared_ptr<engine::Sprite>& onFace, const std::shared_ptr<engine::Sprite>& offFace);
    // An S-row switch pressed: the other value sent and stored, then `setup` redraws it.
    void ToggleSetting(std::string_view key, const char* field, const char* serviceName, void (SettingUI::*setup)());
    void DrawBadges();
    void OpenPicker(const std::string& serviceName, engine::PicturePicker::Source source);
    void UploadPicture(const engine::Texture& picture, const std::string& kind);
    // Both strips slide a page by `step` (-1 next, +1 previous) from where they are.
    void SlideGallery(float step);
    // Marks `btn` and the row of the same id in the other copy's list.
    template <class Property>
    void MarkChoice(engine::Button* btn, engine::SceneObject* obj, engine::SceneObject* landscapeList, engine::SceneObject* portraitList);
};
