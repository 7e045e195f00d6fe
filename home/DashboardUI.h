#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "foundation/TokenRenewalRetry.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The home screen ("DashBoardScene"), the hub while a user is signed in: it
// greets the user, shows the profile and learning path pictures, refreshes the
// stored user record, runs the daily streak check that lays out the learn and
// review buttons, and opens every other screen. Each control exists as a
// landscape (L) and a portrait (P) copy, always set together.
//
// Once a sign-out or another scene change has started, the screen sends
// nothing more and its late answers and pictures are dropped (IsLeaving): the
// next scene may already have wiped the store that a late answer would write.
class DashboardUI : public engine::Component {
public:
    engine::Handle<engine::Text> welcomeTextL;
    engine::Handle<engine::Image> userImgL;
    engine::Handle<engine::Text> welcomeTextP;
    engine::Handle<engine::Image> userImgP;
    // The image on each learn button's second child's first child shows the learning path picture.
    engine::Handle<engine::Button> learnBtnL;
    engine::Handle<engine::Button> learnBtnP;
    // Each review button's own image shows the fire-day tier.
    engine::Handle<engine::Button> reviewBtnL;
    engine::Handle<engine::Button> reviewBtnP;
    engine::Handle<engine::Button> villageBtnL;
    engine::Handle<engine::Button> villageBtnP;
    engine::Handle<engine::Text> learnBtnTextL;
    engine::Handle<engine::Text> learnBtnTextP;
    engine::Handle<engine::SceneObject> userSettingMenuPanel;
    engine::Handle<engine::Text> userNameTextInSettingMenu;
    // The review button's pictures, one per fire-day tier.
    std::shared_ptr<engine::Sprite> ultraRevwSpt;
    std::shared_ptr<engine::Sprite> highRevwSpt;
    std::shared_ptr<engine::Sprite> mediumRevwSpt;
    std::shared_ptr<engine::Sprite> lowRevwSpt;
    std::shared_ptr<engine::Sprite> deadRevwSpt;
    // Shown while the first token is awaited at start.
    engine::Handle<engine::SceneObject> loadingPanel;
    engine::Handle<engine::SceneObject> feedbackForm;

    // The renewal takes the user type from the stored "usertype" first.
    TokenRenewalRetry renewal {*this, TokenRenewalRetry::UserTypeSource::Stored};

    // Where the button layout puts the learn buttons.
    static constexpr engine::Vec2 LearnBesideReviewL {120, -33};
    static constexpr engine::Vec2 LearnAboveReviewP {0, 60};
    static constexpr engine::Vec2 LearnAloneL {0, -33};
    static constexpr engine::Vec2 LearnAloneP {0, 0};
    static constexpr engine::Vec2 ScaleWithReview {0.7f, 0.7f};
    // The pictures are drawn larger or smaller than they come: smoothly.
    static constexpr engine::FilterMode PictureFilter = engine::FilterMode::Bilinear;

    // Hides the busy overlay, sends the user refresh and starts the streak check.
    void GettingUserDetailsFromServer();
    // The streak check's first request.
    void GetGlobalFireServiceCall();
    // Renews the token with the stored credentials; returns at once.
    void ValidAccessTokenRetrieve();
    // The streak check's second request, once the first was accepted.
    void CallBack_GlobalFireService_Complete();
    // Lays the buttons out by the streak check's result.
    void DashBoardMenuBtnSetup(bool reviewsExist, int fireDays);
    void SetReviewBtnProperImage_BaseOnFireDays(int fireDays);
    // After a stored refresh: "0" signs out, anything else reloads both pictures.
    void UpdatedUserDetails_Complete(const std::string& isActive);
    // The pictures, from the media cache or downloaded into it.
    void ProfileImgSetup();
    void PathImgSetup();
    void UserProfileImgUpdate(std::shared_ptr<engine::Sprite> picture);
    void PathImgUpdate(std::shared_ptr<engine::Sprite> picture);

    // The scene's buttons; those that open a scene store their keys first and
    // load it in the background.
    void StartLearnBtnClick();
    void ReviewBtnClick();
    void VillageBtnClick();
    void SettingBtnClick();
    void ProgressBtnClick();
    void AboutBtnClick();
    void SignOutBtnClick();
    void UserSettingMenuBtnClick();
    void UserSettingMenuHide();
    void ProfileBtnClick();

    // Whether a sign-out or another scene change has started.
    bool IsLeaving() const;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void Open(std::string_view scene);
    void PictureSetup(std::string_view address, const char* serviceName);
};
