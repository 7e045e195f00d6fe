#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class Course;

// A forum of the village: the general forum, or the forum of one unit.
struct Forum {
    int id = 0;
    std::optional<int> pathId, levelId, unitId; // none for the general forum
    std::string title;
    std::string subtitle;
};

// A post of a forum, as a post item of the forum's lists shows it
// (the author's name, picture and badge come from the user record).
struct ForumPost {
    int id = 0;
    int forumId = 0;
    int userId = 0;
    std::string title;
    std::string content;
    std::string entryTime;                // "YYYY-MM-DD HH:MM:SS", UTC
    std::optional<std::string> audioLink; // a shared recording's address
};

// The forums and their posts, in memory. The forums are made from the
// course (the general forum, then one per unit in course order); posts are
// added by the endpoints. Thread-safe.
class Forums {
public:
    void Build(const Course& course);

    const std::vector<Forum>& List() const { return m_forums; }
    // The forum of unit `unitId`, or the general forum for none; none for a unit without one.
    const Forum* ForUnit(std::optional<int> unitId) const;

    // Adds a post (its id given here) and returns it.
    ForumPost Add(ForumPost post);
    std::vector<ForumPost> Posts(int forumId) const;

    // The post item of the forum's post lists: {"id", "parent_id", "forum_id",
    // "title", "content", "viewer_count", "entry_time", "user_id", "user":
    // {"name", "role_id", "usersetting": {"FullProfileImageUrl"}, "badge"},
    // "replycounter", "audio_detail": {"link"} or null}, with the author's
    // user record `author`.
    static nlohmann::json PostItem(const ForumPost& post, const nlohmann::json& author);

    // Now as a post's "entry_time".
    static std::string EntryTimeNow();

private:
    std::vector<Forum> m_forums; // built before the server answers, then read-only
    mutable std::mutex m_mutex;
    std::vector<ForumPost> m_posts;
    int m_lastPostId = 0;
};

} // namespace devserver
