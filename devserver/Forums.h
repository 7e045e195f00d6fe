#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace devserver {

class Course;

// What a forum is for: the news (only moderators start topics there), the
// general forum, the entry that lists the forums of the units, or a unit's own.
enum class ForumKind { News, General, LessonsByUnit, Unit };

// A forum of the village.
struct Forum {
    int id = 0;
    ForumKind kind = ForumKind::General;
    std::optional<int> pathId, levelId, unitId; // a unit's forum only
    std::string title;
    std::string subtitle;
};

// A learner's report of a post, open until a moderator approves the post.
struct ForumReport {
    int userId = 0;
    std::string reason;
};

// A topic (no parent) or a reply (the topic it answers) of a forum.
struct ForumPost {
    int id = 0;
    int forumId = 0;
    int userId = 0;
    std::string title;
    std::string content;
    std::time_t postedAt = 0;             // UTC
    std::optional<std::string> audioLink; // a shared recording's address
    std::optional<int> parentId;
    int viewerCount = 0;
    std::vector<ForumReport> reports;
};

// The forums and their posts, in memory. The forums are made from the course
// (the general forum, one per unit in course order, the news and the units'
// entry); the fixture (forum.json) gives the titles of the last two, the
// report reasons and the first posts; the endpoints add and change posts.
// Thread-safe: every call takes the lock and hands out copies.
class Forums {
public:
    static constexpr int PageSize = 10;

    void Build(const Course& course);
    // Reads forum.json: {"news_title", "lessons_by_unit_title", "report_reasons":
    // [texts], "posts": [{"forum": "news" | "general" | "unit:N", "user", "title",
    // "content", "time": "YYYY-MM-DD HH:MM:SS" (UTC), "views", "audio", "reports":
    // [{"user", "reason"}], "replies": [{"user", "content", "time", "reports"}]}]};
    // "{media}" at the start of a text becomes `mediaRoot`. `knownUser` tells the
    // accounts apart from ids that name none. Call after Build.
    engine::Status Load(const std::filesystem::path& file, const std::string& mediaRoot, const std::function<bool(int)>& knownUser);

    std::vector<Forum> List() const;
    std::optional<Forum> Find(int forumId) const;
    // The forum of unit `unitId`, or the general forum for none; none for a unit without one.
    std::optional<Forum> ForUnit(std::optional<int> unitId) const;
    // The forums every path lists: the news, the general forum and the units' entry.
    std::vector<Forum> PathForums() const;
    // The units' forums of a path, of one level when `levelId` is given.
    std::vector<Forum> UnitForums(int pathId, std::optional<int> levelId) const;
    std::vector<std::string> ReportReasons() const;

    // Adds a post (its id given here) and returns it.
    ForumPost Add(ForumPost post);
    std::optional<ForumPost> FindPost(int postId) const;
    // The topics of a forum, newest first.
    std::vector<ForumPost> Posts(int forumId) const;
    // The topics of a user, of one forum when `forumId` is given, newest first.
    std::vector<ForumPost> PostsBy(int userId, std::optional<int> forumId) const;
    // The replies to a topic, oldest first.
    std::vector<ForumPost> Replies(int postId) const;
    // Every post (topic or reply) with an open report, newest first.
    std::vector<ForumPost> Reported() const;
    // Counts a view of the post and returns the post as it is now.
    std::optional<ForumPost> CountView(int postId);
    // Changes a post; false when there is none.
    bool Update(int postId, const std::function<void(ForumPost&)>& change);
    // Removes a post and, for a topic, its replies; false when there is none.
    bool Remove(int postId);

    // The post item of the forum's lists: {"id", "parent_id", "forum_id",
    // "title", "content", "viewer_count", "entry_time", "user_id", "user":
    // {"name", "role_id", "usersetting": {"FullProfileImageUrl"}, "badge"},
    // "replycounter", "audio_detail": {"link"} or null}, with the author's
    // user record `author` (only those public keys of it), its time
    // `offsetSeconds` east of UTC and `replies` replies.
    static nlohmann::json PostItem(const ForumPost& post, const nlohmann::json& author, long offsetSeconds = 0, int replies = 0);
    // The same, counting the post's replies.
    nlohmann::json Item(const ForumPost& post, const nlohmann::json& author, long offsetSeconds) const;

    // "YYYY-MM-DD HH:MM:SS" of a UTC time shifted by `offsetSeconds`.
    static std::string EntryTime(std::time_t at, long offsetSeconds);
    // That text (UTC) as a time; none when it does not read.
    static std::optional<std::time_t> ParseEntryTime(std::string_view text);
    static std::time_t Now();

private:
    int ReplyCountLocked(int postId) const;

    std::vector<Forum> m_forums; // built before the server answers, then read-only
    std::vector<std::string> m_reportReasons;
    mutable std::mutex m_mutex;
    std::vector<ForumPost> m_posts; // in the order added
    int m_lastPostId = 0;
};

} // namespace devserver
