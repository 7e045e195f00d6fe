/*
 * Runs the user's media cache against a test server and files in a data folder, then checks the
 * masking of secrets in logged JSON. A fetch needs a component as its owner and delivers its
 * result through a callback, so the cache tests start a request and let RunUntil drive the app
 * until the callback has set a flag or an optional. The folder that holds the cached files is
 * named after the user id in the preference store, which the fixture therefore sets before a test
 * body runs. The logging tests use neither server nor files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/SharedTextures.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/DebugLog.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

namespace {

// Has no behaviour of its own: the cache only needs a component whose object can be active or
// inactive.
struct Owner : engine::Component {};

class MediaCacheTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    MediaCacheTest()
    {
        // Adding the scene only registers this callback; owner stays null until LoadSceneNow has
        // run it.
        Engine().Scenes().AddScene("Screen", [this](engine::Scene& scene) { owner = &scene.CreateRoot("Screen").AddComponent<Owner>(); });
        Engine().Scenes().LoadSceneNow("Screen");
        (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERID, "42");
    }
    std::string Media(const std::string& path) { return Server().Root() + "backend/" + path; }
    // The body of a plain GET of `url`.
    std::string Download(const std::string& url)
    {
        engine::WebRequest request = engine::WebRequest::Get(url);
        request.Send();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(RunUntil([&] { return request.IsDone(); })) << url;
        return std::string(request.Text());
    }
    Owner* owner = nullptr;
};

TEST_F(MediaCacheTest, TheUserFolderIsNamedByTheStoredIdAndNeverByAnythingElse)
{
    EXPECT_EQ(WendroCommon::GetUserFolderPath(), (DataFolder() / "Tavunai_42").string());
    EXPECT_TRUE(engine::Files::IsDirectory(DataFolder() / "Tavunai_42"));
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERID, "../../etc");
    // An id with path characters is dropped as a whole, which leaves the bare prefix rather than a
    // path that climbs out of the data folder.
    EXPECT_EQ(WendroCommon::GetUserFolderPath(), (DataFolder() / "Tavunai_").string());
    EXPECT_EQ(WendroCommon::FolderCreate("LoginLogo"), (DataFolder() / "LoginLogo").string());
}

TEST_F(MediaCacheTest, ADownloadedPngIsCachedAsItCameAndSharedWithEveryoneWhoShowsTheFile)
{
    // The query is not part of the cache name: this address is stored as login-logo.png.
    std::string url = Media("img/login-logo.png?v=2");
    std::shared_ptr<engine::Sprite> shown;
    bool done = false;
    UserMediaCache::FetchImage(owner, url, [&](std::shared_ptr<engine::Sprite> s) {
        shown = std::move(s);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->texture->Filter(), engine::FilterMode::Point);
    EXPECT_EQ(shown->pivot, (engine::Vec2 {0.5f, 0.5f}));
    auto path = UserMediaCache::PathFor(url);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, WendroCommon::GetUserFolderPath() + "/login-logo.png");
    auto cached = engine::Files::ReadText(*path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached.Value(), Download(url)) << "a PNG is written as it was downloaded";

    // While it is shown, a load of the file shares its texture; the other filter is another texture.
    auto again = UserMediaCache::LoadSprite(*path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture, shown->texture);
    EXPECT_EQ(again->width, shown->width);
    auto smooth = UserMediaCache::LoadSprite(*path, engine::FilterMode::Bilinear);
    ASSERT_TRUE(smooth);
    EXPECT_NE(smooth->texture, shown->texture);
    EXPECT_EQ(smooth->texture->Filter(), engine::FilterMode::Bilinear);
    // Textures are shared by file and filter together. This load finds the bilinear one because
    // smooth still holds it.
    EXPECT_EQ(UserMediaCache::LoadSprite(*path, engine::FilterMode::Bilinear)->texture, smooth->texture);
}

// How every screen shows a cached file: decoded on the picture worker, never
// within the frame that asks for it unless something shows the file already,
// and only while its owner runs tasks.
TEST_F(MediaCacheTest, ACachedPictureIsDecodedOnThePictureWorkerAndNeverWhenItIsMissingOrBroken)
{
    const std::string png = Download(Media("img/ro-red.png"));
    const std::string path = WendroCommon::GetUserFolderPath() + "/ro-red.png";
    ASSERT_TRUE(engine::Files::AtomicWrite(path, std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size())));
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    auto keep = [&](std::shared_ptr<engine::Sprite> sprite) { shown.push_back(std::move(sprite)); };

    UserMediaCache::LoadCachedImage(*owner, path, engine::FilterMode::Bilinear, keep);
    EXPECT_TRUE(shown.empty()) << "decoded within the frame that asked";
    ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown[0]->width, 128);
    EXPECT_EQ(shown[0]->texture->Filter(), engine::FilterMode::Bilinear);
    // Shown already: the same texture at once.
    UserMediaCache::LoadCachedImage(*owner, path, engine::FilterMode::Bilinear, keep);
    // No frame has run since the call, so the callback was made within it. The sprite kept in
    // shown[0] is what keeps the texture available.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->texture, shown[0]->texture);

    engine::ScopedLogCapture log;
    UserMediaCache::LoadCachedImage(*owner, WendroCommon::GetUserFolderPath() + "/missing.png", engine::FilterMode::Point, keep);
    engine::SceneObject& hidden = Find("Screen")->CreateChild("Hidden");
    // Asks for Point while only a Bilinear texture is shown, so it cannot be answered at once and
    // has to go through the worker. That leaves time to deactivate the owner before the result
    // arrives.
    UserMediaCache::LoadCachedImage(hidden.AddComponent<Owner>(), path, engine::FilterMode::Point, keep);
    hidden.SetActive(false); // its tasks stop
    // Last on the worker, which takes its jobs in turn: once it is done, so are the others.
    const std::string broken = WendroCommon::GetUserFolderPath() + "/broken.png";
    ASSERT_TRUE(engine::Files::AtomicWrite(broken, std::span(reinterpret_cast<const std::uint8_t*>("<html>"), 6)));
    UserMediaCache::LoadCachedImage(*owner, broken, engine::FilterMode::Point, keep);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Cached picture does not decode"); })) << log.Text();
    // Gives a late callback from the earlier requests the chance to arrive before the count is
    // checked.
    RunFrames(2);
    EXPECT_EQ(shown.size(), 2u) << "a broken or missing file, or a stopped owner, showed a picture";
    EXPECT_FALSE(log.Contains("missing.png")) << "a missing file is not a fault: " << log.Text();
}

// A screen that draws a download smoothly gets the downloaded pixels with its
// filter, shared under the cache file, rather than the file decoded again.
TEST_F(MediaCacheTest, ADownloadShownWithAnotherFilterIsTheDownloadedTexture)
{
    engine::WebRequest request = UserMediaCache::ImageRequest(Media("img/ro-red.png"));
    request.Send();
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    auto shown = UserMediaCache::ShownImage(request, engine::FilterMode::Bilinear);
    ASSERT_TRUE(shown);
    // Comparing the pointers proves that no second texture was made; the downloaded one carries
    // the requested filter itself.
    EXPECT_EQ(shown->texture, request.Download<engine::TextureDownload>()->Texture());
    EXPECT_EQ(shown->texture->Filter(), engine::FilterMode::Bilinear);
    EXPECT_EQ(engine::SharedTextures::Find(*UserMediaCache::PathFor(Media("img/ro-red.png")), engine::FilterMode::Bilinear), shown->texture);
}

TEST_F(MediaCacheTest, APictureWithoutACacheFileIsShownAndNothingIsWritten)
{
    // The address ends in a slash, so it yields no file name to cache under, although the server
    // answers it with a valid picture.
    Server().Script("/backend/img/").Body(Download(Media("img/ro-red.png")), "image/png");
    std::shared_ptr<engine::Sprite> shown;
    bool done = false;
    UserMediaCache::FetchImage(owner, Media("img/"), [&](std::shared_ptr<engine::Sprite> s) {
        shown = std::move(s);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 128);
    EXPECT_TRUE(std::filesystem::is_empty(WendroCommon::GetUserFolderPath()));
}

TEST_F(MediaCacheTest, ASoundIsCachedAsDownloadedOrHandedBackWhenItCannotBe)
{
    const std::string wav = Download(Media("audio/hello.wav"));
    ASSERT_FALSE(wav.empty());
    // The optional tells whether the callback has come. If it never does, an empty result is
    // returned, so the checks that follow fail instead of reading an empty optional.
    auto fetch = [&](const std::string& url) {
        std::optional<UserMediaCache::FetchedSound> fetched;
        UserMediaCache::FetchSound(owner, url, [&](UserMediaCache::FetchedSound sound) { fetched = std::move(sound); });
        EXPECT_TRUE(RunUntil([&] { return fetched.has_value(); })) << url;
        return fetched.value_or(UserMediaCache::FetchedSound {});
    };

    auto cached = fetch(Media("audio/hello.wav"));
    EXPECT_TRUE(cached.succeeded);
    ASSERT_TRUE(cached.Stored());
    EXPECT_EQ(cached.path, *UserMediaCache::PathFor(Media("audio/hello.wav")));
    EXPECT_EQ(engine::Files::ReadText(cached.path).Value(), wav);
    // The sound comes back either as a path or as bytes: a stored one leaves bytes empty, and one
    // that is not stored carries the whole download there.
    EXPECT_TRUE(cached.bytes.empty());

    // A name that cannot be cached: the sound is handed back, so it plays without being asked for again.
    Server().Script("/backend/audio/").Body(wav, "audio/wav");
    auto uncached = fetch(Media("audio/"));
    EXPECT_TRUE(uncached.succeeded);
    EXPECT_FALSE(uncached.Stored());
    EXPECT_EQ(std::string(uncached.bytes.begin(), uncached.bytes.end()), wav);
}

TEST_F(MediaCacheTest, AFailedSoundDownloadLeavesNoFileSoTheNextUseTriesAgain)
{
    std::string url = Media("audio/missing.wav");
    std::optional<UserMediaCache::FetchedSound> fetched;
    UserMediaCache::FetchSound(owner, url, [&](UserMediaCache::FetchedSound sound) { fetched = std::move(sound); });
    ASSERT_TRUE(RunUntil([&] { return fetched.has_value(); }));
    EXPECT_FALSE(fetched->succeeded);
    EXPECT_FALSE(fetched->Stored());
    EXPECT_FALSE(UserMediaCache::IsCached(url));
    // The name itself could be cached, so PathFor still gives a path; only the file must be
    // absent, or the failure would pass for a cached sound.
    EXPECT_FALSE(engine::Files::IsRegularFile(*UserMediaCache::PathFor(url)));
}

TEST_F(MediaCacheTest, AnAddressWithoutAPlainFileNameIsUsedWithoutCaching)
{
    EXPECT_FALSE(UserMediaCache::PathFor(""));
    EXPECT_FALSE(UserMediaCache::PathFor(Media("img/")));
    EXPECT_FALSE(UserMediaCache::PathFor(Media("img/..")));
}

TEST_F(MediaCacheTest, SaveBookImageAssetWritesIntoAnExistingSubFolderOnly)
{
    const std::vector<std::uint8_t> bytes {1, 2, 3};
    // The sub folder does not exist yet, and saving does not create it: the caller has to do so
    // first.
    EXPECT_THROW(WendroCommon::SaveBookImageAsset(bytes, "a.png", "GalleryImage"), std::runtime_error);
    ASSERT_TRUE(engine::Files::CreateFolders(WendroCommon::GetUserFolderPath() + "/GalleryImage"));
    WendroCommon::SaveBookImageAsset(bytes, "a.png", "GalleryImage");
    EXPECT_EQ(engine::Files::ReadBytes(WendroCommon::GetUserFolderPath() + "/GalleryImage/a.png").Value(), bytes);
    EXPECT_THROW(WendroCommon::SaveBookImageAsset(bytes, "../a.png", "GalleryImage"), std::runtime_error);
    // The folder must stay inside the user's folder too.
    ASSERT_TRUE(engine::Files::CreateFolders(DataFolder() / "Elsewhere"));
    // Elsewhere really exists, so its refusal cannot be put down to a missing folder.
    // "GalleryImage/.." leads back to the user's folder itself and the empty name gives no sub
    // folder; both are refused like the paths that lead outside.
    for (const char* folder : {"../Elsewhere", "/tmp", "GalleryImage/..", ""})
        EXPECT_THROW(WendroCommon::SaveBookImageAsset(bytes, "a.png", folder), std::runtime_error) << folder;
    EXPECT_FALSE(engine::Files::IsRegularFile(DataFolder() / "Elsewhere" / "a.png"));
}

TEST_F(MediaCacheTest, FolderCreateMakesFoldersInsideTheDataFolderOnly)
{
    EXPECT_EQ(WendroCommon::FolderCreate("Tavunai_42/GalleryImage"), (DataFolder() / "Tavunai_42" / "GalleryImage").string());
    // Covers climbing out through "..", an absolute path, a doubled slash and the empty name. Each
    // must throw rather than be tidied into a usable path.
    for (std::string name : {std::string("Tavunai_") + "/../../x", std::string("/tmp/tavunai-outside"), std::string(".."), std::string("a//b"), std::string()})
        EXPECT_THROW(WendroCommon::FolderCreate(name), std::invalid_argument) << name;
    EXPECT_FALSE(engine::Files::IsDirectory(DataFolder().parent_path().parent_path() / "x"));
    EXPECT_FALSE(engine::Files::IsDirectory("/tmp/tavunai-outside"));
    // The data folder itself is the user's only.
    EXPECT_EQ(std::filesystem::status(DataFolder()).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(DebugLogTest, SecretsAreMaskedInLoggedAnswers)
{
    std::string logged = DebugLog::Redacted(
        R"({"success":true,"data":{"token":"abc123","results":[{"password":"p4ss","usersetting":{"parental_lock":"1234","parental_lock_on":"1"}}]}})");
    EXPECT_EQ(logged.find("abc123"), std::string::npos);
    EXPECT_EQ(logged.find("p4ss"), std::string::npos);
    EXPECT_EQ(logged.find("1234"), std::string::npos);
    // Keys are matched by their whole name: parental_lock is masked, while parental_lock_on keeps
    // its value although it begins the same way.
    EXPECT_NE(logged.find("\"parental_lock_on\":\"1\""), std::string::npos);
    // Text that does not parse is reported by length alone, 8 + 1 + 4 = 13 bytes here, so nothing
    // of it reaches the log.
    EXPECT_EQ(DebugLog::Redacted("password=p4ss"), "(13 bytes, not JSON)");
}

TEST(DebugLogTest, SecretsInsideArraysAndObjectsAreMaskedToo)
{
    // Below a secret key the masking reaches each string at whatever depth, while keys, nesting
    // and null stay. So {"v":"def"} inside token becomes {"v":"***"}, and name, outside such a
    // key, is kept. The expected text lists the keys in alphabetical order.
    EXPECT_EQ(DebugLog::Redacted(R"({"token":["abc",{"v":"def"}],"tokens":["ghi"],"password":{"old":"p1","new":null},"name":"Ana"})"),
        R"({"name":"Ana","password":{"new":null,"old":"***"},"token":["***",{"v":"***"}],"tokens":["***"]})");
}

TEST(DebugLogTest, ADeepAnswerIsDescribedNotWalked)
{
    // 100000 opening and 100000 closing brackets nest far beyond the accepted depth, so the answer
    // is reported by its 200000 bytes like text that is not JSON.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(DebugLog::Redacted(deep), "(200000 bytes, not JSON)");
    // At the depth limit the walk has its own stack.
    std::string atLimit = "{\"token\":" + std::string(engine::Json::MaxDepth - 1, '[') + "\"abc\"" + std::string(engine::Json::MaxDepth - 1, ']') + "}";
    // The outer object and MaxDepth - 1 arrays make exactly MaxDepth levels, so the text still
    // parses and the innermost string has to be masked.
    EXPECT_EQ(DebugLog::Redacted(atLimit).find("abc"), std::string::npos);
}

} // namespace
