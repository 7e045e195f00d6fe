/*
 * Sends the settings screen's requests to the back end and turns the answers into stored values
 * and screen refreshes. A request method hands an address, and a form where needed, to
 * SettingModel together with a tag; ReturnResponds gets the answer with its tag and finds the
 * handler through Routes. Handlers that keep something write it to the preferences, or to the
 * credential store for the password and the parental-lock code, before they call the SettingUI. A
 * value sent through UserUpdateSettingAPICall is stored when it is sent, and the answer's own
 * value may then overwrite it.
 */
#include "account/settings/SettingController.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>

#include "account/StoredUserRecord.h"
#include "account/onboarding/OnboardingAnswers.h"
#include "account/settings/SettingModel.h"
#include "account/settings/SettingUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebForm.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Popups.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "foundation/WendroServiceConstants.h"

namespace Json = engine::Json;
using engine::PreferenceStore;
using WC = WendroConstants;
using SC = SettingController;

namespace {

// Read from the preferences on every call, so a request carries the id stored at that moment.
std::string StoredUserId() { return PreferenceStore::Shared().GetString(WC::USERID); }
// With a stored id of "42" this is the user-details endpoint followed by "42.json". Loading the
// record and changing the password both use it.
std::string UserRecordAddress() { return Controller::Endpoint(WendroServiceConstants::GET_USER_DETAILS_ENDPOINT) + StoredUserId() + ".json"; }

// A JSON null counts as absent, so an answer with "hearing": null leaves the stored hearing status
// as it is.
bool Present(const Json::Value& object, std::string_view key) { return Json::Has(object, key) && !Json::IsNull(object, key); }

// The tags whose rejected change is sent again, with the same value, after a renewal.
bool RepeatedWithItsValue(std::string_view tag)
{
    // Tags left out, such as AboutMeUpdateTag or ParentalLockUpdateTag, get no repeat registered
    // by the two update methods below. A new on/off setting that should be sent again has to be
    // added here.
    static const std::set<std::string_view> tags {SC::PushNotificationUpdateTag, SC::EmailNotificationUpdateTag, SC::MotivationUpdateTag,
        SC::NewsEventUpdateTag, SC::AgeOverAdultUpdateTag, SC::PublicProfileUpdateTag, SC::PublicLeaderboardUpdateTag, SC::AudioArchiveUpdateTag,
        SC::GoogleStatusUpdateTag, SC::FbStatusUpdateTag};
    return tags.contains(tag);
}

// results[0] of a passed answer; throws when "results" holds none.
const Json::Value& FirstResult(const Json::Value& answer)
{
    const Json::Value& results = ServiceResponseEnvelope::Results(answer);
    // Tested before the access, because an empty array has no element 0 to refer to; the exception
    // ends the handler before it stores anything.
    if (!results.is_array() || results.empty())
        throw engine::JsonError("the answer's \"results\" holds no first element");
    return results[0];
}

// results[0]."usersetting"; throws when it is absent or null.
const Json::Value& UserSettings(const Json::Value& answer) { return Json::Require(FirstResult(answer), "usersetting"); }

// A value without a text form becomes an empty string, which StoreSetting and StoreUserValue then
// store like any other text.
std::string Text(const Json::Value& value) { return Json::TextForm(value).value_or(std::string()); }

void StoreText(std::string_view key, const std::string& value)
{
    // The parental-lock code goes to the credential store and every other key to the preferences.
    // Callers pass both kinds through here so that the code does not end up in the preferences. A
    // failed write is only logged, and the caller carries on.
    if (key == WC::USER_PARENTAL_LOCK_PASS) {
        if (auto status = engine::CredentialStore::Shared().Write(key, value); !status)
            engine::Log::Warning("SettingController: the parental-lock code could not be kept: " + status.Error());
        return;
    }
    (void)PreferenceStore::Shared().SetString(key, value);
}

// A level badge's "status" read through its text form: true or false in any
// letter case, blanks around it ignored. Anything else is not earned.
bool Earned(const Json::Value& status)
{
    std::string text = Text(status);
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text that is empty or all blanks has to leave here, since substr throws when it is given
    // npos as its start.
    if (first == std::string::npos)
        return false;
    // For " True " the first non-blank is at 1 and the last at 4, so 4 - 1 + 1 keeps the four
    // letters.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

// The value under a key that must be there (null allowed); throws when it is absent.
const Json::Value& Required(const Json::Value& object, std::string_view key)
{
    if (!Json::Has(object, key))
        throw engine::JsonError("missing key \"" + std::string(key) + "\"");
    return object[std::string(key)];
}

// The badge block of a user record, as the settings screen stores it: a
// number that is no whole 32-bit one is none (its key keeps its value).
struct BadgeValues {
    // An empty optional is kept apart from 0: a zero is stored, while an empty one leaves the
    // earlier value under its key.
    std::optional<std::int32_t> socialPoint;
    std::optional<std::int32_t> fireDays;
    std::string levelBadgeUrl;
};

BadgeValues ReadBadges(const Json::Value& badge)
{
    BadgeValues values;
    values.socialPoint = Json::ToInt32(Required(badge, "socialpoint"));
    // "firebadges" itself may be neither absent nor null, while "fire_days" inside it only has to
    // exist. A missing key throws, and UpdatedUserSetting relies on that happening before its
    // first write.
    values.fireDays = Json::ToInt32(Required(Json::Require(badge, "firebadges"), "fire_days"));
    values.levelBadgeUrl = SettingController::Get_highestLevelBadgeUrl(Required(badge, "levelbadge"));
    return values;
}

} // namespace

// The table pairs the tag a request was sent with and the handler for its answer. A new request
// needs its own tag and an entry here. The handlers share one signature, so those that need
// nothing from the answer still take it.
const AnswerRoutes<SettingController, const Json::Value&> SettingController::Routes {"SettingController",
    {
        {UserDetailsTag, &SettingController::UpdatedUserSetting},
        {LearningSpeedListTag, &SettingController::ReturnRespondsForSpeedList},
        {LearningPathListTag, &SettingController::ReturnRespondsForPathList},
        {AboutMeUpdateTag, &SettingController::ReturnRespondsForAboutMe},
        {LocationUpdateTag, &SettingController::ReturnRespondsForLocation},
        {PushNotificationUpdateTag, &SettingController::ReturnRespondsForPushNotification},
        {EmailNotificationUpdateTag, &SettingController::ReturnRespondsForEmailNotification},
        {MotivationUpdateTag, &SettingController::ReturnRespondsForMotivation},
        {NewsEventUpdateTag, &SettingController::ReturnRespondsForNewsEvent},
        {AgeOverAdultUpdateTag, &SettingController::ReturnRespondsForAgeOverAdult},
        {ParentalLockOnOffUpdateTag, &SettingController::ReturnRespondsForParentalLockOnOff},
        {ParentalLockUpdateTag, &SettingController::ReturnRespondsForParentalLock},
        {PublicProfileUpdateTag, &SettingController::ReturnRespondsForPublicProfile},
        {PublicLeaderboardUpdateTag, &SettingController::ReturnRespondsForPublicLeaderboard},
        {AudioArchiveUpdateTag, &SettingController::ReturnRespondsForAudioArchive},
        {HearingUpdateTag, &SettingController::ReturnRespondsForHearing},
        {GoogleStatusUpdateTag, &SettingController::ReturnRespondsForGoogleStatus},
        {FbStatusUpdateTag, &SettingController::ReturnRespondsForFbStatus},
        {MotivationTimeUpdateTag, &SettingController::ReturnRespondsForMotivationTime},
        {ProfileImgUpdateTag, &SettingController::ReturnRespondsForProfileImg},
        {LearningSpeedUpdateTag, &SettingController::ReturnRespondsForLearningSpeedUpdate},
        {LearningPathUpdateTag, &SettingController::ReturnRespondsForLearningPathUpdate},
        {GalleryImgUpdateTag, &SettingController::ReturnRespondsForGalleryImg},
        {ResetPasswordTag, &SettingController::ReturnRespondsForResetPassword},
        {ResetProgressDataTag, &SettingController::ReturnRespondsForResetProgress},
        {DeleteAccountTag, &SettingController::ReturnRespondsForDeleteAccount},
    }};

// Null when the object carries no SettingUI. Callers test for it, and the storing handlers write
// their values first, so a missing screen costs only the refresh.
SettingUI* SettingController::Screen() const { return GetComponent<SettingUI>(); }

// The service name travels with the request and comes back to ReturnResponds, where it selects the
// handler. With UserDetailsTag the answer reaches UpdatedUserSetting.
void SettingController::GetUserDetailsAPICall(const std::string& _serviceName)
{
    if (auto* model = GetComponent<SettingModel>())
        model->GetServiceMethod(UserRecordAddress(), AuthorizationHeader, BearerValue(), _serviceName);
}

void SettingController::LearningSpeedAPICall(const std::string& _serviceName)
{
    if (auto* model = GetComponent<SettingModel>())
        model->GetServiceMethod(Endpoint(WendroServiceConstants::LEARNING_SPEED_ENDPOINT), AuthorizationHeader, BearerValue(), _serviceName);
}

// Unlike the speed list, which is a plain GET, this list is requested with a form that names the
// user.
void SettingController::LearningPathAPICall(const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("user_id", StoredUserId());
    PostWithToken<SettingModel>(WendroServiceConstants::LEARNING_PATH_ENDPOINT, std::move(form), _serviceName);
}

void SettingController::UserUpdateSettingAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName, std::string_view _Key)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField(_fieldName, _value);
    // Sending a lock code also switches the lock on in the same request. Only the code is stored
    // at once below; the on/off status follows from the answer in ReturnRespondsForParentalLock.
    if (_fieldName == "parental_lock")
        form.AddField("parental_lock_on", "1");
    PostWithToken<SettingModel>(WendroServiceConstants::UPDATE_USER_SETTING_ENDPOINT, std::move(form), _serviceName);
    // Stored at once, so the screen shows the new state before the answer.
    StoreText(_Key, _value);
    SettingUI* screen = Screen();
    // The repeat is registered after the request and captures copies, because it may run when the
    // arguments are gone; the key becomes a std::string since a string_view does not own its
    // characters. It calls this same method, so a repeated change is posted, stored and registered
    // again just like the first.
    if (screen && RepeatedWithItsValue(_serviceName))
        screen->renewal.Repeat(_serviceName, "UserUpdateSettingAPICall",
            engine::Bind(this, [field = _fieldName, value = _value, tag = _serviceName, key = std::string(_Key)](SettingController& controller) {
                controller.UserUpdateSettingAPICall(field, value, tag, key);
            }));
}

