// The settings screen's frame against the devserver: the start and the token
// renewal, the answers and what they store, the badges, the parental-lock
// gate, the tabs and the side menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "tests/account/SettingScreenFixture.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;

namespace {

using namespace setting_test;

// Follows the record from the answer to the screen and the stores: each layout has its own copy of
// the labels, so the name is checked in both although one layout is in view at a time.
TEST_F(SettingScreenTest, TheStartLoadsTheRecordAndOpensTheProfileTab)
{
    SignInDemo();
    OpenAndSettle();
    EXPECT_EQ(Label(std::string(Landscape) + "TabAreaL/profilePanelL/userNameTextL").text.Get(), "Mira Talven");
    EXPECT_EQ(Label("Canvas/PortraitPanel/TabAreaP/profilePanelP/userNameTextP").text.Get(), "Mira Talven");
    EXPECT_EQ(Label(std::string(Landscape) + "TabAreaL/profilePanelL/LocationTextL").text.Get(), "Sorrel Bay");
    EXPECT_EQ(Label("Canvas/PortraitPanel/TopBarP/settingTitleTextForP").text.Get(), "Profile");
    EXPECT_TRUE(Shown(std::string(Landscape) + "TabAreaL/profilePanelL"));
    // These three come from the record's badge data and are kept as preferences. The badge image
    // is stored as a full address, with the server's root put before its path.
    EXPECT_EQ(Prefs().GetInt(WC::USER_SOCIAL_POINT), 120);
    EXPECT_EQ(Prefs().GetInt(WC::USER_FIRE_DAY), 4);
    EXPECT_EQ(Prefs().GetString(WC::USER_LEVEL_BADGE_IMG_URL), Server().Root() + "backend/img/badge-level-2.png");
    // The portrait menu starts in view with its button hidden. The two states are opposites: the
    // button shows when the menu is aside.
    EXPECT_EQ(Ui().swipePanelForPortrait->Rect().LocalPosition(), SettingUI::SideMenuInView);
    EXPECT_FALSE(Ui().swipeBtn->ActiveSelf());
    EXPECT_EQ(Ui().learnSpeedList.size(), 3u);
    EXPECT_EQ(Ui().learnPathList.size(), 2u);
}

// Covers the longer start: a missing token is renewed first, and the record request follows after
// a delay instead of going out with no token.
TEST_F(SettingScreenTest, WithoutATokenTheRecordIsAskedForTwoSecondsAfterTheRenewal)
{
    SignInDemo();
    // SignInDemo has already fetched a token and then cleared the recorder, so emptying the token
    // here forces a renewal, and the single token request counted below is that one.
    WC::ACCESS_TOKEN.clear();
    Open();
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); }));
    // Checked as soon as the token is there: the record request must still be waiting for its 2
    // seconds, which the next step lets pass.
    EXPECT_EQ(Sent().Count(UserRecord), 0u);
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(Token), 1u);
    EXPECT_EQ(Sent().Count(UserRecord), 1u);
    EXPECT_EQ(Label(std::string(Landscape) + "TabAreaL/profilePanelL/userNameTextL").text.Get(), "Mira Talven");
}

// The network goes down after the sign-in, which needs the server itself, and before the screen
// opens.
TEST_F(SettingScreenTest, WithoutNetworkOneAlertAndNoRequest)
{
    SignInDemo();
    SetNetworkDown(true);
    Open();
    // Ten frames leave room for a repeated alert or a late request to show up, which a check
    // straight after opening would miss.
    RunFrames(10);
    EXPECT_EQ(engine::Popups::Count(), 1);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    EXPECT_TRUE(Sent().All().empty());
}

