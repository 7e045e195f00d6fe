/*
 * Copies the user object of a back-end answer into the preference store, the parental-lock code
 * into the credential store and the gallery into WendroCommon::userImgList. Store finds the object
 * with UserObject, has Acceptable check it as a whole and only then starts writing, so a refused
 * object changes no stored value. After that check the optional keys are handled one by one: a
 * missing or null key skips its write and the earlier value stays.
 */
#include "account/StoredUserRecord.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"

namespace Json = engine::Json;
using WC = WendroConstants;

namespace {

// Tests presence first, so the null test runs only on a key that exists. It also guards the
// indexing by key that follows it throughout.
bool PresentAndNotNull(const Json::Value& object, std::string_view key) { return Json::Has(object, key) && !Json::IsNull(object, key); }

// The check that runs before anything is stored.
bool Acceptable(const Json::Value& user)
{
    if (!user.is_object())
        return false;
    auto id = user.find("id");
    // The number has to be held as a JSON integer: 12 passes, while "12" and 12.0 are refused.
    if (id == user.end() || !id->is_number_integer())
        return false;
    if (!PresentAndNotNull(user, "email") || !PresentAndNotNull(user, "name"))
        return false;
    // An absent or null "learningpath" is accepted; one that is there without its picture address
    // refuses the whole user. "role" below follows the same rule.
    if (PresentAndNotNull(user, "learningpath") && !PresentAndNotNull(user["learningpath"], "FullImageUrl"))
        return false;
    if (PresentAndNotNull(user, "role") && !PresentAndNotNull(user["role"], "role"))
        return false;
    // Anything but an array skips this check. Inside an array one incomplete picture is enough to
    // refuse the user.
    if (Json::IsArray(user, "userimages"))
        for (const auto& image : user["userimages"])
            if (!Json::Has(image, "id") || !Json::Has(image, "image") || !Json::Has(image, "FullImageUrl"))
                return false;
    return true;
}

// A value that has no text form becomes an empty string.
std::string Text(const Json::Value& value) { return Json::TextForm(value).value_or(std::string()); }

// Stores a text key from `object` when it is present and not null.
void StoreText(engine::PreferenceStore& prefs, std::string_view storeKey, const Json::Value& object, std::string_view key)
{
    if (PresentAndNotNull(object, key))
        (void)prefs.SetString(storeKey, Text(object[std::string(key)]));
}

void StoreInt(engine::PreferenceStore& prefs, std::string_view storeKey, const Json::Value& object, std::string_view key)
{
    if (!PresentAndNotNull(object, key))
        return;
    // The conversion comes before the write, so a value that cannot be converted leaves the
    // earlier number in place.
    if (auto value = Json::ToInt32(object[std::string(key)]))
        (void)prefs.SetInt(storeKey, *value);
    else
        engine::Log::Warning("User record: \"" + std::string(key) + "\" is not a whole number; kept the stored value");
}

// Pairs an entry of the store with the field of "usersetting" that fills it. Store walks the
// table, so a further text setting needs only a row.
struct SettingKey {
    std::string_view storeKey;
    std::string_view answerKey;
};

// "usersetting" keys in the order they are stored; the parental-lock code goes to the secure store.
constexpr SettingKey SettingKeys[] = {
    {WC::USER_ABOUT_ME_TEXT, "profile_desc"},
    {WC::USER_LOCATION_TEXT, "location"},
    {WC::USER_PUSH_NOTI_STATUS, "push_notification"},
    {WC::USER_EMAIL_NOTI_STATUS, "email_notification"},
    {WC::USER_NEWS_EVENT_STATUS, "news_event"},
    {WC::USER_MOTIVATION_STATUS, "motivation"},
    {WC::USER_AGE_OVER_18_STATUS, "age_over_adult"},
    {WC::USER_PARENTAL_LOCK_STATUS, "parental_lock_on"},
    {WC::USER_PARENTAL_LOCK_PASS, "parental_lock"},
    {WC::USER_PUBLIC_PROFILE_STATUS, "public_profile"},
    {WC::USER_PUBLIC_LEADERBOARD_STATUS, "public_leaderboard"},
    {WC::USER_AUDIO_ARCHIVE_STATUS, "audio_archive"},
    {WC::USER_HEARING_STATUS, "hearing"},
    {WC::USER_MOTIVATION_TIME, "FormatedMotivationTime"},
    {WC::USER_PROFILE_IMG_URL, "FullProfileImageUrl"},
};

} // namespace