// Sends a field to the user endpoint instead of the settings endpoint and stores nothing itself.
// For the Google and Facebook status the value is stored by StoreUserValue when the answer comes.
void SettingController::UpdateUserAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField(_fieldName, _value);
    PostWithToken<SettingModel>(WendroServiceConstants::USER_UPDATE_ENDPOINT, std::move(form), _serviceName);
    SettingUI* screen = Screen();
    if (screen && RepeatedWithItsValue(_serviceName))
        screen->renewal.Repeat(_serviceName, "UpdateUserAPICall",
            engine::Bind(this, [field = _fieldName, value = _value, tag = _serviceName](SettingController& controller) {
                controller.UpdateUserAPICall(field, value, tag);
            }));
}

// Shares the settings endpoint with UserUpdateSettingAPICall but adds "is_app", and neither stores
// the value locally nor registers a repeat.
void SettingController::ImageUploadAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField(_fieldName, _value);
    form.AddField("is_app", "1");
    PostWithToken<SettingModel>(WendroServiceConstants::UPDATE_USER_SETTING_ENDPOINT, std::move(form), _serviceName);
}

// The same form as ImageUploadAPICall, sent to the gallery endpoint; the handler for
// GalleryImgUpdateTag replaces the whole image list with the one in the answer.
void SettingController::GalleryImageUploadAPICall(const std::string& _fieldName, const std::string& _value, const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField(_fieldName, _value);
    form.AddField("is_app", "1");
    PostWithToken<SettingModel>(WendroServiceConstants::USER_GALLERY_IMAGE_ENDPOINT, std::move(form), _serviceName);
}

