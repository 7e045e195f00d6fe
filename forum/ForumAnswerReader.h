#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/store/Json.h"
#include "forum/ForumListObj.h"
#include "forum/ForumPostListObj.h"
#include "forum/ForumPostListPageInfo.h"
#include "forum/FriendObj.h"
#include "forum/PostDetailsObj.h"
#include "forum/UserProfileObj.h"

// Reads the forum's answers into its records. Every value is read in its text
// form (a number as its decimal, a boolean as "True"/"False"); a key that must
// be there and is not (absent, null where a value is needed, an object where a
// text is read, a number or flag that does not read) throws engine::JsonError,
// which ends the handling of that answer there: what was written before stays,
// nothing after it is done. A key read "null skipped" must be present, but its
// null leaves the field null. Texts are moved out of the answer.
class ForumAnswerReader {
public:
    using Value = engine::Json::Value;
    using ForumList = std::vector<std::shared_ptr<ForumListObj>>;
    using PostList = std::vector<std::shared_ptr<ForumPostListObj>>;
    using FriendList = std::vector<std::shared_ptr<FriendObj>>;

    // data.results of a forum list: each forum appended in order when it is an
    // array; false (nothing appended) when it is not.
    static bool AppendForums(Value& results, ForumList& forums);

    // Where a post-list answer goes.
    struct PostListTargets {
        ForumPostListPageInfo& pageInfo;
        PostList& posts;                       // cleared on page 1, appended to on a later page
        std::vector<std::string>& reportFlags; // replaced when the answer carries an array of reasons
    };
    // data.results of a post list: "pageinfo" (total, then current) first, the
    // page state stored (page 1 clearing the posts), then "report_flag" (present,
    // not null), then "items" (present, not null): true when they were an array
    // and every post of it was read and appended.
    static bool ReadPostList(Value& results, const PostListTargets& targets);

    // data.results of the post details: the main post (without its author's
    // role and badge; "audio_detail" required) first in childPostList, then
    // its replies (up to "replycounter": no role, badge or sound).
    static std::shared_ptr<PostDetailsObj> ReadPostDetails(Value& results);

    // Which list a user entry belongs to: the friend list reads "postCounter" too.
    enum class Friends { FriendList, Search };
    // data.results."resultSet" (present, not null): each entry read when it is
    // an array; `keep` says which of them are appended.
    template <class Keep>
    static void AppendFriends(Value& results, Friends kind, FriendList& friends, Keep&& keep)
    {
        Value* set = ResultSet(results);
        if (!set)
            return;
        for (Value& entry : *set) {
            auto read = std::make_shared<FriendObj>(ReadFriend(entry, kind));
            if (keep(*read))
                friends.push_back(std::move(read));
        }
    }

    // The first element of data.results of a user record, as another user's
    // public profile: "name", "userimages", "usersetting" and, beside a
    // non-null "usersetting", "badge".
    static UserProfileObj ReadPublicProfile(Value& results);

    // The image of the last entry of a "levelbadge" array whose "status" reads
    // true; the empty text for a value that is no array or without such an entry.
    static std::string HighestLevelBadgeUrl(Value& levelBadges);

    // A flag in its text form: "true" or "false" in any letter case, blanks around ignored.
    static bool ReadFlag(const Value& value, std::string_view key);

private:
    static Value* ResultSet(Value& results);
    static FriendObj ReadFriend(Value& entry, Friends kind);
};
