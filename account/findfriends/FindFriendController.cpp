/*
 * Posts the find-friends requests as web forms and turns their JSON answers into lists of
 * FriendObject for the screen on the same object. A request carries a service name, and Routes
 * uses that name to pick the handler when the answer comes. A handler parses the text, checks
 * token and status, reads the keys it needs and then calls the screen or stores a value. The lists
 * made from a user list share their FriendObjects, so a change made through one list shows in the
 * others. The friend check matches against fbFrientList, so it needs a user list to have arrived
 * first.
 */
#include "account/findfriends/FindFriendController.h"

#include "account/findfriends/FindFriendModel.h"
#include "account/findfriends/FindFriendUI.h"
#include "account/onboarding/OnboardingAnswers.h"
#include "engine/core/Engine.h"
#include "engine/net/WebForm.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "foundation/WendroServiceConstants.h"

namespace Json = engine::Json;
using Envelope = ServiceResponseEnvelope;
using WC = WendroConstants;

namespace {

// The value under `key`, which must be present; null is allowed.
Json::Value& Present(Json::Value& object, std::string_view key)
{
    // A value that is not an object takes the same way as an object without the key: both end in
    // the missing-key error.
    auto found = object.is_object() ? object.find(key) : object.end();
    if (found == object.end())
        throw engine::JsonError("JSON: missing key \"" + std::string(key) + "\"");
    return *found;
}

// The text form of `value`, a string moved out rather than copied. An object
// or array is no text: it ends the handler.
std::string TakeText(Json::Value& value, std::string_view key)
{
    // Moving leaves the string inside the JSON value unspecified, so a key should be read once per
    // answer.
    if (value.is_string())
        return std::move(value.get_ref<std::string&>());
    // Numbers and booleans pass this test and come back in their text form, so an id sent as 12
    // reads like "12".
    if (value.is_structured() || value.is_null())
        throw engine::JsonError("JSON: key \"" + std::string(key) + "\" holds no text");
    return *Json::TextForm(value);
}

// A key that must be present and not null, as text.
std::string RequiredText(Json::Value& object, std::string_view key) { return TakeText(Present(object, key), key); }

// A key that must be present; none when it is null.
std::optional<std::string> NullableText(Json::Value& object, std::string_view key)
{
    Json::Value& value = Present(object, key);
    // A null becomes an empty optional, while a key that is absent has already thrown in Present.
    if (value.is_null())
        return std::nullopt;
    return TakeText(value, key);
}

// One user of a list answer's "resultSet".
std::shared_ptr<FriendObject> ReadUser(Json::Value& item)
{
    auto user = std::make_shared<FriendObject>();
    user->id = Json::RequireInt32(item, "id");
    user->name = RequiredText(item, "name");
    user->email = NullableText(item, "email");
    user->image = NullableText(item, "image");
    user->fbId = NullableText(item, "fbId");
    user->googleId = NullableText(item, "googleId");
    user->userType = NullableText(item, "userType");
    // Required, unlike the optional texts above, because the row's label and the toggle's
    // direction come from it.
    user->friendStatus = RequiredText(item, "friendstatus");
    return user;
}

// One friend of a friend check's "results".
std::shared_ptr<FriendObject> ReadFacebookFriend(Json::Value& item)
{
    auto user = std::make_shared<FriendObject>();
    user->name = RequiredText(item, "name");
    // "image" must be there but may be null, which leaves the friend without a picture. When it is
    // an object, the address is taken from its "url".
    if (Json::Value& image = Present(item, "image"); !image.is_null())
        user->image = RequiredText(image, "url");
    user->fbId = RequiredText(item, "fbId");
    user->friendStatus = RequiredText(item, "friendstatus");
    // The type is set here because a friend check's entry is not asked for one.
    user->userType = "fb";
    return user;
}

std::string StoredUserId() { return engine::PreferenceStore::Shared().GetString(WC::USERID); }

} // namespace

// A name given to a request has to be in this table for its answer to reach a handler. The two
// user updates share one endpoint and differ just in the name.
const AnswerRoutes<FindFriendController> FindFriendController::Routes {"FindFriendController",
    {
        {CheckAllFriendTag, &FindFriendController::ReturnRespondsForCheckAllFriend},
        {CheckSocialFriendTag, &FindFriendController::ReturnRespondsForCheckSocialFriend},
        {FriendAddRemoveTag, &FindFriendController::ReturnRespondsForAddRemoveFriend},
        {UserUpdateTag, &FindFriendController::ReturnRespondsForUserUpdate},
        {FbStatusUpdateTag, &FindFriendController::ReturnRespondsForFbStatusUpdate},
    }};