void SettingController::ResetPasswordAPICall(const std::string& _currentPassword, const std::string& _newPassword)
{
    // Kept in the member because ReturnRespondsForResetPassword takes only a message from the
    // answer and needs the password to write it to the credential store. It must be set before the
    // request goes out.
    newPassword = _newPassword;
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField("current_password", _currentPassword);
    form.AddField("new_password", _newPassword);
    if (auto* model = GetComponent<SettingModel>())
        model->PostServiceMethodWithOutAuthorization(UserRecordAddress(), form, ResetPasswordTag);
}

void SettingController::ResetProgressAPICall(const std::string& _serviceName, const std::string& _usertype, const std::string& _typepassword)
{
    engine::WebForm form;
    form.AddField("type", _usertype);
    // A site user is identified by e-mail, with the password if one was given; a user of any other
    // type by the stored id. The password argument is ignored in the second case, which is why the
    // popup path can pass an empty one.
    if (_usertype == WC::UserTypeName(WC::UserType::site)) {
        if (!_typepassword.empty())
            form.AddField("password", _typepassword);
        form.AddField("email", PreferenceStore::Shared().GetString(WC::USEREMAIL));
    } else {
        form.AddField("user_id", StoredUserId());
    }
    PostWithToken<SettingModel>(WendroServiceConstants::USER_POINTS_RESET_PROGRESS_ENDPOINT, std::move(form), _serviceName);
}

