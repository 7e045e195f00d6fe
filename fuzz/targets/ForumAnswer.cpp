// The forum's answers through its handler, as the common request tasks hand
// them over: ForumController::ReturnResponds with every tag of the screen
// (and one it does not know), on the built "ForumScene", inside the engine's
// callback guard (a missing key or a value that does not read ends a handler
// there). Properties: laid-out forum buttons are the forums read, laid-out
// post rows the posts held, a post page starts with its post and lays out a
// row for it and one per reply, and the user search holds no friend. Nothing
// reaches the network: the probe, the back end and the corpus's addresses are
// a closed port.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "forum/ForumController.h"
#include "forum/ForumScene.h"
#include "forum/ForumUI.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

namespace {

using WC = WendroConstants;

// The rows of a list that stay after this frame.
std::size_t LaidOut(const engine::SceneObject& content)
{
    std::size_t rows = 0;
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        rows += !content.Child(i)->IsDestroyPending();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WC::ACCESS_TOKEN = "fuzz";
    (void)engine::PreferenceStore::Shared().SetString(WC::USERID, "1");
    (void)engine::PreferenceStore::Shared().SetString(WC::USER_ROLE, "moderator");
    app.Engine().Scenes().AddScene(std::string(WC::FORUM_SCENE), BuildForumScene);
    app.Engine().Scenes().AddScene(std::string(WC::LOGIN_SCENE), [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow(WC::FORUM_SCENE);
    engine::SceneObject* canvas = app.Find("Canvas");
    auto* controller = canvas->GetComponent<ForumController>();
    auto* screen = canvas->GetComponent<ForumUI>();

    const std::string text(fuzzing::TextOf(data, size));
    auto send = [&](const char* tag) { fuzzing::AsAppCallback([&] { controller->ReturnResponds(text, tag); }); };

    const std::size_t buttonsBefore = LaidOut(*screen->forumBtnScrollViewContentL);
    send(ForumController::ForumListTag);
    if (const std::size_t buttons = LaidOut(*screen->forumBtnScrollViewContentL); buttons != buttonsBefore && buttons != screen->forumList.size())
        fuzzing::Broken("forum buttons that are not the forums read");

    for (const char* tag : {ForumController::ForumPostListTag, ForumController::FlagForumPostListTag, ForumController::FriendPostListTag}) {
        const std::size_t rowsBefore = LaidOut(*screen->forumPostPanelScrollViewContentL);
        send(tag);
        if (const std::size_t rows = LaidOut(*screen->forumPostPanelScrollViewContentL); rows != rowsBefore && rows != screen->forumPostList.size())
            fuzzing::Broken("post rows that are not the posts held");
    }

    const auto detailsBefore = screen->currentPostDetailsObj;
    send(ForumController::ForumPostDetailsTag);
    if (const auto& details = screen->currentPostDetailsObj; details && details != detailsBefore) {
        if (details->childPostList.empty() || details->childPostList[0] != details->mainPost)
            fuzzing::Broken("a post page that does not start with its post");
        if (LaidOut(*screen->childPostsScrollViewContent) != details->childPostList.size())
            fuzzing::Broken("a post page without a row for its post and each reply");
    }

    send(ForumController::GetUserForFriendsTag);
    for (const auto& user : screen->userForFriendList)
        if (user->friend_tatus)
            fuzzing::Broken("a friend among the users to add");

    for (const char* tag : {ForumController::UserFriendListTag, ForumController::PublicUserDetailsTag, ForumController::ForumPostCreateTag,
             ForumController::ForumReplyPostTag, ForumController::ForumPostEditTag, ForumController::ForumPostApproveTag,
             ForumController::DeletePostTag, ForumController::FlagPostTag, ForumController::AddOrRemoveFriendTag, "NotATagOfThisScreen"})
        send(tag);

    // The alerts, popups and the sign-out's scene change run as the next frame would.
    app.RunFrames(1);
    return 0;
}
