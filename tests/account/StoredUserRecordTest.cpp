/*
 * Checks how StoredUserRecord::Store copies a login answer into the preference store, the secure
 * store and the static picture list. Tests build a complete answer with User() and Answer(), alter
 * it where needed, store it and read those places back. The picture list outlives a single test,
 * so the fixture empties it before and after. An accepted answer replaces only what it carries,
 * while a refused one must leave no trace.
 */
#include <gtest/gtest.h>

#include "account/StoredUserRecord.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "tests/support/Harness.h"

namespace {

using Json = engine::Json::Value;
using WC = WendroConstants;

class StoredUserRecordTest : public ::testing::Test, public testing_support::Harness {
protected:
    StoredUserRecordTest() { WendroCommon::userImgList.clear(); }
    ~StoredUserRecordTest() override { WendroCommon::userImgList.clear(); }

    static Json Answer(Json user)
    {
        return Json {{"message", "Login successfully."}, {"data", {{"status", true}, {"message", ""}, {"results", Json::array({user})}}}};
    }
    // The values mix types: id is a number, push_notification a boolean, fb_status text, and fb_id
    // and location are null. One record therefore covers both the conversion to text and the
    // skipping of nulls.
    static Json User()
    {
        return Json {{"id", 42}, {"email", "ana@mail.example"}, {"name", "Ana"}, {"google_id", "g-1"}, {"fb_id", nullptr}, {"learningpath_id", 1},
            {"learningpath", {{"FullImageUrl", "https://cdn.example/path.png"}}}, {"learningspeed_id", 3}, {"learningspeed", {{"minutes", 20}}},
            {"fb_status", "0"}, {"google_status", "1"}, {"role", {{"role", "MODERATOR"}}},
            {"usersetting",
                {{"profile_desc", "Hi"}, {"location", nullptr}, {"push_notification", true}, {"email_notification", "1"}, {"parental_lock", "0420"},
                    {"FormatedMotivationTime", "07:30 PM"}, {"FullProfileImageUrl", "https://cdn.example/me.png"}}},
            {"userimages", Json::array({{{"id", 11}, {"image", "a.png"}, {"FullImageUrl", "https://cdn.example/a.png"}}})}};
    }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
};

TEST_F(StoredUserRecordTest, StoresTheUserObjectKeyByKeyInTextForm)
{
    ASSERT_TRUE(StoredUserRecord::Store(Answer(User())));
    auto& p = Prefs();
    EXPECT_EQ(p.GetString(WC::USERID), "42");
    EXPECT_EQ(p.GetString(WC::USEREMAIL), "ana@mail.example");
    EXPECT_EQ(p.GetString(WC::USERNAME), "Ana");
    EXPECT_EQ(p.GetString(WC::GOOGLEID), "g-1");
    // fb_id is null in the record, so the key stays absent instead of holding an empty text.
    EXPECT_FALSE(p.HasKey(WC::FACEBOOKID));
    EXPECT_EQ(p.GetInt(WC::USER_LEARNING_PATH), 1);
    EXPECT_EQ(p.GetString(WC::USER_LEARNING_PATH_IMG_URL), "https://cdn.example/path.png");
    EXPECT_EQ(p.GetInt(WC::USER_LEARNING_SPEED), 3);
    // The record does carry learningspeed minutes of 20, yet Store writes nothing under this key.
    EXPECT_FALSE(p.HasKey(WC::USER_LEARNING_TIME_PER_DAY));
    EXPECT_EQ(p.GetString(WC::USER_ROLE), "moderator");
    // A JSON true is stored as "True" with a capital T, while the text "1" of email_notification
    // passes through unchanged.
    EXPECT_EQ(p.GetString(WC::USER_PUSH_NOTI_STATUS), "True");
    EXPECT_EQ(p.GetString(WC::USER_EMAIL_NOTI_STATUS), "1");
    EXPECT_EQ(p.GetString(WC::USER_MOTIVATION_TIME), "07:30 PM");
    EXPECT_FALSE(p.HasKey(WC::USER_LOCATION_TEXT));
    // The parental-lock code lives in the secure store only.
    EXPECT_FALSE(p.HasKey(WC::USER_PARENTAL_LOCK_PASS));
    // The code has to stay text all the way: as a number, "0420" would lose its leading zero.
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USER_PARENTAL_LOCK_PASS).Value(), "0420");
    ASSERT_EQ(WendroCommon::userImgList.size(), 1u);
    EXPECT_EQ(WendroCommon::userImgList[0].id, "11");
    EXPECT_EQ(WendroCommon::userImgList[0].imageName, "a.png");
    EXPECT_EQ(WendroCommon::userImgList[0].imageUrl, "https://cdn.example/a.png");
}

TEST_F(StoredUserRecordTest, AbsentOrNullValuesKeepWhatWasStored)
{
    ASSERT_TRUE(StoredUserRecord::Store(Answer(User())));
    Json later = User();
    later["google_id"] = nullptr;
    later.erase("usersetting");
    // An object where a list belongs does not get the record refused; it counts as no list, so the
    // picture from the first Store stays.
    later["userimages"] = Json::object();
    ASSERT_TRUE(StoredUserRecord::Store(Answer(later)));
    EXPECT_EQ(Prefs().GetString(WC::GOOGLEID), "g-1");
    EXPECT_EQ(Prefs().GetString(WC::USER_ABOUT_ME_TEXT), "Hi");
    EXPECT_EQ(WendroCommon::userImgList.size(), 1u);
    // An empty list is a real value, unlike a missing one, and clears the pictures.
    later["userimages"] = Json::array();
    ASSERT_TRUE(StoredUserRecord::Store(Answer(later)));
    EXPECT_TRUE(WendroCommon::userImgList.empty());
}

TEST_F(StoredUserRecordTest, AnObjectThatFailsTheCheckIsDroppedWhole)
{
    auto without = [](const char* key) {
        Json u = User();
        u.erase(key);
        return u;
    };
    auto with = [](const char* key, Json value) {
        Json u = User();
        u[key] = std::move(value);
        return u;
    };
    // Each entry spoils one key of an otherwise good record, so a refusal can only come from that
    // key.
    const Json rejected[] = {
        with("id", "42"),
        without("email"),
        with("name", nullptr),
        with("learningpath", Json::object()),
        with("role", {{"id", 2}}),
        with("userimages", Json::array({{{"id", 1}, {"image", "x.png"}}})),
    };
    for (const Json& user : rejected) {
        EXPECT_FALSE(StoredUserRecord::Store(Answer(user))) << user.dump();
        // In five of the six cases the id itself is good, so a Store that wrote while still
        // checking could leave "42" here.
        EXPECT_FALSE(Prefs().HasKey(WC::USERID)) << user.dump();
        EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USER_PARENTAL_LOCK_PASS).Value());
    }
    Json noResults = Answer(User());
    noResults["data"].erase("results");
    EXPECT_FALSE(StoredUserRecord::Store(noResults));
    noResults["data"]["results"] = Json::array();
    EXPECT_FALSE(StoredUserRecord::Store(noResults));
    EXPECT_TRUE(WendroCommon::userImgList.empty());
}

} // namespace