// Looked up on each call and possibly null, which is why the handlers test it before use.
FindFriendUI* FindFriendController::Screen() const { return GetComponent<FindFriendUI>(); }

void FindFriendController::CheckTavunaiAllFriendList(std::string _userSearch, std::string _id)
{
    engine::WebForm form;
    form.AddField("user_id", std::move(_id));
    form.AddField("query", std::move(_userSearch));
    PostWithToken<FindFriendModel>(WendroServiceConstants::GET_USER_FORFRIEND_ENDPOINT, std::move(form), CheckAllFriendTag);
}

engine::Task FindFriendController::FriendInviteOrDeleteAPICall(std::string _id, std::string _friendStatus, std::string _fbID, std::string _friendID)
{
    engine::WebForm form;
    form.AddField("userId", std::move(_id));
    form.AddField("status", std::move(_friendStatus));
    if (!_fbID.empty())
        form.AddField("friendsFbId", std::move(_fbID));
    if (!_friendID.empty())
        form.AddField("friendId", std::move(_friendID));
    auto* model = GetComponent<FindFriendModel>();
    // Without a model the caller gets an empty task. ToggleFriend tests Valid() before awaiting
    // it, and the toggle then ends as not confirmed.
    if (!model)
        return {};
    // Handed back rather than started here, so that the caller can await it and act right after
    // the answer's handler.
    return model->Request(Endpoint(WendroServiceConstants::ADD_REMOVEFRIEND_ENDPOINT), std::move(form), AuthorizationHeader, BearerValue(), FriendAddRemoveTag);
}

void FindFriendController::CheckSocialFriendList(std::string, std::string _fb_status, std::string _google_status, std::string _fb_data, std::string)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField("fb_status", std::move(_fb_status));
    form.AddField("google_status", std::move(_google_status));
    form.AddField("fb_data", std::move(_fb_data));
    form.AddField("google_data", "");
    PostWithToken<FindFriendModel>(WendroServiceConstants::CHECKFRIEND_ENDPOINT, std::move(form), CheckSocialFriendTag);
}

void FindFriendController::UpdateUserAPICall(std::string _fieldName, std::string _value, std::string _serviceName)
{
    engine::WebForm form;
    form.AddField("id", StoredUserId());
    form.AddField(std::move(_fieldName), std::move(_value));
    // The service name decides what a success does: UserUpdateTag opens the home screen,
    // FbStatusUpdateTag stores the Facebook status.
    PostWithToken<FindFriendModel>(WendroServiceConstants::USER_UPDATE_ENDPOINT, std::move(form), std::move(_serviceName));
}

void FindFriendController::ReturnRespondsForCheckAllFriend(const std::string& jsonString)
{
    Json::Value answer = Envelope::Parse(jsonString);
    FindFriendUI* screen = Screen();
    if (!OnboardingAnswers::Passed(answer, [screen] {
            if (screen)
                screen->InvalidAccessTokenForAllFriend();
        }))
        return;
    // Cleared only after the answer has passed, so a rejected token or a failed status leaves the
    // previous lists in place.
    siteFrientList.clear();
    fbFrientList.clear();
    googleFrientList.clear();
    Json::Value& results = Envelope::Results(answer);
    if (Json::IsArray(results, "resultSet"))
        for (Json::Value& item : results["resultSet"]) {
            std::shared_ptr<FriendObject> user = ReadUser(item);
            // An optional without a value equals neither text, so a user with a null type lands in
            // googleFrientList, as does one typed "google".
            FriendList& bucket = user->userType == "site" ? siteFrientList : user->userType == "fb" ? fbFrientList : googleFrientList;
            bucket.push_back(std::move(user));
        }
    // Read before the total list is rebuilt: if the count is missing, totalFrientList and the
    // screen keep what they had.
    const std::int32_t totalCount = Json::RequireInt32(results, "totalCount");
    totalFrientList.clear();
    totalFrientList.reserve(siteFrientList.size() + fbFrientList.size() + googleFrientList.size());
    // Copies the pointers, not the users. When the Facebook matching later rewrites a user, the
    // total list and the screen's lists see it too.
    for (const FriendList* bucket : {&siteFrientList, &fbFrientList, &googleFrientList})
        totalFrientList.insert(totalFrientList.end(), bucket->begin(), bucket->end());
    if (screen)
        screen->UpdatedFriendListSetup(totalFrientList, totalCount);
}

