/*
 * Makes the forum list out of the course, keeps posts in memory and shapes a post with its
 * author's record as JSON. Build must run before lookups, because the forum list is read without
 * the mutex; that lock covers only the posts and their id counter.
 */
#include "devserver/Forums.h"

#include <chrono>
#include <ctime>

#include "devserver/Course.h"

namespace devserver {

using nlohmann::json;

void Forums::Build(const Course& course)
{
    m_forums.clear();
    m_forums.push_back({1, std::nullopt, std::nullopt, std::nullopt, "General", "Everything about learning Veyari"});
    // Ids follow the position in the list: the general forum is 1, so the first unit's forum gets
    // 1 + 1 = 2. A changed course order therefore renumbers the forums.
    for (const CoursePath& path : course.Paths())
        for (const CourseLevel& level : path.levels)
            for (const CourseUnit& unit : level.units)
                m_forums.push_back({static_cast<int>(m_forums.size()) + 1, path.id, level.id, unit.id, unit.name, level.name});
}

const Forum* Forums::ForUnit(std::optional<int> unitId) const
{
    // Two empty optionals compare equal, so asking without a unit finds the general forum.
    for (const Forum& forum : m_forums)
        if (forum.unitId == unitId)
            return &forum;
    return nullptr;
}

ForumPost Forums::Add(ForumPost post)
{
    // The id is taken and the post stored under one lock, which keeps ids unique and the list in
    // id order. An id set by the caller is overwritten.
    std::lock_guard lock(m_mutex);
    post.id = ++m_lastPostId;
    m_posts.push_back(post);
    return post;
}

std::vector<ForumPost> Forums::Posts(int forumId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ForumPost> posts;
    for (const ForumPost& post : m_posts)
        if (post.forumId == forumId)
            posts.push_back(post);
    return posts;
}

json Forums::PostItem(const ForumPost& post, const json& author)
{
    // value() returns a temporary here, which the const reference keeps alive to the end of the
    // method.
    const json& settings = author.value("usersetting", json::object());
    // The const operator[] must not be used on an absent key, hence contains() first.
    json user = {{"name", author.value("name", json())}, {"role_id", author.contains("role") ? author["role"].value("id", json()) : json()},
        {"usersetting", {{"FullProfileImageUrl", settings.value("FullProfileImageUrl", json())}}}, {"badge", author.value("badge", json())}};
    return {{"id", post.id}, {"parent_id", nullptr}, {"forum_id", post.forumId}, {"title", post.title}, {"content", post.content},
        {"viewer_count", 0}, {"entry_time", post.entryTime}, {"user_id", post.userId}, {"user", std::move(user)}, {"replycounter", 0},
        {"audio_detail", post.audioLink ? json {{"link", *post.audioLink}} : json()}};
}

std::string Forums::EntryTimeNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    // gmtime_r fills the local struct instead of gmtime's shared one, so threads cannot disturb
    // each other. The text takes 19 characters and a terminator.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

} // namespace devserver