void SettingController::DeleteAccountAPICall()
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    PostWithToken<SettingModel>(WendroServiceConstants::DELETE_ACCOUNT_ENDPOINT, std::move(form), DeleteAccountTag);
}

// Uses the URL as given instead of building it from an endpoint, and passes no bearer value. The
// target object goes along with the request.
void SettingController::UserGalleryImageLoadFromURL(const std::string& url, const std::string& serviceName, engine::SceneObject& obj)
{
    if (auto* model = GetComponent<SettingModel>())
        model->GetMethod(url, serviceName, &obj);
}

void SettingController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    SettingUI* screen = Screen();
    // Once another scene is on its way (a sign-out above all), late answers
    // are dropped: one could write a signed-out user's record back.
    if (!screen || engine::Engine::Current().Scenes().IsLoadPending())
        return;
    // The screen's renewal is handed over here and is the same object in which the update methods
    // registered their repeats.
    DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
}

// Gives an empty string when the value is no array or no badge is earned, and UpdatedUserSetting
// stores that empty string as the badge URL.
std::string SettingController::Get_highestLevelBadgeUrl(const Json::Value& arrayData)
{
    if (!arrayData.is_array())
        return {};
    // Walks from the last entry to the first and stops at the first earned one, so the order of
    // the array decides which badge is highest. With the statuses true, true, false the second
    // entry's image is returned. An entry reached without "status" throws; entries before the hit
    // are not looked at.
    for (auto entry = arrayData.rbegin(); entry != arrayData.rend(); ++entry)
        if (Earned(Required(*entry, "status")))
            return Json::RequireText(*entry, "image");
    return {};
}