// Every tag's rejected answer renews the token; the tags of the renewal table
// repeat their request 2 seconds later (a switch with the value it sent).
TEST_F(SettingScreenTest, ARejectedTokenRenewsForEveryTagAndRepeatsWhatTheTableNames)
{
    // One row for a tag: the call that sends it, the endpoint it reaches and what must follow a
    // rejected token. A new tag needs a row here to be covered.
    struct Case {
        const char* tag;
        const char* endpoint;
        std::function<void(SettingController&)> send;
        std::size_t repeats; // requests to the endpoint 2 s later
        // Set for the rows that repeat a switch: the form field whose repeated value must still be
        // "1". Null where the request is not repeated or carries no switch value.
        const char* field = nullptr;
    };
    const Case cases[] = {
        {SC::UserDetailsTag, UserRecord, [](SC& c) { c.GetUserDetailsAPICall(SC::UserDetailsTag); }, 1},
        {SC::LearningSpeedListTag, Speeds, [](SC& c) { c.LearningSpeedAPICall(SC::LearningSpeedListTag); }, 1},
        {SC::LearningPathListTag, Paths, [](SC& c) { c.LearningPathAPICall(SC::LearningPathListTag); }, 1},
        {SC::PushNotificationUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("push_notification", "1", SC::PushNotificationUpdateTag, WC::USER_PUSH_NOTI_STATUS); }, 1, "push_notification"},
        {SC::EmailNotificationUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("email_notification", "1", SC::EmailNotificationUpdateTag, WC::USER_EMAIL_NOTI_STATUS); }, 1, "email_notification"},
        {SC::MotivationUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("motivation", "1", SC::MotivationUpdateTag, WC::USER_MOTIVATION_STATUS); }, 1, "motivation"},
        {SC::NewsEventUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("news_event", "1", SC::NewsEventUpdateTag, WC::USER_NEWS_EVENT_STATUS); }, 1, "news_event"},
        {SC::AgeOverAdultUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("age_over_adult", "1", SC::AgeOverAdultUpdateTag, WC::USER_AGE_OVER_18_STATUS); }, 1, "age_over_adult"},
        {SC::PublicProfileUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("public_profile", "1", SC::PublicProfileUpdateTag, WC::USER_PUBLIC_PROFILE_STATUS); }, 1, "public_profile"},
        {SC::PublicLeaderboardUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("public_leaderboard", "1", SC::PublicLeaderboardUpdateTag, WC::USER_PUBLIC_LEADERBOARD_STATUS); },
            1, "public_leaderboard"},
        {SC::AudioArchiveUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("audio_archive", "1", SC::AudioArchiveUpdateTag, WC::USER_AUDIO_ARCHIVE_STATUS); }, 1, "audio_archive"},
        {SC::GoogleStatusUpdateTag, UpdateUser, [](SC& c) { c.UpdateUserAPICall("google_status", "1", SC::GoogleStatusUpdateTag); }, 1, "google_status"},
        {SC::FbStatusUpdateTag, UpdateUser, [](SC& c) { c.UpdateUserAPICall("fb_status", "1", SC::FbStatusUpdateTag); }, 1, "fb_status"},
        {SC::AboutMeUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("profile_desc", "Hi", SC::AboutMeUpdateTag, WC::USER_ABOUT_ME_TEXT); }, 0},
        {SC::LocationUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("location", "Here", SC::LocationUpdateTag, WC::USER_LOCATION_TEXT); }, 0},
        {SC::MotivationTimeUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("motivation_time", "19:30:00", SC::MotivationTimeUpdateTag, WC::USER_MOTIVATION_TIME); }, 0},
        {SC::ParentalLockOnOffUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("parental_lock_on", "0", SC::ParentalLockOnOffUpdateTag, WC::USER_PARENTAL_LOCK_STATUS); }, 0},
        {SC::ParentalLockUpdateTag, UpdateSetting,
            [](SC& c) { c.UserUpdateSettingAPICall("parental_lock", "2468", SC::ParentalLockUpdateTag, WC::USER_PARENTAL_LOCK_PASS); }, 0},
        {SC::ProfileImgUpdateTag, UpdateSetting, [](SC& c) { c.ImageUploadAPICall("profile_picture", "AAAA", SC::ProfileImgUpdateTag); }, 0},
        {SC::GalleryImgUpdateTag, "users/uploadgalleryimage.json", [](SC& c) { c.GalleryImageUploadAPICall("image", "AAAA", SC::GalleryImgUpdateTag); }, 0},
        {SC::LearningPathUpdateTag, UpdateUser, [](SC& c) { c.UpdateUserAPICall("learningpath_id", "1", SC::LearningPathUpdateTag); }, 0},
        {SC::LearningSpeedUpdateTag, UpdateUser, [](SC& c) { c.UpdateUserAPICall("learningspeed_id", "1", SC::LearningSpeedUpdateTag); }, 0},
        {SC::ResetPasswordTag, UserRecord, [](SC& c) { c.ResetPasswordAPICall("old", "new"); }, 0},
        {SC::ResetProgressDataTag, "UserPoints/resetprogressdata.json", [](SC& c) { c.ResetProgressAPICall(SC::ResetProgressDataTag, "site", "x"); }, 0},
        {SC::DeleteAccountTag, "users/deleteAccount.json", [](SC& c) { c.DeleteAccountAPICall(); }, 0},
    };
    // One visit serves all the rows, so the loop has to clear the requests, the script and the
    // popups of one row before the next.
    SignInDemo();
    OpenAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Server().Recorder().Clear();
        // The rejection is scripted just before the send, so that it meets this row's request and
        // not one from the screen's start.
        Server().Script(c.endpoint).RejectToken();
        c.send(Controller());
        // Waits for the renewal itself and not for the repeat: at this point the endpoint has been
        // asked once, and the clock has not yet been moved over the 2 seconds.
        ASSERT_TRUE(RunUntil([&] { return Sent().Count(Token) == 1 && !WC::ACCESS_TOKEN.empty(); }));
        EXPECT_EQ(Sent().Count(c.endpoint), 1u);
        Advance(2s);
        Settle();
        // The first request plus the repeats: a switch such as news_event gives 1 + 1 = 2, while
        // the location gives 1 + 0 = 1. The rows with 0 renew the token but leave it to the user
        // to send again.
        EXPECT_EQ(Sent().Count(c.endpoint), 1 + c.repeats);
        if (c.field) {
            EXPECT_EQ(Sent().Last(c.endpoint)->Field(c.field), "1") << "the value sent, not the opposite";
        }
        // An alert left open by this row would otherwise still be on top during the next one.
        engine::Popups::CloseAll();
    }
}

