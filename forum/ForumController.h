#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine
class ForumUI;

// The forum's requests and answers: the fifteen forum, friend and profile
// requests, each with the header "Authorization" = "Bearer " + the token (an
// empty token still sends "Bearer "), through the ForumModel on the same
// object; every answer passes the envelope's checks, then the tag's handler in
// Routes reads it into the records of ForumUI and calls the screen back.
class ForumController : public Controller {
public:
    static constexpr const char* ForumListTag = "forumListAPI";
    static constexpr const char* ForumPostListTag = "forumPostListAPI";
    static constexpr const char* FlagForumPostListTag = "flagForumPostListAPI";
    static constexpr const char* FriendPostListTag = "friendPostListAPI";
    static constexpr const char* ForumPostCreateTag = "forumPostCreateAPI";
    static constexpr const char* ForumReplyPostTag = "forumReplyPostAPI";
    static constexpr const char* ForumPostDetailsTag = "forumPostDetailsAPI";
    static constexpr const char* ForumPostEditTag = "forumPostEditAPI";
    static constexpr const char* ForumPostApproveTag = "forumPostApporveAPI";
    static constexpr const char* DeletePostTag = "deletePostAPI";
    static constexpr const char* FlagPostTag = "flagPostAPICall";
    static constexpr const char* UserFriendListTag = "userfriendListAPI";
    static constexpr const char* GetUserForFriendsTag = "getUserForFriendsAPI";
    static constexpr const char* AddOrRemoveFriendTag = "addOrRemoveFriendAPI";
    static constexpr const char* PublicUserDetailsTag = "publicUserDetailsAPI";
    static constexpr const char* UserGalleryImageTag = "userGalleryImage";

    // Form POSTs, the fields in this order ("user_id" the stored user's unless
    // said otherwise; "timestamp_offset" the standard offset read anew; a field
    // "if given" is left out for the empty text).
    // "path_id" (the stored path, 0 without one), "user_id", "level_id", "unit_id", "labelType" (each if given).
    void ForumListAPICall(const std::string& _levelId, const std::string& _unitId, const std::string& _labelType, const std::string& _serviceName);
    // "user_id", "page", "forum_id", "type" = "normal", "timestamp_offset", "q" (also when empty).
    void ForumPostListAPICall(const std::string& _forumId, const std::string& _page, const std::string& _searchText, const std::string& _serviceName);
    // "page" = "1", "timestamp_offset", "q"; no "user_id".
    void FlagForumPostListAPICall(const std::string& _searchText, const std::string& _serviceName);
    // "forum_id", "user_id", "title", "content", "type".
    void ForumPostCreateAPICall(const std::string& _forumId, const std::string& _title, const std::string& _content, const std::string& _type,
        const std::string& _serviceName);
    // As the create, then "parent_id".
    void ForumReplyPostAPICall(const std::string& _forumId, const std::string& _title, const std::string& _content, const std::string& _type,
        const std::string& _parentId, const std::string& _serviceName);
    // "post_id", "user_id", "timestamp_offset".
    void ForumPostDetailsAPICall(const std::string& _postId, const std::string& _serviceName);
    // "title", "content", "user_id", "post_id".
    void ForumPostEditAPICall(const std::string& _title, const std::string& _content, const std::string& _postId, const std::string& _serviceName);
    // As the edit, then "status" = "A".
    void ForumPostApproveAPICall(const std::string& _title, const std::string& _content, const std::string& _postId, const std::string& _serviceName);
    // "post_id" only.
    void ForumPostDeleteAPICall(const std::string& _postId, const std::string& _serviceName);
    // "user_id", "post_id", "report_type".
    void FlagPostAPICall(const std::string& _postId, const std::string& _reportType, const std::string& _serviceName);
    // "user_id".
    void UserFriendListAPICall(const std::string& _serviceName);
    // "user_id", "query".
    void GetUserForFriendsAPICall(const std::string& _searchText, const std::string& _serviceName);
    // "user_id" = the other user's id, "page", "forum_id" (if given), "type" = "postbyuser", "timestamp_offset", "q".
    void FriendPostListAPICall(const std::string& _userId, const std::string& _forumId, const std::string& _page, const std::string& _searchText,
        const std::string& _serviceName);
    // "userId", "status" ("1" add, "0" remove), "friendId", all three always.
    void FriendInviteOrDeleteAPICall(const std::string& _id, const std::string& _friendStatus, const std::string& _friendID, const std::string& _serviceName);
    // GET "users/getuser/" + userId + ".json" with the header only. The id goes
    // into the address, so one that is not all digits is not asked for.
    void GetUserDetailsAPICall(const std::string& userId, const std::string& _serviceName);

    // An add or remove of a friend that is not confirmed (a status other
    // than "True", a rejected token, an answer that does not read) also puts
    // the row back (ForumUI::FriendChangeNotConfirmed).
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    // The add or remove's request failed in transport.
    void FriendChangeNotConfirmed();
    static const AnswerRoutes<ForumController, engine::Json::Value&> Routes;

    // A public profile answer into a new ForumUI::currentUserProfileObj, then ForumUI::ProfileSetup.
    void UpdatedPublicUserSetting(engine::Json::Value& answer);
    // The forum's copy of the highest level badge rule: the "image" of the last
    // entry of `arrayData` whose "status" reads true; the empty text for a
    // value that is no array or has no such entry.
    static std::string Get_highestLevelBadgeUrl(engine::Json::Value& arrayData);

    // A gallery picture on the thumbnail `obj`'s image, from the "GalleryImage"
    // cache or downloaded into it; `serviceName` is carried, not used.
    void UserGalleryImageLoadFromURL(const std::string& url, const std::string& serviceName, engine::SceneObject& obj);
    // Makes sure the sound of `soundPath` is in the media cache: downloads it
    // unless it is there or on its way; the empty address does nothing.
    void AudioDownloadAndSave(const std::string& soundPath);

private:
    ForumUI* Screen() const;

    void ReturnRespondsForForumList(engine::Json::Value& answer);
    void ReturnRespondsForPostList(engine::Json::Value& answer);
    void ReturnRespondsForPostCreate(engine::Json::Value& answer);
    void ReturnRespondsForReply(engine::Json::Value& answer);
    void ReturnRespondsForPostDetails(engine::Json::Value& answer);
    void ReturnRespondsForPostEdit(engine::Json::Value& answer);
    void ReturnRespondsForPostApprove(engine::Json::Value& answer);
    void ReturnRespondsForPostDelete(engine::Json::Value& answer);
    void ReturnRespondsForPostReport(engine::Json::Value& answer);
    void ReturnRespondsForFriendList(engine::Json::Value& answer);
    void ReturnRespondsForUserSearch(engine::Json::Value& answer);
};