void SettingController::UpdatedUserSetting(const Json::Value& answer)
{
    // The badges are read first: a key missing there ends the handling before anything is stored.
    std::optional<BadgeValues> badges;
    const Json::Value* user = StoredUserRecord::UserObject(answer);
    // Both blocks have to be there. Without them the badges stay empty and their three keys keep
    // their values, but the rest of the record is still offered to StoredUserRecord::Store.
    if (user && Present(*user, "usersetting") && Present(*user, "badge"))
        badges = ReadBadges((*user)["badge"]);

    PreferenceStore& preferences = PreferenceStore::Shared();
    PreferenceStore::Batch batch(preferences);
    // A record that is not stored ends the handling here, before the badge values, the commit and
    // the screen's refresh.
    if (!StoredUserRecord::Store(answer))
        return;
    if (badges) {
        // Each number is decided on its own: social points that cannot be read do not stop the
        // fire days or the badge URL from being stored.
        if (badges->socialPoint)
            (void)preferences.SetInt(WC::USER_SOCIAL_POINT, *badges->socialPoint);
        else
            engine::Log::Warning("SettingController: \"socialpoint\" is no whole number; the stored social points stay");
        if (badges->fireDays)
            (void)preferences.SetInt(WC::USER_FIRE_DAY, *badges->fireDays);
        else
            engine::Log::Warning("SettingController: \"fire_days\" is no whole number; the stored fire days stay");
        (void)preferences.SetString(WC::USER_LEVEL_BADGE_IMG_URL, badges->levelBadgeUrl);
    }
    (void)batch.Commit();
    // Called after the commit, so the screen is told once the whole record has been written.
    if (SettingUI* screen = Screen())
        screen->UpdatedUserSetting_Complete();
}

// Common path of the single-setting handlers. An answer without "usersetting" throws. One whose
// field is absent or null changes nothing and skips the refresh, so the value stored when the
// change was sent remains.
void SettingController::StoreSetting(const Json::Value& answer, std::string_view field, std::string_view key, void (SettingUI::*refresh)())
{
    const Json::Value& settings = UserSettings(answer);
    if (!Present(settings, field))
        return;
    // Stored before the refresh, because the refresh method takes no argument and so is not handed
    // the new value. For "push_notification" the text goes under USER_PUSH_NOTI_STATUS and then
    // UpdatePushNotificationStatus runs.
    StoreText(key, Text(settings[std::string(field)]));
    if (SettingUI* screen = Screen())
        (screen->*refresh)();
}

// Works like StoreSetting but reads the field from results[0] itself, not from the "usersetting"
// block inside it.
void SettingController::StoreUserValue(const Json::Value& answer, std::string_view field, std::string_view key, void (SettingUI::*refresh)())
{
    const Json::Value& user = FirstResult(answer);
    if (!Present(user, field))
        return;
    StoreText(key, Text(user[std::string(field)]));
    if (SettingUI* screen = Screen())
        (screen->*refresh)();
}

void SettingController::ReturnRespondsForSpeedList(const Json::Value& answer)
{
    SettingUI* screen = Screen();
    if (!screen)
        return;
    // Results that are no array keep the last list; the lists are built either way.
    if (Json::IsArray(Json::Require(answer, "data"), "results"))
        screen->learnSpeedList = OnboardingAnswers::Speeds(answer);
    // Runs after the assignment, so the screen builds its entries from the new list if there was
    // one.
    screen->LearningSpeedUISetup();
}

void SettingController::ReturnRespondsForPathList(const Json::Value& answer)
{
    SettingUI* screen = Screen();
    if (!screen)
        return;
    // As with the speeds, a missing "data" throws before the screen is touched, while "results" of
    // another kind only keeps the list.
    if (Json::IsArray(Json::Require(answer, "data"), "results"))
        screen->learnPathList = OnboardingAnswers::Paths(answer);
    screen->LearningPathUISetup();
}

void SettingController::ReturnRespondsForAboutMe(const Json::Value& answer)
{
    StoreSetting(answer, "profile_desc", WC::USER_ABOUT_ME_TEXT, &SettingUI::UpdateAboutMeText);
}

void SettingController::ReturnRespondsForLocation(const Json::Value& answer)
{
    StoreSetting(answer, "location", WC::USER_LOCATION_TEXT, &SettingUI::UpdateLocationText);
}

void SettingController::ReturnRespondsForPushNotification(const Json::Value& answer)
{
    StoreSetting(answer, "push_notification", WC::USER_PUSH_NOTI_STATUS, &SettingUI::UpdatePushNotificationStatus);
}

void SettingController::ReturnRespondsForEmailNotification(const Json::Value& answer)
{
    StoreSetting(answer, "email_notification", WC::USER_EMAIL_NOTI_STATUS, &SettingUI::UpdateEmailNotificationStatus);
}

