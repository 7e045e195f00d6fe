/*
 * Turns the results part of forum, friend and profile answers into record objects, key by key,
 * with the AnswerKeys helpers deciding what may be absent or null. One private routine, ReadPost,
 * serves list items, the main post and replies, and its kind argument sets how far it reads. Posts
 * and public profiles share ReadBadges, which in turn uses HighestLevelBadgeUrl and ReadFlag.
 * Nothing is kept between calls: results go into returned objects or into the caller's lists.
 * Since texts may be moved out of the answer, it is meant to be read once.
 */
#include "forum/ForumAnswerReader.h"

#include <cctype>

#include "engine/core/Log.h"
#include "players/AnswerKeys.h"

using namespace AnswerKeys;
using Value = engine::Json::Value;

namespace {

// What a post item carries besides the parts every reading has.
enum class ItemKind {
    ListItem, // role, badge, and a sound when "audio_detail" is there
    MainPost, // no role or badge; "audio_detail" must be there
    Reply,    // up to "replycounter" only
};

// A BadgeSummary: "socialpoint", "firebadges"."fire_days" and the highest "levelbadge".
struct Badges {
    int socialPoint = 0;
    int fireDays = 0;
    std::string levelBadge;
};
// "levelbadge" is fetched with Present, not Need, because null is acceptable there: it is no
// array, so the badge address becomes the empty text. The two counts must be real numbers,
// otherwise the reading of the whole post or profile ends here.
Badges ReadBadges(Value& badge)
{
    Badges read;
    read.socialPoint = Int32(Need(badge, "socialpoint"), "socialpoint");
    read.fireDays = Int32(Need(NeedObject(badge, "firebadges"), "fire_days"), "fire_days");
    read.levelBadge = ForumAnswerReader::HighestLevelBadgeUrl(Present(badge, "levelbadge"));
    return read;
}

// The fields come in stages, and each kind leaves when its share is done. A new field belongs
// above the Reply return only if replies carry it too, since a missing key there would end the
// reading of the whole details answer.
std::shared_ptr<ForumPostListObj> ReadPost(Value& item, ItemKind kind)
{
    auto post = std::make_shared<ForumPostListObj>();
    post->id = NullableText(item, "id");
    post->parent_id = NullableText(item, "parent_id");
    post->forum_id = NullableText(item, "forum_id");
    post->title = NullableText(item, "title");
    post->content = NullableText(item, "content");
    post->viewer_count = NullableText(item, "viewer_count");
    post->entry_time = NullableText(item, "entry_time");
    post->user_id = NullableText(item, "user_id");
    Value& user = NeedObject(item, "user");
    post->user_name = NullableText(user, "name");
    if (kind == ItemKind::ListItem)
        post->user_role_id = NullableText(user, "role_id");
    Value& settings = NeedObject(user, "usersetting");
    post->user_pic_url = NullableText(settings, "FullProfileImageUrl");
    post->reply_count = NullableText(item, "replycounter");
    // Replies stop here, so their badge, points and sound fields keep the values a new
    // ForumPostListObj starts with.
    if (kind == ItemKind::Reply)
        return post;
    if (kind == ItemKind::ListItem) {
        // A null badge is skipped and leaves points, fire days and image as they were created; a
        // badge that is there must be complete.
        if (Value* badge = NullableObject(user, "badge")) {
            Badges badges = ReadBadges(*badge);
            post->social_point = badges.socialPoint;
            post->fire_day = badges.fireDays;
            post->level_badge_image_url = std::move(badges.levelBadge);
        }
    }
    // A list item may leave the sound out; the details answer must say it, null for none.
    Value* audio = kind == ItemKind::ListItem ? Find(item, "audio_detail") : &Present(item, "audio_detail");
    // The pointer is tested for the list item without the key, the type for a null sound. In both
    // cases audio_link stays unset.
    if (audio && audio->is_object())
        post->audio_link = NullableText(*audio, "link");
    return post;
}

} // namespace