// Pins the count that comes from two rejections at once. The start asks for each list once; each
// rejection renews the token and schedules both lists, so each list is asked for 1 + 2 = 3 times,
// with 2 renewals.
TEST_F(SettingScreenTest, BothRejectedListsAskForBothListsTwiceTwoSecondsLater)
{
    SignInDemo();
    Server().Script(Speeds).RejectToken();
    Server().Script(Paths).RejectToken();
    Open();
    // Two rounds are needed: this one ends with the rejections and the renewals, and the one after
    // the clock has moved ends with the repeated requests.
    Settle();
    Advance(2s);
    Settle();
    // Each rejected list repeats both: two of each, after the first two.
    EXPECT_EQ(Sent().Count(Speeds), 3u);
    EXPECT_EQ(Sent().Count(Paths), 3u);
    EXPECT_EQ(Sent().Count(Token), 2u);
}

// The sign-out comes from the record's answer alone. No popup is pressed here, while a
// deactivation the user asks for changes the scene after its OK.
TEST_F(SettingScreenTest, TheDeactivationTextSignsOutAtOnce)
{
    SignInDemo();
    Server().Script(UserRecord).Deactivated();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    // The user name's key is gone altogether, while the login flag stays as the text "false". The
    // password is looked up in the credential store, where it is kept apart from the preferences.
    EXPECT_FALSE(Prefs().HasKey(WC::USERNAME));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_EQ(Secret(WC::USERPASSWORD), "");
}

// A switch is written when its request is sent, so the answer may confirm or change it, but a null
// in the answer must not wipe it.
TEST_F(SettingScreenTest, ASwitchIsStoredWhenSentAndANullAnswerKeepsIt)
{
    SignInDemo();
    OpenAndSettle();
    // The starting "0" matters: with it, the "1" found later can come from the send alone.
    ASSERT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "0");
    json answer = DemoRecord();
    // The key is present but null, which differs from the missing keys that the code answer's test
    // uses.
    answer["data"]["results"][0]["usersetting"]["news_event"] = nullptr;
    Server().Script(UpdateSetting).Json(answer);
    Controller().UserUpdateSettingAPICall("news_event", "1", SC::NewsEventUpdateTag, WC::USER_NEWS_EVENT_STATUS);
    EXPECT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "1") << "stored before any answer";
    Settle();
    EXPECT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "1");
    // The form names the user and the one setting that changed; other settings are not sent along
    // with it.
    EXPECT_EQ(Sent().Last(UpdateSetting)->FieldNames(), (std::vector<std::string> {"id", "news_event"}));

    // The back end's own value redraws the switch.
    Controller().UserUpdateSettingAPICall("news_event", "1", SC::NewsEventUpdateTag, WC::USER_NEWS_EVENT_STATUS);
    Settle();
    // Sprites are compared by pointer, so this holds when the button shows the very sprite the
    // screen keeps for "on". Both layouts must be redrawn by the same answer.
    EXPECT_EQ(SpriteOf(std::string(Landscape) + "TabAreaL/notificationPanelL/newsEventSwitchBtnL"), Ui().switchOnSpt);
    EXPECT_EQ(SpriteOf("Canvas/PortraitPanel/TabAreaP/notificationPanelP/newsEventSwitchBtnP"), Ui().switchOnSpt);
}

// After a code update the screen closes the code panel and empties its field. The answer here
// lacks both lock keys, to show that this does not depend on finding them.
TEST_F(SettingScreenTest, ACodeAnswerWithNeitherKeyStillRunsBothRefreshes)
{
    SignInDemo();
    OpenAndSettle();
    // The panel is opened and its field filled by hand, so that the refresh has something visible
    // to undo.
    Ui().parentLockSetPanel->SetActive(true);
    Ui().parentLockPasswordIF->SetText("1111");
    json answer = DemoRecord();
    answer["data"]["results"][0]["usersetting"].erase("parental_lock");
    answer["data"]["results"][0]["usersetting"].erase("parental_lock_on");
    Server().Script(UpdateSetting).Json(answer);
    Controller().UserUpdateSettingAPICall("parental_lock", "1357", SC::ParentalLockUpdateTag, WC::USER_PARENTAL_LOCK_PASS);
    EXPECT_EQ(Secret(WC::USER_PARENTAL_LOCK_PASS), "1357") << "kept in the secure store when sent";
    EXPECT_FALSE(Prefs().HasKey(WC::USER_PARENTAL_LOCK_PASS));
    Settle();
    ASSERT_TRUE(Sent().Last(UpdateSetting));
    // The call names just the code, but the form carries parental_lock_on as well.
    EXPECT_EQ(Sent().Last(UpdateSetting)->FieldNames(), (std::vector<std::string> {"id", "parental_lock", "parental_lock_on"}));
    EXPECT_FALSE(Ui().parentLockSetPanel->ActiveSelf());
    EXPECT_EQ(Ui().parentLockPasswordIF->GetText(), "");
    // An answer without the code leaves the one written at the send in place.
    EXPECT_EQ(Secret(WC::USER_PARENTAL_LOCK_PASS), "1357");
    // The lock is off ("0" stored): the gate check that both ran does not close.
    EXPECT_FALSE(Ui().parentLockPanel->ActiveSelf());
}