void SettingController::ReturnRespondsForMotivation(const Json::Value& answer)
{
    StoreSetting(answer, "motivation", WC::USER_MOTIVATION_STATUS, &SettingUI::UpdateMotivationStatus);
}

void SettingController::ReturnRespondsForNewsEvent(const Json::Value& answer)
{
    StoreSetting(answer, "news_event", WC::USER_NEWS_EVENT_STATUS, &SettingUI::UpdateNewsEventStatus);
}

void SettingController::ReturnRespondsForAgeOverAdult(const Json::Value& answer)
{
    StoreSetting(answer, "age_over_adult", WC::USER_AGE_OVER_18_STATUS, &SettingUI::UpdateOver18Status);
}

void SettingController::ReturnRespondsForParentalLockOnOff(const Json::Value& answer)
{
    // Writes the same key as ReturnRespondsForParentalLock, so the lock's status is one stored
    // value whichever request changed it.
    StoreSetting(answer, "parental_lock_on", WC::USER_PARENTAL_LOCK_STATUS, &SettingUI::UpdateParentalLockOnOffToggle);
}

void SettingController::ReturnRespondsForParentalLock(const Json::Value& answer)
{
    // Each value is stored when present; both refreshes run either way.
    const Json::Value& settings = UserSettings(answer);
    // Does not use StoreSetting, since that returns without a refresh when its field is absent and
    // handles a single field.
    if (Present(settings, "parental_lock"))
        StoreText(WC::USER_PARENTAL_LOCK_PASS, Text(settings["parental_lock"]));
    if (Present(settings, "parental_lock_on"))
        StoreText(WC::USER_PARENTAL_LOCK_STATUS, Text(settings["parental_lock_on"]));
    if (SettingUI* screen = Screen()) {
        screen->UpdateParentalLock();
        screen->UpdateParentalLockOnOffToggle();
    }
}

void SettingController::ReturnRespondsForPublicProfile(const Json::Value& answer)
{
    StoreSetting(answer, "public_profile", WC::USER_PUBLIC_PROFILE_STATUS, &SettingUI::UpdatePublicProfileStatus);
}

void SettingController::ReturnRespondsForPublicLeaderboard(const Json::Value& answer)
{
    StoreSetting(answer, "public_leaderboard", WC::USER_PUBLIC_LEADERBOARD_STATUS, &SettingUI::UpdatePublicLeaderboardStatus);
}

void SettingController::ReturnRespondsForAudioArchive(const Json::Value& answer)
{
    StoreSetting(answer, "audio_archive", WC::USER_AUDIO_ARCHIVE_STATUS, &SettingUI::UpdateAudioArchivingStatus);
}

void SettingController::ReturnRespondsForHearing(const Json::Value& answer)
{
    StoreSetting(answer, "hearing", WC::USER_HEARING_STATUS, &SettingUI::UpdateHearingStatus);
}

// The Google and Facebook statuses are fields of the user object, hence StoreUserValue here and in
// the next handler.
void SettingController::ReturnRespondsForGoogleStatus(const Json::Value& answer)
{
    StoreUserValue(answer, "google_status", WC::USER_GOOGLE_STATUS, &SettingUI::UpdateGoogleStatus);
}

void SettingController::ReturnRespondsForFbStatus(const Json::Value& answer)
{
    StoreUserValue(answer, "fb_status", WC::USER_FACEBOOK_STATUS, &SettingUI::UpdateFbStatus);
}

void SettingController::ReturnRespondsForMotivationTime(const Json::Value& answer)
{
    // The labels were set when the time was sent.
    const Json::Value& settings = UserSettings(answer);
    // Replaces the text stored so far with the back end's form, such as "07:30:PM", which
    // ReminderTime can read as well as the 24-hour one.
    if (Present(settings, "FormatedMotivationTime"))
        StoreText(WC::USER_MOTIVATION_TIME, Text(settings["FormatedMotivationTime"]));
}

void SettingController::ReturnRespondsForProfileImg(const Json::Value& answer)
{
    // The picture was shown when it was sent.
    const Json::Value& settings = UserSettings(answer);
    // An answer without the address keeps the stored one.
    if (Present(settings, "FullProfileImageUrl"))
        StoreText(WC::USER_PROFILE_IMG_URL, Text(settings["FullProfileImageUrl"]));
}