void FindFriendController::ReturnRespondsForCheckSocialFriend(const std::string& jsonString)
{
    Json::Value answer = Envelope::Parse(jsonString);
    FindFriendUI* screen = Screen();
    if (!OnboardingAnswers::Passed(answer, [screen] {
            if (screen)
                screen->InvalidAccessTokenForCheckFriend();
        }))
        return;
    fbCommonFrientList.clear();
    Json::Value& results = Envelope::Results(answer);
    // An answer whose results are not an array counts as no friends: fbCommonFrientList stays
    // empty and the filter below marks the Facebook users "site".
    if (results.is_array())
        for (Json::Value& item : results)
            fbCommonFrientList.push_back(ReadFacebookFriend(item));
    // Has to run before the screen call, since the screen draws the type, picture and friend
    // status that the filter writes.
    FacebookFriendFilter();
    if (screen)
        screen->FacebookFilterListSetup(fbFrientList);
}

void FindFriendController::FacebookFriendFilter()
{
    // With ids "7" and "8" in fbFrientList and just "7" in fbCommonFrientList, the first user
    // stays "fb" and the second becomes "site". The user remains in fbFrientList either way, so a
    // later check can turn it back.
    for (const std::shared_ptr<FriendObject>& user : fbFrientList)
        user->userType = isCommonFbFrined(*user) ? "fb" : "site";
}

bool FindFriendController::isCommonFbFrined(FriendObject& user)
{
    if (!user.fbId)
        return false;
    // The user's id is known to hold a value here, so an entry without one cannot match by both
    // being empty.
    for (const std::shared_ptr<FriendObject>& common : fbCommonFrientList)
        if (common->fbId == user.fbId) {
            // Overwrites the picture even when the matching entry has none.
            user.image = common->image;
            user.friendStatus = common->friendStatus;
            return true;
        }
    return false;
}

void FindFriendController::ReturnRespondsForAddRemoveFriend(const std::string& jsonString)
{
    const Json::Value answer = Envelope::Parse(jsonString);
    FindFriendUI* screen = Screen();
    // The toggle is not repeated after a renewal: the learner is asked to try again.
    if (OnboardingAnswers::Passed(answer,
            [screen] {
                if (screen)
                    screen->ValidAccessTokenRetrieve();
                WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_TRY_AGAIN));
            })
        && screen)
        screen->FriendAddOrRemoveUpdateUI();
}

void FindFriendController::ReturnRespondsForUserUpdate(const std::string& jsonString)
{
    const Json::Value answer = Envelope::Parse(jsonString);
    FindFriendUI* screen = Screen();
    // The scene change does not depend on the screen being found; only the renewal does.
    if (OnboardingAnswers::Passed(answer, [screen] {
            if (screen)
                screen->InvalidAccessTokenForUserUpdate();
        }))
        engine::Engine::Current().Scenes().LoadScene(WC::DASHBOARD_SCENE);
}

void FindFriendController::ReturnRespondsForFbStatusUpdate(const std::string& jsonString)
{
    // Not the envelope's check: a rejected token here leaves the token as it is.
    const Json::Value answer = Envelope::Parse(jsonString);
    if (Json::RequireText(answer, "message") != Envelope::ValidToken)
        return;
    const Json::Value& data = Json::Require(answer, "data");
    if (Json::RequireText(data, "status") != "True")
        return;
    const Json::Value& results = Json::Require(data, "results");
    // A passed answer with no user in it is treated as malformed and ends the handler, rather than
    // being ignored.
    if (!results.is_array() || results.empty())
        throw engine::JsonError("JSON: \"results\" holds no user");
    const Json::Value& user = results[0];
    // Stores what the back end reports, not the value that was sent, and FacebookSwitchUISetup
    // reads it after the next user list.
    if (!Json::IsNull(user, "fb_status"))
        (void)engine::PreferenceStore::Shared().SetString(WC::USER_FACEBOOK_STATUS, Json::RequireText(user, "fb_status"));
}
