/*
 * Runs the home screen from its first frame to the next scene change. Start shows what the store
 * already holds, then refreshes the user record, at once when there is a token and otherwise after
 * a renewal and a delay. The refresh also sets off the streak check, two chained requests that end
 * in DashBoardMenuBtnSetup; a return of focus runs that check alone. Pictures come from the cache
 * or through the DashboardController and end in the same two update methods. IsLeaving is tested
 * again after delays and waits, because a scene load can begin in between.
 */
#include "home/DashboardUI.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/GoogleSignInBridge.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/OrientationTwin.h"
#include "foundation/SignOutReset.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "home/DashboardController.h"
#include "players/DailyStreakCheck.h"
#include "widgets/FireDayTiers.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {
// Tied to the renewal's own constant, so the calls put off after a renewal change along with it.
constexpr engine::Seconds RetryDelay = TokenRenewalRetry::RepeatDelay;

// Built from the pointers the handles give at this moment, so a twin is made for each use and not
// kept.
template <class T>
OrientationTwin<T> Twin(const engine::Handle<T>& landscape, const engine::Handle<T>& portrait)
{
    return {landscape.Get(), portrait.Get()};
}

engine::RectTransform& RectOf(engine::Component& component) { return component.Owner().Rect(); }

// The image on the learn button's second child's first child.
engine::Image* PathImageOf(engine::Button& learnButton)
{
    // A button without this nesting gives null, and PathImgUpdate then skips it.
    engine::SceneObject* frame = learnButton.Owner().Child(1);
    engine::SceneObject* picture = frame ? frame->Child(0) : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void ShowPicture(engine::Image& image, std::shared_ptr<engine::Sprite> picture)
{
    image.SetSprite(std::move(picture));
    // Set along with the sprite, so a colour the image had before its first picture does not
    // remain.
    image.color = engine::Color::White();
}
} // namespace

void DashboardUI::Start()
{
    // A sign-out asked for before the screen's first frame: "IsLogIn" stays "false".
    if (IsLeaving())
        return;
    PreferenceStore& preferences = PreferenceStore::Shared();
    // The per-user media folder ("Tavunai_" + the stored id), created when missing.
    (void)WendroCommon::GetUserFolderPath();

    const std::string name = preferences.GetString(WC::USERNAME);
    // Greets with the first word: "Ada Marie" gives "Welcome Ada!". Without a space, find returns
    // npos and substr keeps the whole name; an empty name gives "Welcome !".
    Twin(welcomeTextL, welcomeTextP).SetText("Welcome " + name.substr(0, name.find(' ')) + "!");
    // Both pictures are set up from the stored addresses before anything is refreshed, so cached
    // ones can show even offline. UpdatedUserDetails_Complete sets them up again.
    ProfileImgSetup();
    PathImgSetup();
    (void)preferences.SetString(WC::IS_LOGGED_IN_USER, "true");
    if (engine::Text* menuName = userNameTextInSettingMenu.Get())
        menuName->text = name;

    // Being offline ends the start here, with the greeting already set. The streak check gets its
    // next chance when focus returns.
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    if (!WC::ACCESS_TOKEN.empty()) {
        GettingUserDetailsFromServer();
        return;
    }
    // GettingUserDetailsFromServer takes this overlay down again, so the delayed call below is
    // needed even if the renewal brings no token.
    if (engine::SceneObject* busy = loadingPanel.Get())
        busy->SetActive(true);
    ValidAccessTokenRetrieve();
    // Once, whether or not the new token has arrived by then.
    Invoke("GettingUserDetailsFromServer", RetryDelay, engine::Bind(this, &DashboardUI::GettingUserDetailsFromServer));
}

void DashboardUI::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

void DashboardUI::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus || IsLeaving())
        return;
    // While the feedback form is open, a return of focus starts no check, so the buttons are not
    // laid out anew on its account.
    if (engine::SceneObject* feedback = feedbackForm.Get(); feedback && feedback->ActiveSelf())
        return;
    if (!WC::ACCESS_TOKEN.empty()) {
        GetGlobalFireServiceCall();
        return;
    }
    ValidAccessTokenRetrieve();
    // Each return of focus queues its own check; nothing merges them.
    Invoke("GetGlobalFireServiceCall", RetryDelay, engine::Bind(this, &DashboardUI::GetGlobalFireServiceCall));
}

// Asks the scene loader and keeps no flag, so a pending load counts whoever started it.
bool DashboardUI::IsLeaving() const { return engine::Engine::Current().Scenes().IsLoadPending(); }