void SettingController::ReturnRespondsForLearningSpeedUpdate(const Json::Value& answer)
{
    // The day's minutes restart at the new speed's allowance; the speed id
    // itself comes with the next load of the user record.
    const Json::Value& user = FirstResult(answer);
    if (!Present(user, "learningspeed"))
        return;
    // Read before the batch is opened: a missing or unusable "minutes" throws while both stored
    // values are still unchanged.
    const std::int32_t minutes = Json::RequireInt32(user["learningspeed"], "minutes");
    PreferenceStore& preferences = PreferenceStore::Shared();
    // Both keys get the same number and are written as one batch. An allowance of 20 minutes sets
    // the time per day and the time remaining to 20, whatever was left before.
    PreferenceStore::Batch batch(preferences);
    (void)preferences.SetInt(WC::USER_LEARNING_TIME_PER_DAY, minutes);
    (void)preferences.SetInt(WC::USER_TIME_REMAINING_KEY, minutes);
    (void)batch.Commit();
}

void SettingController::ReturnRespondsForLearningPathUpdate(const Json::Value&)
{
    // The new path reaches "userLearningPath" with the next load of the user record.
}

void SettingController::ReturnRespondsForGalleryImg(const Json::Value& answer)
{
    const Json::Value& user = FirstResult(answer);
    // Without an array the present list and gallery stay. An empty array passes, and so empties
    // the list and sets the gallery up again without images.
    if (!Json::IsArray(user, "userimages"))
        return;
    // Read whole before the list changes: an element without its keys ends it here.
    std::vector<UserImgObj> images;
    for (const Json::Value& image : user["userimages"])
        images.push_back({Json::RequireText(image, "id"), Json::RequireText(image, "image"), Json::RequireText(image, "FullImageUrl")});
    // The list is a static of WendroCommon, not a member of the screen, so it is replaced even
    // when no screen is found.
    WendroCommon::userImgList = std::move(images);
    if (SettingUI* screen = Screen())
        screen->UserImageGallerySetup();
}

void SettingController::ReturnRespondsForResetPassword(const Json::Value& answer)
{
    // The message is required before the password is written, so an answer without one throws and
    // leaves the stored password unchanged.
    const std::string message = Json::RequireText(Json::Require(answer, "data"), "message");
    // From here on ResetProgressData_Password_submitBtnClick compares against the new password. A
    // failed write is logged and the popup still appears, because the back end has already
    // answered.
    if (auto status = engine::CredentialStore::Shared().Write(WC::USERPASSWORD, newPassword); !status)
        engine::Log::Warning("SettingController: the new password could not be kept: " + status.Error());
    SettingUI* screen = Screen();
    if (!screen)
        return;
    // PasswordResetSuccess runs when OK is pressed, not when the answer arrives.
    engine::Popups::Show(*screen, std::string(WendroMessage::TITLE_APP), message, {{"OK", engine::Bind(screen, &SettingUI::PasswordResetSuccess)}});
}

void SettingController::ReturnRespondsForResetProgress(const Json::Value&)
{
    WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_PROGRESS_DATA_RESET_SUCCESSFULLY));
}

void SettingController::ReturnRespondsForDeleteAccount(const Json::Value& answer)
{
    // Copied out before anything is deleted: an answer without a message throws here, and both
    // stores stay as they were.
    const std::string message = Json::RequireText(Json::Require(answer, "data"), "message");
    // The account is gone: nothing of it stays on the device, whatever happens to the popup.
    (void)PreferenceStore::Shared().DeleteAll();
    (void)engine::CredentialStore::Shared().DeleteAll();
    SettingUI* screen = Screen();
    if (!screen)
        return;
    // The sign-out runs when OK is pressed. Its handler captures nothing, so it depends on neither
    // this controller nor the data just deleted.
    engine::Popups::Show(
        *screen, std::string(WendroMessage::TITLE_APP), message, {{"OK", [] { SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce); }}});
}