// The answer to a speed change sets the minutes from the chosen speed: id 2 gives 20 minutes a day
// and id 3 gives 30.
TEST_F(SettingScreenTest, ASpeedChangeRestartsTheDaysMinutesAndKeepsTheSpeedId)
{
    SignInDemo();
    OpenAndSettle();
    Controller().UpdateUserAPICall("learningspeed_id", "2", SC::LearningSpeedUpdateTag);
    Settle();
    EXPECT_EQ(Sent().Last(UpdateUser)->FieldNames(), (std::vector<std::string> {"id", "learningspeed_id"}));
    // The remaining minutes are set to the new speed's full day, so whatever was left of the day
    // before the change is replaced.
    EXPECT_EQ(Prefs().GetInt(WC::USER_TIME_REMAINING_KEY), 20);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_TIME_PER_DAY), 20);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_SPEED), 2);
    // With 2 sent, the stored id reads 2 whether or not the answer wrote it. Sending 3 tells the
    // two apart: the minutes move to 30 and the id stays at 2.
    Controller().UpdateUserAPICall("learningspeed_id", "3", SC::LearningSpeedUpdateTag);
    Settle();
    EXPECT_EQ(Prefs().GetInt(WC::USER_TIME_REMAINING_KEY), 30);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_SPEED), 2) << "the id comes with the next load of the record";
}

// The form depends on the user type. A site user is named by email, with the password added when
// one was typed; another type is named by user_id and sends neither.
TEST_F(SettingScreenTest, TheResetFormsNameThePasswordForASiteUserAndTheIdForOthers)
{
    SignInDemo();
    OpenAndSettle();
    struct Case {
        const char* type;
        const char* password;
        // The expected names in the order they are sent, since the vectors are compared item by
        // item.
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"site", "", {"type", "email"}},
        {"site", "typed", {"type", "password", "email"}},
        {"google", "", {"type", "user_id"}},
    };
    for (const Case& c : cases) {
        Controller().ResetProgressAPICall(SC::ResetProgressDataTag, c.type, c.password);
        Settle();
        auto sent = Sent().Last("UserPoints/resetprogressdata.json");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->FieldNames(), c.fields) << c.type << " " << c.password;
        EXPECT_EQ(sent->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
        // Closes this row's alert so that it does not stay over the next row.
        engine::Popups::CloseAll();
    }
    // The google row runs last, so the last request is the one that carries user_id.
    EXPECT_EQ(Sent().Last("UserPoints/resetprogressdata.json")->Field("user_id"), "1");
}

// The password change posts to the same endpoint pattern that serves the record, so the method and
// the form are what tell the two apart.
TEST_F(SettingScreenTest, ThePasswordChangeGoesWithoutTheTokenAndKeepsTheNewPassword)
{
    SignInDemo();
    OpenAndSettle();
    Controller().ResetPasswordAPICall(Server().Demo().password, "Kala-tresi-9");
    Settle();
    auto sent = Sent().Last(UserRecord);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    // This request proves the user by the current password in its form, and goes without the
    // bearer token that the progress reset sends.
    EXPECT_FALSE(sent->HasHeader("Authorization"));
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"id", "current_password", "new_password"}));
    // The new password replaces the stored one once the answer has come, with no wait for the
    // popup's OK.
    EXPECT_EQ(Secret(WC::USERPASSWORD), "Kala-tresi-9");
    EXPECT_EQ(Alert(), "Your password has been changed successfully.");
    // The panel is opened and a field filled so that pressing OK has something to close and to
    // empty.
    Ui().resetPasswordPanel->SetActive(true);
    Ui().confirmPasswordIF->SetText("Kala-tresi-9");
    ASSERT_TRUE(PressPopup("OK"));
    EXPECT_FALSE(Ui().resetPasswordPanel->ActiveSelf());
    EXPECT_EQ(Ui().confirmPasswordIF->GetText(), "");

    // Its transport failure has its own alert.
    Server().Script(UserRecord).Status(500);
    // The scripted status makes this request fail whatever the passwords are, so their values do
    // not matter. The alert's ending tells this failure from others with the same message.
    Controller().ResetPasswordAPICall("a", "b");
    Settle();
    EXPECT_EQ(Alert(), std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": settings wwwpostservice");
}

// The clearing happens in two steps: the stores are emptied when the answer arrives, and the
// change to the login scene follows the popup's OK.
TEST_F(SettingScreenTest, AConfirmedDeactivationLeavesNothingStored)
{
    SignInDemo();
    OpenAndSettle();
    // The code entered in this run is held in a static and not in a store, so it is set here to
    // show that it is emptied too.
    WC::PARENTAL_PASS = "2468";
    Controller().DeleteAccountAPICall();
    Settle();
    EXPECT_EQ(Alert(), "Your account deactivated succesfully.");
    EXPECT_FALSE(Prefs().HasKey(WC::USERID)) << "cleared with the answer, before the popup's OK";
    EXPECT_EQ(Secret(WC::USERPASSWORD), "");
    ASSERT_TRUE(PressPopup("OK"));
    RunFrames(2);
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
    EXPECT_EQ(WC::PARENTAL_PASS, "");
}

// Three visits: the first fills the cache, the second must not ask for the image, and the third,
// with the cache folder removed, must ask for it once.
TEST_F(SettingScreenTest, TheLevelBadgeIsDownloadedOnceForBothCopiesAndCachedForTheNextVisit)
{
    SignInDemo();
    OpenAndSettle();
    const std::string badge = "/backend/img/badge-level-2.png";
    // The first visit's requests were cleared by OpenAndSettle, so a count of 0 after this visit
    // means the image came from the cache.
    Open();
    Settle();
    EXPECT_EQ(Sent().Count(badge), 0u);
    Server().Recorder().Clear();
    // A fresh cache: one download serves both images.
    std::filesystem::remove_all(DataFolder() / "Tavunai_1");
    Open();
    Settle();
    EXPECT_EQ(Sent().Count(badge), 1u);
    EXPECT_NE(SpriteOf(std::string(Landscape) + "TabAreaL/profilePanelL/levelBadgeImgL"), nullptr);
    // Both images hold the same texture, which is how one download can serve the two layouts.
    EXPECT_EQ(SpriteOf(std::string(Landscape) + "TabAreaL/profilePanelL/levelBadgeImgL")->texture,
        SpriteOf("Canvas/PortraitPanel/TabAreaP/profilePanelP/levelBadgeImgP")->texture);
}