void DashboardUI::GettingUserDetailsFromServer()
{
    // Hidden ahead of the leaving test; otherwise a scene change begun during the delay would
    // leave the overlay up.
    if (engine::SceneObject* busy = loadingPanel.Get())
        busy->SetActive(false);
    if (IsLeaving())
        return;
    if (auto* controller = GetComponent<DashboardController>())
        controller->GetUserDetailsAPICall(DashboardController::UserDetailsTag);
    // Not chained to the refresh's answer: the streak check starts whatever becomes of that
    // request.
    GetGlobalFireServiceCall();
}

void DashboardUI::GetGlobalFireServiceCall()
{
    // Invoke can reach this method directly after the delay, so the test cannot be left to the
    // callers.
    if (IsLeaving())
        return;
    if (auto* controller = GetComponent<DashboardController>())
        controller->GlobalFireServiceAPICall(DailyStreakCheck::GlobalFireTag);
}

void DashboardUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void DashboardUI::CallBack_GlobalFireService_Complete()
{
    if (IsLeaving())
        return;
    if (auto* controller = GetComponent<DashboardController>())
        controller->GetReviewHaveOrNotAPICall(DailyStreakCheck::ReviewHaveOrNotTag);
}

// Runs again after every completed streak check, so each branch sets the positions and the caption
// outright and works from either earlier layout.
void DashboardUI::DashBoardMenuBtnSetup(bool reviewsExist, int fireDays)
{
    auto learn = Twin(learnBtnL, learnBtnP);
    auto review = Twin(reviewBtnL, reviewBtnP);
    learn.SetActive(true);
    Twin(villageBtnL, villageBtnP).SetActive(true);
    review.SetActive(reviewsExist);
    auto caption = Twin(learnBtnTextL, learnBtnTextP);
    if (reviewsExist) {
        // The two orientations make room differently, so the twin is not used: landscape moves
        // from x 0 to 120 at the same height of -33, portrait from y 0 to 60 at x 0.
        if (learnBtnL)
            RectOf(*learnBtnL).SetLocalPosition(LearnBesideReviewL);
        if (learnBtnP)
            RectOf(*learnBtnP).SetLocalPosition(LearnAboveReviewP);
        caption.SetText("Learn");
        // The scale is set, not multiplied, so repeated checks leave it at 0.7.
        learn.Each([](engine::Button& button) { RectOf(button).SetLocalScale(ScaleWithReview); });
        review.Each([](engine::Button& button) { RectOf(button).SetLocalScale(ScaleWithReview); });
        SetReviewBtnProperImage_BaseOnFireDays(fireDays);
    } else {
        // The scales stay as they are.
        if (learnBtnL)
            RectOf(*learnBtnL).SetLocalPosition(LearnAloneL);
        if (learnBtnP)
            RectOf(*learnBtnP).SetLocalPosition(LearnAloneP);
        caption.SetText("Start Learning");
    }
}

void DashboardUI::SetReviewBtnProperImage_BaseOnFireDays(int fireDays)
{
    // Points at a member sprite, so choosing copies nothing. Starting with the dead picture keeps
    // the pointer usable should no case match.
    const std::shared_ptr<engine::Sprite>* picture = &deadRevwSpt;
    switch (FireDayTiers::For(fireDays)) {
    case Tier::ultra: picture = &ultraRevwSpt; break;
    case Tier::high: picture = &highRevwSpt; break;
    case Tier::medium: picture = &mediumRevwSpt; break;
    case Tier::low: picture = &lowRevwSpt; break;
    case Tier::dead: picture = &deadRevwSpt; break;
    }
    Twin(reviewBtnL, reviewBtnP).Each([&](engine::Button& button) {
        if (auto* image = button.GetComponent<engine::Image>())
            image->SetSprite(*picture);
    });
}

void DashboardUI::UpdatedUserDetails_Complete(const std::string& isActive)
{
    // Only the exact text "0" signs out; "1" and the "" of a missing field both go on to the
    // pictures.
    if (isActive == "0") {
        SignOutBtnClick();
        return;
    }
    ProfileImgSetup();
    PathImgSetup();
}

void DashboardUI::ProfileImgSetup()
{
    PictureSetup(PreferenceStore::Shared().GetString(WC::USER_PROFILE_IMG_URL), DashboardController::UserProfileImageTag);
}