// Works on the text form, so the boolean true (text "True") and the string " true " give the same
// result. Numbers do not count as flags: 1 becomes "1", matches neither word and throws.
bool ForumAnswerReader::ReadFlag(const Value& value, std::string_view key)
{
    std::optional<std::string> text = engine::Json::TextForm(value);
    if (!text || value.is_structured())
        Fail("holds no flag", key);
    const std::size_t first = text->find_first_not_of(" \t\r\n");
    // For " True\n" the first non-blank is at 1 and the last at 4, so 4 - 1 + 1 = 4 characters are
    // taken. A text of blanks only has no such position; it becomes the empty word and fails
    // below.
    std::string word = first == std::string::npos ? std::string() : text->substr(first, text->find_last_not_of(" \t\r\n") - first + 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true")
        return true;
    if (word != "false")
        Fail("holds no flag", key);
    return false;
}

// Searches from the back, so the array's order decides which badge is highest, with the highest
// last. With statuses true, true, false it passes the third and returns the second's image.
// Entries before the match are not looked at, so an unreadable status there goes unnoticed.
std::string ForumAnswerReader::HighestLevelBadgeUrl(Value& levelBadges)
{
    if (!levelBadges.is_array())
        return {};
    for (auto entry = levelBadges.rbegin(); entry != levelBadges.rend(); ++entry)
        if (ReadFlag(Need(*entry, "status"), "status"))
            return Text(*entry, "image");
    return {};
}

// Appends without clearing; a caller that wants a fresh list empties it first. Each forum is added
// only once all its fields are read, so a failure leaves complete records in the list.
bool ForumAnswerReader::AppendForums(Value& results, ForumList& forums)
{
    if (!results.is_array())
        return false;
    for (Value& item : results) {
        auto forum = std::make_shared<ForumListObj>();
        forum->id = NullableText(item, "id");
        forum->path_id = NullableText(item, "path_id");
        forum->level_id = NullableText(item, "level_id");
        forum->unit_id = NullableText(item, "unit_id");
        forum->title = NullableText(item, "title");
        forum->sub_title = NullableText(item, "subtitle");
        forums.push_back(std::move(forum));
    }
    return true;
}

bool ForumAnswerReader::ReadPostList(Value& results, const PostListTargets& targets)
{
    Value& pageInfo = NeedObject(results, "pageinfo");
    const int total = Int32(Need(pageInfo, "totalpage"), "totalpage");
    const int current = Int32(Need(pageInfo, "currentpage"), "currentpage");
    // The page number in the answer decides, not the one asked for: 1 starts the list afresh, 2
    // adds to what is there.
    if (current == 1)
        targets.posts.clear();
    targets.pageInfo = {current, total};
    if (Value* reasons = Items(results, "report_flag")) {
        targets.reportFlags.clear();
        for (Value& reason : *reasons)
            targets.reportFlags.push_back(TakeText(reason, "report_flag"));
    }
    Value* items = Items(results, "items");
    // By now the page state and perhaps the reasons are already stored; false only tells the
    // caller that no posts were read.
    if (!items)
        return false;
    targets.posts.reserve(targets.posts.size() + items->size());
    for (Value& item : *items)
        targets.posts.push_back(ReadPost(item, ItemKind::ListItem));
    return true;
}

// The main post is one shared object held in two places, mainPost and childPostList[0], so a
// change through one shows in the other. Replies therefore start at index 1.
std::shared_ptr<PostDetailsObj> ForumAnswerReader::ReadPostDetails(Value& results)
{
    auto details = std::make_shared<PostDetailsObj>();
    details->mainPost = ReadPost(results, ItemKind::MainPost);
    details->childPostList.push_back(details->mainPost);
    if (Value* replies = Items(results, "child_forum_posts"))
        for (Value& reply : *replies)
            details->childPostList.push_back(ReadPost(reply, ItemKind::Reply));
    return details;
}

// Null when the value is no array, on which AppendFriends returns without adding anything.
Value* ForumAnswerReader::ResultSet(Value& results) { return Items(results, "resultSet"); }

FriendObj ForumAnswerReader::ReadFriend(Value& entry, Friends kind)
{
    FriendObj read;
    read.id = NullableText(entry, "id");
    read.name = NullableText(entry, "name");
    read.email = NullableText(entry, "email");
    read.imageUrl = NullableText(entry, "image");
    read.location = NullableText(entry, "location");
    read.profile_desc = NullableText(entry, "profile_desc");
    read.user_type = NullableText(entry, "userType");
    if (kind == Friends::FriendList)
        read.post_counter = NullableText(entry, "postCounter");
    // The key must be present, but a null leaves friend_tatus at its initial value instead of
    // failing in ReadFlag.
    if (Value& status = Present(entry, "friendstatus"); !status.is_null())
        read.friend_tatus = ReadFlag(status, "friendstatus");
    return read;
}

// Name and pictures are read before the settings, so a user with null settings still yields a
// profile with those parts; the badge is then not looked at.
UserProfileObj ForumAnswerReader::ReadPublicProfile(Value& results)
{
    if (!results.is_array() || results.empty())
        Fail("holds no user record", "results");
    Value& user = results[0];
    UserProfileObj profile;
    profile.name = Text(user, "name");
    if (Value& images = Present(user, "userimages"); images.is_array())
        for (Value& image : images)
            profile.userImgList.push_back({Text(image, "id"), Text(image, "image"), Text(image, "FullImageUrl")});
    Value* settings = NullableObject(user, "usersetting");
    if (!settings)
        return profile;
    profile.profile_description = NullableText(*settings, "profile_desc");
    profile.location = NullableText(*settings, "location");
    // The debug level is asked first so that the message is not put together when nobody would see
    // it.
    if (OptionalText badges = NullableText(*settings, "badges"); badges && engine::Log::DebugEnabled())
        engine::Log::Debug("public profile badges: " + *badges);
    profile.public_profile = NullableText(*settings, "public_profile");
    profile.profile_img_url = NullableText(*settings, "FullProfileImageUrl");
    if (Value* badge = NullableObject(user, "badge")) {
        Badges badges = ReadBadges(*badge);
        profile.social_point = badges.socialPoint;
        profile.fire_day = badges.fireDays;
        profile.level_badge_img_url = std::move(badges.levelBadge);
    }
    return profile;
}