// Runs both badges through the edges of their tiers. Fire days change tier at 1, 3, 7 and 14,
// social points at 5, 100, 250, 1000 and 5000. So 6 days with 249 points still shows the medium
// fire badge and the 100-point badge, and 7 days with 250 points moves both up.
TEST_F(SettingScreenTest, TheBadgesShowTheTierOfTheStoredValues)
{
    struct Case {
        int fireDays;
        int points;
        // A pointer to the member and not to a sprite, because each row loads the scene again and
        // the sprite must be read from the screen that is there at that time.
        std::shared_ptr<engine::Sprite> SettingUI::*fire; // none: hidden
        std::shared_ptr<engine::Sprite> SettingUI::*social;
    };
    using U = SettingUI;
    const Case cases[] = {
        {0, 4, nullptr, nullptr},
        {-3, 0, nullptr, nullptr},
        {1, 5, &U::lowRevwSpt_no_bg, &U::social_badge_spt_5},
        {2, 99, &U::lowRevwSpt_no_bg, &U::social_badge_spt_5},
        {3, 100, &U::mediumRevwSpt_no_bg, &U::social_badge_spt_100},
        {6, 249, &U::mediumRevwSpt_no_bg, &U::social_badge_spt_100},
        {7, 250, &U::highRevwSpt_no_bg, &U::social_badge_spt_250},
        {13, 999, &U::highRevwSpt_no_bg, &U::social_badge_spt_250},
        {14, 1000, &U::ultraRevwSpt_no_bg, &U::social_badge_spt_1000},
        {100, 4999, &U::ultraRevwSpt_no_bg, &U::social_badge_spt_1000},
        {14, 5000, &U::ultraRevwSpt_no_bg, &U::social_badge_spt_5000},
    };
    SignInDemo();
    const std::string profile = std::string(Landscape) + "TabAreaL/profilePanelL/";
    const std::string portrait = "Canvas/PortraitPanel/TabAreaP/profilePanelP/";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fireDays) + " days, " + std::to_string(c.points) + " points");
        // The values go in through the record's answer, so the row tests the reading and the
        // storing as well as the choice of the sprite.
        ScriptUser([&](json& user) {
            user["badge"]["firebadges"]["fire_days"] = c.fireDays;
            user["badge"]["socialpoint"] = std::to_string(c.points); // numeric text reads too
        });
        Open();
        Settle();
        // A row without a sprite expects the image to be hidden, as for 0 or -3 fire days; the
        // sprite is compared when one is named.
        EXPECT_EQ(Shown(profile + "fireBadgeImgL"), c.fire != nullptr);
        EXPECT_EQ(Shown(portrait + "fireBadgeImgP"), c.fire != nullptr);
        if (c.fire) {
            EXPECT_EQ(SpriteOf(profile + "fireBadgeImgL"), Ui().*c.fire);
            EXPECT_EQ(SpriteOf(portrait + "fireBadgeImgP"), Ui().*c.fire);
        }
        EXPECT_EQ(Shown(profile + "socialBadgeImgL"), c.social != nullptr);
        if (c.social) {
            EXPECT_EQ(SpriteOf(profile + "socialBadgeImgL"), Ui().*c.social);
        }
    }
}