void DashboardUI::PathImgSetup()
{
    PictureSetup(PreferenceStore::Shared().GetString(WC::USER_LEARNING_PATH_IMG_URL), DashboardController::PathImageTag);
}

// The common way of both pictures: the cached file if there is one, else a download. An empty
// address or a pending scene change ends it with the present picture untouched.
void DashboardUI::PictureSetup(std::string_view address, const char* serviceName)
{
    if (address.empty() || IsLeaving())
        return;
    std::optional<std::string> cached;
    // Caught here so that a malformed stored address costs only its picture, and Start or the
    // refresh goes on.
    try {
        cached = UserMediaCache::PathFor(address);
    } catch (const std::invalid_argument&) {
        engine::Log::Warning("DashboardUI: a stored picture address that is not absolute is not shown");
        return;
    }
    // An empty path falls through to the download, so the path is dereferenced only when it is
    // set.
    if (cached && UserMediaCache::IsCached(address)) {
        // Decoded on the picture worker; a cached file that does not decode leaves the picture as it was.
        UserMediaCache::LoadCachedImage(*this, *cached, PictureFilter, [this, serviceName](std::shared_ptr<engine::Sprite> picture) {
            // Decoding ends later than this call, so a scene change may have begun since the test
            // above.
            if (IsLeaving())
                return;
            // Both sides are const char*, so this compares addresses, not text. It holds because
            // the setup methods pass the DashboardController's constants themselves; a copy of the
            // same text would go to the path picture.
            if (serviceName == DashboardController::UserProfileImageTag)
                UserProfileImgUpdate(std::move(picture));
            else
                PathImgUpdate(std::move(picture));
        });
        return;
    }
    // The view only borrows the caller's text, so the request gets a string of its own.
    if (auto* controller = GetComponent<DashboardController>())
        controller->ImageLoadFromURL(std::string(address), serviceName);
}

void DashboardUI::UserProfileImgUpdate(std::shared_ptr<engine::Sprite> picture)
{
    if (!picture)
        return;
    // Passed on as a copy and not moved, since both orientations share the one sprite.
    Twin(userImgL, userImgP).Each([&](engine::Image& image) { ShowPicture(image, picture); });
}

void DashboardUI::PathImgUpdate(std::shared_ptr<engine::Sprite> picture)
{
    if (!picture)
        return;
    Twin(learnBtnL, learnBtnP).Each([&](engine::Button& button) {
        if (engine::Image* image = PathImageOf(button))
            ShowPicture(*image, picture);
    });
}

void DashboardUI::Open(std::string_view scene) { (void)engine::Engine::Current().Scenes().LoadSceneAsync(scene); }

void DashboardUI::StartLearnBtnClick() { Open(WC::LESSON_LEARNINGPATH_DETAILS); }

void DashboardUI::ReviewBtnClick()
{
    (void)PreferenceStore::Shared().SetInt(WC::IS_UNIT_REVEW_EXERCISE, 0);
    Open(WC::REVIEW_EXERCISE_SCENE);
}

void DashboardUI::VillageBtnClick()
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    // Both selections are cleared in one batch, committed before the forum scene starts to load.
    PreferenceStore::Batch batch(preferences);
    (void)preferences.SetString(WC::SELECTED_LEVEL_ID, "");
    (void)preferences.SetString(WC::SELECTED_UNIT_ID, "");
    (void)batch.Commit();
    Open(WC::FORUM_SCENE);
}

void DashboardUI::SettingBtnClick() { Open(WC::SETTING_SCENE); }

void DashboardUI::ProgressBtnClick() { Open(WC::PROGRESS_SCENE); }

void DashboardUI::AboutBtnClick() { Open(WC::ABOUT_SCENE); }

void DashboardUI::SignOutBtnClick()
{
    // The bridge's sign-out concerns Google users only. It comes before the reset, so the user
    // type read here is still this user's.
    if (WC::USER_TYPE == WC::UserType::google)
        engine::GoogleSignInBridge::Current().SignOut();
    // The login scene loads in the background, so this screen lives on for a while and relies on
    // IsLeaving to stay quiet.
    SignOutReset::Run(SignOutReset::LoginSceneLoad::InBackground);
}

void DashboardUI::UserSettingMenuBtnClick()
{
    if (engine::SceneObject* menu = userSettingMenuPanel.Get())
        menu->SetActive(true);
}

void DashboardUI::UserSettingMenuHide()
{
    if (engine::SceneObject* menu = userSettingMenuPanel.Get())
        menu->SetActive(false);
}

void DashboardUI::ProfileBtnClick() {}
