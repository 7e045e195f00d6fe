/*
 * Builds the list of forums from a course, fills it with posts from a JSON fixture, then answers
 * queries and changes on those posts. Build comes first, because Load matches titles and posts
 * against the forums it made; Load stores its posts through Add, as later callers do. Topics and
 * replies share one vector, and a reply differs only in having a parent id. The mutex guards the
 * posts and their id counter, while the forum list and report reasons are read without it, so
 * Build and Load must finish before other threads call in.
 */
#include "devserver/Forums.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "devserver/Course.h"
#include "devserver/Fixtures.h"

namespace devserver {

using nlohmann::json;

namespace {

// Newest first; of two at the same second, the later added.
void NewestFirst(std::vector<ForumPost>& posts)
{
    // Ids rise in the order of adding, so at equal times the higher id is the later post: ids 4
    // and 7 of the same second come out as 7, 4.
    std::stable_sort(posts.begin(), posts.end(),
        [](const ForumPost& a, const ForumPost& b) { return a.postedAt != b.postedAt ? a.postedAt > b.postedAt : a.id > b.id; });
}

engine::Status Bad(const std::filesystem::path& file, std::string_view what)
{
    return engine::Status::Failure(file.string() + ": " + std::string(what));
}

} // namespace

// An id is the forum's position plus one. With two units, General is 1, the units 2 and 3, News 4
// and the units' entry 5, so another unit in the course moves the ids of all that follow it.
void Forums::Build(const Course& course)
{
    // Clearing lets Build run again with ids from 1, but it also drops the titles Load has set.
    m_forums.clear();
    m_forums.push_back({1, ForumKind::General, std::nullopt, std::nullopt, std::nullopt, "General", "Everything about learning Veyari"});
    for (const CoursePath& path : course.Paths())
        for (const CourseLevel& level : path.levels)
            for (const CourseUnit& unit : level.units)
                m_forums.push_back({static_cast<int>(m_forums.size()) + 1, ForumKind::Unit, path.id, level.id, unit.id, unit.name, level.name});
    m_forums.push_back({static_cast<int>(m_forums.size()) + 1, ForumKind::News, std::nullopt, std::nullopt, std::nullopt, "News", "From the team"});
    m_forums.push_back(
        {static_cast<int>(m_forums.size()) + 1, ForumKind::LessonsByUnit, std::nullopt, std::nullopt, std::nullopt, "Units", "A forum for each unit"});
}

// Stops at the first entry it cannot use and names the file in the failure.
engine::Status Forums::Load(const std::filesystem::path& file, const std::string& mediaRoot, const std::function<bool(int)>& knownUser)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Bad(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error yields a discarded value, which is no object either, so
    // the check below catches both broken JSON and a wrong top level.
    json fixture = json::parse(text.str(), nullptr, false);
    if (!fixture.is_object())
        return Bad(file, "is not a JSON object");
    // Must run before anything is read, since the texts below are copied out of the fixture.
    Fixtures::ExpandMedia(fixture, mediaRoot);
    for (Forum& forum : m_forums) {
        // A missing title reads as null, which is not a string, so the title from Build stays.
        if (forum.kind == ForumKind::News && fixture.value("news_title", json()).is_string())
            forum.title = fixture["news_title"].get<std::string>();
        if (forum.kind == ForumKind::LessonsByUnit && fixture.value("lessons_by_unit_title", json()).is_string())
            forum.title = fixture["lessons_by_unit_title"].get<std::string>();
    }
    for (const json& reason : fixture.value("report_reasons", json::array()))
        if (reason.is_string())
            m_reportReasons.push_back(reason.get<std::string>());

    // Turns a post's "forum" text into a forum id; a missing or non-text value names none.
    auto forumOf = [&](const json& name) -> std::optional<int> {
        if (!name.is_string())
            return std::nullopt;
        const std::string forum = name.get<std::string>();
        for (const Forum& f : m_forums) {
            if ((forum == "news" && f.kind == ForumKind::News) || (forum == "general" && f.kind == ForumKind::General))
                return f.id;
            // The number is compared as text: "unit:12" finds unit 12, while "unit:012" finds
            // nothing.
            if (forum.starts_with("unit:") && f.kind == ForumKind::Unit && f.unitId && forum.substr(5) == std::to_string(*f.unitId))
                return f.id;
        }
        return std::nullopt;
    };
    // A post or reply of the fixture; its parent, forum and title given for a reply.
    auto read = [&](const json& item, int forumId, std::optional<int> parent, const std::string& parentTitle) -> std::optional<ForumPost> {
        // The type is checked before the number is taken out, and an id without an account rejects
        // the whole entry.
        if (!item.is_object() || !item.value("user", json()).is_number_integer() || !knownUser(item["user"].get<int>()))
            return std::nullopt;
        ForumPost post;
        post.forumId = forumId;
        post.userId = item["user"].get<int>();
        post.parentId = parent;
        // A reply carries its topic's title; a "title" of its own is not looked at.
        post.title = parent ? parentTitle : item.value("title", "");
        post.content = item.value("content", "");
        // A missing time becomes the empty text, which does not parse, so it is refused like a
        // malformed one.
        const std::optional<std::time_t> at = ParseEntryTime(item.value("time", ""));
        if (!at || post.content.empty() || post.title.empty())
            return std::nullopt;
        post.postedAt = *at;
        post.viewerCount = item.value("views", 0);
        if (item.value("audio", json()).is_string())
            post.audioLink = item["audio"].get<std::string>();
        // One report by an unknown user rejects the post that holds it, but a report without a
        // reason is kept with an empty one.
        for (const json& report : item.value("reports", json::array())) {
            if (!report.is_object() || !report.value("user", json()).is_number_integer() || !knownUser(report["user"].get<int>()))
                return std::nullopt;
            post.reports.push_back({report["user"].get<int>(), report.value("reason", "")});
        }
        return post;
    };
    for (const json& item : fixture.value("posts", json::array())) {
        const std::optional<int> forumId = forumOf(item.value("forum", json()));
        if (!forumId)
            return Bad(file, "a post names no forum (\"news\", \"general\" or \"unit:N\")");
        std::optional<ForumPost> topic = read(item, *forumId, std::nullopt, "");
        if (!topic)
            return Bad(file, "a post needs a known \"user\", a \"title\", \"content\" and a \"time\" (YYYY-MM-DD HH:MM:SS)");
        // The topic must be stored first: Add gives it the id that its replies need as their
        // parent.
        const ForumPost added = Add(std::move(*topic));
        for (const json& replyItem : item.value("replies", json::array())) {
            std::optional<ForumPost> reply = read(replyItem, added.forumId, added.id, added.title);
            if (!reply)
                return Bad(file, "a reply needs a known \"user\", \"content\" and a \"time\"");
            Add(std::move(*reply));
        }
    }
    return {};
}

std::vector<Forum> Forums::List() const { return m_forums; }

std::optional<Forum> Forums::Find(int forumId) const
{
    for (const Forum& forum : m_forums)
        if (forum.id == forumId)
            return forum;
    return std::nullopt;
}

std::optional<Forum> Forums::ForUnit(std::optional<int> unitId) const
{
    // A given unit must match exactly and does not fall back to the general forum.
    for (const Forum& forum : m_forums)
        if (unitId ? (forum.kind == ForumKind::Unit && forum.unitId == unitId) : forum.kind == ForumKind::General)
            return forum;
    return std::nullopt;
}

std::vector<Forum> Forums::PathForums() const
{
    std::vector<Forum> listed;
    // The outer loop sets the order of the result. Build puts General first and News near the end,
    // so walking the forums once would list them differently.
    for (ForumKind kind : {ForumKind::News, ForumKind::General, ForumKind::LessonsByUnit})
        for (const Forum& forum : m_forums)
            if (forum.kind == kind)
                listed.push_back(forum);
    return listed;
}

std::vector<Forum> Forums::UnitForums(int pathId, std::optional<int> levelId) const
{
    std::vector<Forum> listed;
    for (const Forum& forum : m_forums)
        if (forum.kind == ForumKind::Unit && forum.pathId == pathId && (!levelId || forum.levelId == levelId))
            listed.push_back(forum);
    return listed;
}

std::vector<std::string> Forums::ReportReasons() const { return m_reportReasons; }

// Any id the caller has set is overwritten, so the new id must be taken from the returned copy.
ForumPost Forums::Add(ForumPost post)
{
    std::lock_guard lock(m_mutex);
    // The counter only goes up, even after Remove, so an old id never comes to mean another post.
    post.id = ++m_lastPostId;
    m_posts.push_back(post);
    return post;
}

std::optional<ForumPost> Forums::FindPost(int postId) const
{
    std::lock_guard lock(m_mutex);
    for (const ForumPost& post : m_posts)
        if (post.id == postId)
            return post;
    return std::nullopt;
}

std::vector<ForumPost> Forums::Posts(int forumId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ForumPost> posts;
    for (const ForumPost& post : m_posts)
        if (post.forumId == forumId && !post.parentId)
            posts.push_back(post);
    NewestFirst(posts);
    return posts;
}

std::vector<ForumPost> Forums::PostsBy(int userId, std::optional<int> forumId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ForumPost> posts;
    for (const ForumPost& post : m_posts)
        if (post.userId == userId && !post.parentId && (!forumId || post.forumId == *forumId))
            posts.push_back(post);
    NewestFirst(posts);
    return posts;
}

std::vector<ForumPost> Forums::Replies(int postId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ForumPost> replies;
    for (const ForumPost& post : m_posts)
        if (post.parentId == postId)
            replies.push_back(post);
    // The oldest come first here, and the stable sort leaves replies of the same second in the
    // order they were added.
    std::stable_sort(replies.begin(), replies.end(), [](const ForumPost& a, const ForumPost& b) { return a.postedAt < b.postedAt; });
    return replies;
}

std::vector<ForumPost> Forums::Reported() const
{
    std::lock_guard lock(m_mutex);
    std::vector<ForumPost> posts;
    for (const ForumPost& post : m_posts)
        if (!post.reports.empty())
            posts.push_back(post);
    NewestFirst(posts);
    return posts;
}

// The count and the copy happen under one lock, so simultaneous views are each counted and the
// caller sees its own included.
std::optional<ForumPost> Forums::CountView(int postId)
{
    std::lock_guard lock(m_mutex);
    for (ForumPost& post : m_posts)
        if (post.id == postId) {
            ++post.viewerCount;
            return post;
        }
    return std::nullopt;
}

// The callback runs while the mutex is held, and the mutex is not recursive: `change` must not
// call any member of this object that locks, such as FindPost or Item.
bool Forums::Update(int postId, const std::function<void(ForumPost&)>& change)
{
    std::lock_guard lock(m_mutex);
    for (ForumPost& post : m_posts)
        if (post.id == postId) {
            change(post);
            return true;
        }
    return false;
}

bool Forums::Remove(int postId)
{
    std::lock_guard lock(m_mutex);
    const auto before = m_posts.size();
    // A single pass takes the post and whatever names it as parent. For a reply, only the reply
    // itself goes.
    std::erase_if(m_posts, [&](const ForumPost& post) { return post.id == postId || post.parentId == postId; });
    return m_posts.size() != before;
}

// The caller must already hold the mutex, as Item does; locking here again would deadlock.
int Forums::ReplyCountLocked(int postId) const
{
    return static_cast<int>(std::count_if(m_posts.begin(), m_posts.end(), [&](const ForumPost& post) { return post.parentId == postId; }));
}

// `author` must be a JSON object. Its fields are picked one by one, so other keys of the user
// record do not reach the client, and absent ones are sent as null.
json Forums::PostItem(const ForumPost& post, const json& author, long offsetSeconds, int replies)
{
    const json& settings = author.value("usersetting", json::object());
    // "usersetting" may be present but null, and looking up a key in that would throw, hence the
    // check.
    const json picture = settings.is_object() ? settings.value("FullProfileImageUrl", json()) : json();
    json user = {{"name", author.value("name", json())},
        {"role_id", author.contains("role") && author["role"].is_object() ? author["role"].value("id", json()) : json()},
        {"usersetting", {{"FullProfileImageUrl", picture}}}, {"badge", author.value("badge", json())}};
    return {{"id", post.id}, {"parent_id", post.parentId ? json(*post.parentId) : json()}, {"forum_id", post.forumId}, {"title", post.title},
        {"content", post.content}, {"viewer_count", post.viewerCount}, {"entry_time", EntryTime(post.postedAt, offsetSeconds)}, {"user_id", post.userId},
        {"user", std::move(user)}, {"replycounter", replies}, {"audio_detail", post.audioLink ? json {{"link", *post.audioLink}} : json()}};
}

json Forums::Item(const ForumPost& post, const json& author, long offsetSeconds) const
{
    int replies = 0;
    {
        // The lock covers only the count; the JSON is built after it is released.
        std::lock_guard lock(m_mutex);
        replies = ReplyCountLocked(post.id);
    }
    return PostItem(post, author, offsetSeconds, replies);
}

std::string Forums::EntryTime(std::time_t at, long offsetSeconds)
{
    // Shifting first and then formatting as UTC gives the local clock time without using the
    // server's time zone: time 0 with offset 3600 gives "1970-01-01 01:00:00".
    const std::time_t shifted = at + offsetSeconds;
    std::tm local {};
    gmtime_r(&shifted, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<std::time_t> Forums::ParseEntryTime(std::string_view text)
{
    std::tm at {};
    std::istringstream in {std::string(text)};
    in >> std::get_time(&at, "%Y-%m-%d %H:%M:%S");
    // The length check refuses what get_time alone would let through, such as text after the
    // seconds: "2024-05-01 10:00:00Z" has 20 characters and gives none.
    if (in.fail() || text.size() != 19)
        return std::nullopt;
    // timegm takes the fields as UTC, where mktime would apply the server's time zone.
    return timegm(&at);
}

std::time_t Forums::Now() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

} // namespace devserver