// Calls the static function directly, so no sign-in or scene is needed. The place in the list
// decides which badge is highest, not its name.
TEST_F(SettingScreenTest, TheHighestLevelBadgeIsTheLastEarnedEntry)
{
    // Names the images by position, img1, img2 and so on, so that the result tells which entry was
    // picked.
    auto badges = [](std::vector<json> statuses) {
        json entries = json::array();
        for (std::size_t i = 0; i < statuses.size(); ++i)
            entries.push_back({{"name", "Level"}, {"image", "img" + std::to_string(i + 1)}, {"status", statuses[i]}});
        return entries;
    };
    struct Case {
        const char* what;
        json levelbadge;
        const char* image;
    };
    // In the first row entries 2 and 4 are earned and the later one wins, giving img4. Text counts
    // when it reads "true" after trimming, in any case; "yes" and the number 1 do not count. A
    // list with nothing earned, or a value that is no list, gives an empty text.
    const Case cases[] = {
        {"F, T, F, T, F", badges({false, true, false, true, false}), "img4"},
        {"T, F, F", badges({true, false, false}), "img1"},
        {"texts in any case, with blanks", badges({" TRUE ", "true", "False"}), "img2"},
        {"a status neither true nor false", badges({true, "yes", 1}), "img1"},
        {"none earned", badges({false, "False"}), ""},
        {"an empty array", json::array(), ""},
        {"null", nullptr, ""},
        {"an object", json::object(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingController::Get_highestLevelBadgeUrl(c.levelbadge), c.image) << c.what;
}

// Separates three outcomes: a number that cannot be read leaves its old value, a level badge of
// the wrong type stores an empty address, and a null usersetting leaves the badge values alone.
TEST_F(SettingScreenTest, OddBadgeValuesKeepTheirKeysAndANullSettingsObjectKeepsAllThree)
{
    SignInDemo();
    OpenAndSettle();
    // 12.5 is not a whole number, and 4294967296 is 2^32, one more than 32 bits can hold: cut down
    // to 32 bits it would turn into 0. Neither may replace the 120 and the 4 from the first visit.
    ScriptUser([](json& user) {
        user["badge"]["socialpoint"] = "12.5";
        user["badge"]["firebadges"]["fire_days"] = 4294967296LL;
        user["badge"]["levelbadge"] = "not a list";
    });
    Open();
    Settle();
    EXPECT_EQ(Prefs().GetInt(WC::USER_SOCIAL_POINT), 120);
    EXPECT_EQ(Prefs().GetInt(WC::USER_FIRE_DAY), 4);
    // The level badge is not kept like the two numbers: a value that is no list counts as no badge
    // earned, and the address is emptied.
    EXPECT_EQ(Prefs().GetString(WC::USER_LEVEL_BADGE_IMG_URL), "");

    // The 7000 is a good value on purpose. That 120 is still stored afterwards shows that the
    // badge values are skipped when usersetting is null, while the name from the same answer is
    // stored.
    ScriptUser([](json& user) {
        user["usersetting"] = nullptr;
        user["badge"]["socialpoint"] = 7000;
        user["name"] = "Mira T.";
    });
    Open();
    Settle();
    EXPECT_EQ(Prefs().GetString(WC::USERNAME), "Mira T.") << "the record was stored";
    EXPECT_EQ(Prefs().GetInt(WC::USER_SOCIAL_POINT), 120);
}

// Here the answer is refused as a whole. A badge key that is missing stops everything, while one
// that is present with an odd value costs just its own key.
TEST_F(SettingScreenTest, AnAnswerThatCannotBeReadStoresNothingAndBuildsNothing)
{
    struct Case {
        const char* what;
        // A function and not a ready answer, because the script must be set right before its own
        // visit.
        std::function<void()> script;
    };
    SignInDemo();
    const Case cases[] = {
        {"not JSON", [&] { Server().Script(UserRecord).NotJson(); }},
        {"no badge key", [&] { ScriptUser([](json& user) { user["badge"].erase("socialpoint"); }); }},
        {"a user object without its id", [&] { ScriptUser([](json& user) { user.erase("id"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)Prefs().SetString(WC::USERNAME, "Before");
        (void)Prefs().SetInt(WC::USER_SOCIAL_POINT, 9);
        // Runs after the marker values "Before" and 9 are written. The demo record holds neither,
        // so any write from the answer would show.
        c.script();
        Open();
        Settle();
        EXPECT_EQ(Prefs().GetString(WC::USERNAME), "Before");
        EXPECT_EQ(Prefs().GetInt(WC::USER_SOCIAL_POINT), 9);
        EXPECT_EQ(Label(std::string(Landscape) + "TabAreaL/profilePanelL/userNameTextL").text.Get(), "") << "the screen is not built";
        // The lists are asked for after the record has been read, so no speed request means that
        // the start stopped there.
        EXPECT_EQ(Sent().Count(Speeds), 0u);
        Server().Recorder().Clear();
    }
}

// An empty text is treated differently at two moments: when the record is loaded the greeting
// takes its place, but the answer to an update shows the empty text as it is.
TEST_F(SettingScreenTest, TheAboutMeGreetingStandsInForAnEmptyTextButNotForAnEmptyAnswer)
{
    SignInDemo();
    ScriptUser([](json& user) {
        user["name"] = "learner1";
        user["usersetting"]["profile_desc"] = "";
        user["usersetting"]["location"] = "";
    });
    OpenAndSettle();
    const std::string profile = std::string(Landscape) + "TabAreaL/profilePanelL/";
    EXPECT_EQ(Label(profile + "aboutMeTextL").text.Get(), "Hi, I am learner1. I am interested to learn veyari language");
    EXPECT_EQ(Label("Canvas/PortraitPanel/TabAreaP/profilePanelP/aboutMeTextP").text.Get(), Label(profile + "aboutMeTextL").text.Get());
    EXPECT_EQ(Label(profile + "LocationTextL").text.Get(), "Add location");

    // Sends an empty text over the greeting; the label must end up empty and not return to the
    // greeting.
    Controller().UserUpdateSettingAPICall("profile_desc", "", SC::AboutMeUpdateTag, WC::USER_ABOUT_ME_TEXT);
    Settle();
    EXPECT_EQ(Label(profile + "aboutMeTextL").text.Get(), "");
    EXPECT_EQ(Label("Canvas/PortraitPanel/TabAreaP/profilePanelP/aboutMeTextP").text.Get(), "");
    // The label is shown and its input field hidden, so the profile is back from editing.
    EXPECT_TRUE(Shown(profile + "aboutMeTextL"));
    EXPECT_FALSE(Ui().aboutMeIFL->Owner().ActiveSelf());
}

// One choice has to reach both layouts, because the screen may be turned at any time and must then
// show the same tab.
TEST_F(SettingScreenTest, ATabMarksItsButtonsShowsItsPanelsAndPutsTheMenuAside)
{
    SignInDemo();
    OpenAndSettle();
    ASSERT_TRUE(Tap(std::string(Landscape) + "TabColumnL/privacyBtnL"));
    // Gives the menu's slide time to finish; its position is compared exactly further down.
    Advance(0.5s);
    EXPECT_TRUE(Shown(std::string(Landscape) + "TabAreaL/privacyPanelL"));
    EXPECT_FALSE(Shown(std::string(Landscape) + "TabAreaL/profilePanelL"));
    // ActiveSelf reads the object's own flag, so the portrait panels can be checked while their
    // whole layout is hidden.
    EXPECT_TRUE(Ui().privacyPanelP->ActiveSelf());
    EXPECT_FALSE(Ui().profilePanelP->ActiveSelf());
    EXPECT_EQ(Ui().privacyBtnL->GetComponent<engine::Image>()->color.Get(), Ui().selectBtnColor);
    EXPECT_EQ(Ui().privacyBtnP->GetComponent<engine::Image>()->color.Get(), Ui().selectBtnColor);
    EXPECT_EQ(Ui().profileBtnP->GetComponent<engine::Image>()->color.Get(), Ui().deselectBtnColor);
    // The chosen tab is marked twice, by the button's colour and by its text, which turns white
    // while the others are black.
    EXPECT_EQ(Ui().privacyBtnL->Owner().FindChild("Text")->GetComponent<engine::Text>()->color.Get(), engine::Color::White());
    EXPECT_EQ(Ui().profileBtnL->Owner().FindChild("Text")->GetComponent<engine::Text>()->color.Get(), engine::Color::Black());
    EXPECT_EQ(Ui().settingTitleTextForP->text.Get(), "Privacy");
    // Chosen in landscape: the portrait menu is aside all the same.
    EXPECT_EQ(Ui().swipePanelForPortrait->Rect().LocalPosition(), SettingUI::SideMenuAside);
    EXPECT_TRUE(Ui().swipeBtn->ActiveSelf());

    // In portrait, the menu comes back with its button and goes with a swipe.
    SetScreen(720, 1280);
    // Lets the turn to portrait take effect before a portrait button is tapped.
    Advance(1s);
    ASSERT_TRUE(Tap("Canvas/PortraitPanel/TopBarP/swipeBtn"));
    Advance(0.5s);
    EXPECT_EQ(Ui().swipePanelForPortrait->Rect().LocalPosition(), SettingUI::SideMenuInView);
    EXPECT_FALSE(Ui().swipeBtn->ActiveSelf());
    // A leftward swipe of 500 pixels at mid-height on a screen 720 wide.
    Drag({600, 640}, {100, 640});
    Advance(0.5s);
    EXPECT_EQ(Ui().swipePanelForPortrait->Rect().LocalPosition(), SettingUI::SideMenuAside);
    EXPECT_TRUE(Ui().swipeBtn->ActiveSelf());
}

// Covers a slow frame: a move that starts in a frame longer than itself is finished at once, with
// no further frame needed.
TEST_F(SettingScreenTest, AMoveWhoseFirstFrameOutlastsItLandsAtOnceAndEndsAtTheNextFrame)
{
    SignInDemo();
    OpenAndSettle();
    engine::SceneObject& menu = *Ui().swipePanelForPortrait;
    // The clock is moved by half a second and one frame is run, so the frame in which the move
    // starts counts as 0.5 seconds long.
    Clock().Advance(engine::Seconds(0.5));
    Engine().Frame();
    Ui().SwipeLeftBtnClick();
    EXPECT_EQ(menu.Rect().LocalPosition(), SettingUI::SideMenuAside);
    // Puts the menu back by hand. A move that was still running would write its own position in
    // the next frame; the menu staying at 0, 0 shows that none is.
    menu.Rect().SetLocalPosition({0, 0});
    RunFrames(1);
    EXPECT_EQ(menu.Rect().LocalPosition(), (engine::Vec2 {0, 0})) << "the move has ended";
}

// The gate by the stored status and code and the code entered in this run.
TEST_F(SettingScreenTest, TheGateCoversTheScreenWhenTheLockIsOnWithACodeNotYetEntered)
{
    // The gate needs all three: the status "1", a code that is not empty, and an entered code that
    // differs from it. Status "1" with code "2468" and nothing entered closes the gate; entering
    // "2468", having no code, or status "0" leaves it open.
    struct Case {
        const char* status;
        const char* code;
        const char* entered;
        bool gate;
    };
    const Case cases[] = {
        {"1", "2468", "", true},
        {"1", "2468", "2468", false},
        {"1", "", "", false},
        {"0", "2468", "", false},
    };
    SignInDemo();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.code + " " + c.entered);
        // The lock is set in the answer and in the stores alike. The gate is checked at the start
        // from the stored values, and the record then brings its own, so the two must agree for
        // the row to hold.
        ScriptUser([&](json& user) {
            user["usersetting"]["parental_lock_on"] = c.status;
            user["usersetting"]["parental_lock"] = c.code;
        });
        (void)Prefs().SetString(WC::USER_PARENTAL_LOCK_STATUS, c.status);
        (void)engine::CredentialStore::Shared().Write(WC::USER_PARENTAL_LOCK_PASS, c.code);
        WC::PARENTAL_PASS = c.entered;
        Open();
        Settle();
        EXPECT_EQ(Shown(Gate), c.gate);
    }
    // With no network the gate still comes: it is checked before anything else.
    SetNetworkDown(true);
    (void)Prefs().SetString(WC::USER_PARENTAL_LOCK_STATUS, "1");
    (void)engine::CredentialStore::Shared().Write(WC::USER_PARENTAL_LOCK_PASS, "2468");
    // The gate needs an unentered code here too, so the value kept for the run is emptied before
    // the screen opens.
    WC::PARENTAL_PASS.clear();
    Open();
    RunFrames(3);
    EXPECT_TRUE(Shown(Gate));
    EXPECT_EQ(Label(std::string(Landscape) + "TabAreaL/profilePanelL/userNameTextL").text.Get(), "") << "nothing filled";
}

// Starts each of its tests with the lock on, the code 2468 and the gate over the screen.
class LockedSettingTest : public SettingScreenTest {
protected:
    // The answer is scripted before the screen opens, as the first record request must already
    // bring the lock. If an assertion fails in here, gtest does not run the test's body.
    void SetUp() override
    {
        SignInDemo();
        ScriptUser([](json& user) {
            user["usersetting"]["parental_lock_on"] = "1";
            user["usersetting"]["parental_lock"] = "2468";
        });
        OpenAndSettle();
        ASSERT_TRUE(Shown(Gate));
    }
    // Goes through the field and the button as a user would. A failed assertion ends this helper
    // but not the test that called it.
    void Submit(const char* code)
    {
        ASSERT_TRUE(Type(std::string(Gate) + "/Panel/parentLockPasswordIF", code));
        ASSERT_TRUE(Tap(std::string(Gate) + "/Panel/SubmitBtn"));
    }
};

// A right code is kept for the run, and the next visit compares it with the stored one and does
// not ask again.
TEST_F(LockedSettingTest, TheRightCodeOpensTheScreenForTheRestOfTheRun)
{
    Submit("2468");
    EXPECT_FALSE(Shown(Gate));
    EXPECT_EQ(WC::PARENTAL_PASS, "2468");
    // The lock is scripted again for the second visit, so the gate stays away because of the code
    // entered and not because the lock is off.
    ScriptUser([](json& user) {
        user["usersetting"]["parental_lock_on"] = "1";
        user["usersetting"]["parental_lock"] = "2468";
    });
    Open();
    Settle();
    EXPECT_FALSE(Shown(Gate)) << "a second visit";
}

// An empty field and a wrong code have alerts of their own, and neither counts as an entry.
TEST_F(LockedSettingTest, AWrongOrEmptyCodeKeepsTheGate)
{
    ASSERT_TRUE(Tap(std::string(Gate) + "/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_ENTER_PARENTAL_PASSWORD);
    // The first alert is closed so that the next one read is the answer to the wrong code.
    ASSERT_TRUE(PressPopup("OK"));
    Submit("2469");
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_ENTER_VALID_PARENTAL_PASSWORD);
    EXPECT_TRUE(Shown(Gate));
    // The wrong code must not be kept: PARENTAL_PASS is what later visits compare with the stored
    // code.
    EXPECT_EQ(WC::PARENTAL_PASS, "");
}

// Typing alone opens nothing; the code counts when it is submitted, so Cancel empties the field
// and leaves for the dashboard with no code kept.
TEST_F(LockedSettingTest, CancelGoesHomeEvenWithTheRightCodeTyped)
{
    ASSERT_TRUE(Type(std::string(Gate) + "/Panel/parentLockPasswordIF", "2468"));
    ASSERT_TRUE(Tap(std::string(Gate) + "/Panel/CancelBtn"));
    EXPECT_EQ(Ui().parentLockPasswordIF->GetText(), "");
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    EXPECT_EQ(WC::PARENTAL_PASS, "");
}

// The gate has to take the taps itself, since the tabs below it are still active objects.
TEST_F(LockedSettingTest, TapsUnderTheGateReachNothing)
{
    const std::string tab = std::string(Landscape) + "TabColumnL/accountBtnL";
    EXPECT_FALSE(engine::EventSystem::IsReachable(*Find(tab)));
    // The tap reports success although the button is covered, so its result says nothing of what
    // was hit; the panels show that the tab did not change.
    ASSERT_TRUE(Tap(tab));
    EXPECT_TRUE(Shown(std::string(Landscape) + "TabAreaL/profilePanelL"));
    EXPECT_FALSE(Shown(std::string(Landscape) + "TabAreaL/accountPanelL"));
}

// Two ways out in one test: the first leads to the about scene, so the settings screen is opened
// again for the second.
TEST_F(SettingScreenTest, BackAndThePrivacyPolicyLeaveTheScreen)
{
    SignInDemo();
    OpenAndSettle();
    ASSERT_TRUE(Tap(std::string(Landscape) + "TabColumnL/privacyBtnL"));
    Advance(0.5s);
    ASSERT_TRUE(Tap(std::string(Landscape) + "TabAreaL/privacyPanelL/PrivacyPolicyBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::ABOUT_SCENE; }));
    // The about scene is told through this preference which of its entries to show, so it must be
    // set when the scene changes.
    EXPECT_EQ(Prefs().GetString(WC::SELECTED_ABOUT_MENU), "privacy");
    OpenAndSettle();
    ASSERT_TRUE(Tap(std::string(Landscape) + "TopBarL/BackBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
}

} // namespace