// The result points into `answer` and is valid only while that lives unchanged. The element is not
// tested for being an object; Acceptable does that.
const Json::Value* StoredUserRecord::UserObject(const Json::Value& answer)
{
    if (!Json::IsObject(answer, "data") || !Json::IsArray(answer["data"], "results"))
        return nullptr;
    const Json::Value& results = answer["data"]["results"];
    return results.empty() ? nullptr : &results[0];
}

bool StoredUserRecord::Store(const Json::Value& answer)
{
    const Json::Value* found = UserObject(answer);
    if (!found || !Acceptable(*found)) {
        engine::Log::Info("User record: the answer carries no acceptable user object; nothing stored");
        return false;
    }
    const Json::Value& user = *found;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
    // Lives until the function returns, so it spans every preference write below.
    engine::PreferenceStore::Batch batch(prefs);

    (void)prefs.SetString(WC::USERID, Text(user["id"]));
    (void)prefs.SetString(WC::USEREMAIL, Text(user["email"]));
    (void)prefs.SetString(WC::USERNAME, Text(user["name"]));

    StoreText(prefs, WC::GOOGLEID, user, "google_id");
    StoreText(prefs, WC::FACEBOOKID, user, "fb_id");
    StoreInt(prefs, WC::USER_LEARNING_PATH, user, "learningpath_id");
    if (PresentAndNotNull(user, "learningpath"))
        StoreText(prefs, WC::USER_LEARNING_PATH_IMG_URL, user["learningpath"], "FullImageUrl");
    StoreInt(prefs, WC::USER_LEARNING_SPEED, user, "learningspeed_id");
    StoreText(prefs, WC::USER_FACEBOOK_STATUS, user, "fb_status");
    StoreText(prefs, WC::USER_GOOGLE_STATUS, user, "google_status");
    if (PresentAndNotNull(user, "role")) {
        std::string role = Text(user["role"]["role"]);
        // "Teacher" and "teacher" are stored alike. The lambda takes an unsigned char because
        // std::tolower is undefined for negative values, which a plain char can hold.
        std::transform(role.begin(), role.end(), role.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        (void)prefs.SetString(WC::USER_ROLE, role);
    }

    if (PresentAndNotNull(user, "usersetting")) {
        const Json::Value& settings = user["usersetting"];
        for (const auto& [storeKey, answerKey] : SettingKeys) {
            if (!PresentAndNotNull(settings, answerKey))
                continue;
            // The one setting that leaves the preference store. A failed write is logged and the
            // loop goes on, so Store still returns true.
            if (storeKey == WC::USER_PARENTAL_LOCK_PASS) {
                if (auto status = engine::CredentialStore::Shared().Write(storeKey, Text(settings[std::string(answerKey)])); !status)
                    engine::Log::Warning("User record: the parental-lock code could not be kept: " + status.Error());
            } else {
                StoreText(prefs, storeKey, settings, answerKey);
            }
        }
    }

    if (Json::IsArray(user, "userimages")) {
        // The list is replaced, not merged: an empty array empties the gallery, while an answer
        // without the array leaves it alone.
        WendroCommon::userImgList.clear();
        for (const auto& image : user["userimages"])
            WendroCommon::userImgList.push_back({Text(image["id"]), Text(image["image"]), Text(image["FullImageUrl"])});
    }
    return true;
}
