// The village: the forums of a learning path, their posts in pages, the
// moderators' list of reported posts, one post with its replies, the posts'
// creation, edits, deletion, reports and approval, and the learner's friends.
#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/UserRecords.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

using nlohmann::json;

// Answers the forum and friend calls out of the shared backend's forums, accounts and friends. A
// handler first settles who is asking, through CheckLearner or Caller::FromBearer, then checks the
// form and the caller's rights, and returns the first refusal it meets. Post lists are filtered
// and cut by Page, while edits, deletions and reports find their post through PostOf. Handlers
// work on copies of posts, so an edit or a report has to go through backend.forums.Update to be
// kept. Authors' details are joined in from their account records when the answer is built.
constexpr std::string_view ForumNotFound = "Forum not found.";
constexpr std::string_view PostNotFound = "Post not found.";
constexpr std::string_view ReportedTitle = "Reported Posts";

// An id the forum lacks is written as null rather than left out, so every entry has the same six
// keys, as has ReportedPostsEntry, which shares a list with these.
json ForumEntry(const Forum& forum)
{
    auto id = [](const std::optional<int>& value) { return value ? json(*value) : json(); };
    return {{"id", forum.id}, {"path_id", id(forum.pathId)}, {"level_id", id(forum.levelId)}, {"unit_id", id(forum.unitId)}, {"title", forum.title},
        {"subtitle", forum.subtitle}};
}

// The moderators' forum of reported posts: it has no id.
json ReportedPostsEntry()
{
    return {{"id", nullptr}, {"path_id", nullptr}, {"level_id", nullptr}, {"unit_id", nullptr}, {"title", ReportedTitle},
        {"subtitle", "Posts that learners have reported"}};
}

// Gives a copy of the user's record, or an empty object when there is no such account, so a post
// whose author is unknown can still be listed.
json RecordOf(const Backend& backend, int userId)
{
    return backend.accounts.Read(userId, [](const UserAccount& account) { return account.record; }).value_or(json::object());
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text are where char is signed. Folding goes byte by byte, so in
    // the default C locale only the letters A to Z change.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Whether a post's title or text holds the search, in any letter case (an empty search holds for all).
bool Matches(const ForumPost& post, std::string_view search)
{
    if (search.empty())
        return true;
    // The search must occur whole within the title or within the text; words split between the two
    // do not match.
    const std::string needle = Lower(search);
    return Lower(post.title).find(needle) != std::string::npos || Lower(post.content).find(needle) != std::string::npos;
}

// One page of `posts` that match "q": {"pageinfo", "report_flag", "items"}.
json Page(const Backend& backend, std::vector<ForumPost> posts, int page, std::string_view search, long offset)
{
    // The list was passed by value, so erasing from it leaves the store alone. Filtering comes
    // before counting, so the page total covers only the matches.
    std::erase_if(posts, [&](const ForumPost& post) { return !Matches(post, search); });
    // Rounds up, and gives at least one page. With a page size of 10, 21 matches make (21 + 9) /
    // 10 = 3 pages, and no matches make 0, raised to 1.
    const int total = std::max(1, static_cast<int>((posts.size() + Forums::PageSize - 1) / Forums::PageSize));
    json items = json::array();
    // Needs a page of at least 1, which ReadListForm ensures; a 0 would turn into a huge index.
    // With a page size of 10, page 3 starts at index 20. A page past the end gives empty items,
    // not a failure, and is still echoed as the current page.
    const std::size_t first = static_cast<std::size_t>(page - 1) * Forums::PageSize;
    for (std::size_t i = first; i < posts.size() && i < first + Forums::PageSize; ++i)
        items.push_back(backend.forums.Item(posts[i], RecordOf(backend, posts[i].userId), offset));
    return {{"pageinfo", {{"totalpage", total}, {"currentpage", page}}}, {"report_flag", backend.forums.ReportReasons()}, {"items", std::move(items)}};
}

// "page" (from 1) and "timestamp_offset" of a list request, or the refusal.
struct ListForm {
    // The defaults remain when the form is refused, so callers must look at the refusal before
    // using the page or the offset.
    int page = 1;
    long offset = 0;
    std::optional<Answer> refusal;
};
// The page is checked before the offset, so a form with both wrong is told about the page only.
// The offset declared in the second condition is still in scope in the last branch, which stores
// it.
ListForm ReadListForm(const Request& request)
{
    ListForm read;
    const std::optional<int> page = ParseId(request.form.Value("page"));
    if (!page || *page < 1)
        read.refusal = Answer::Failure("Invalid page.");
    else if (const std::optional<long> offset = ParseOffset(request.form.Value("timestamp_offset")); !offset)
        read.refusal = Answer::Failure("Invalid timestamp_offset.");
    else {
        read.page = *page;
        read.offset = *offset;
    }
    return read;
}

// An id the form may leave empty: none for the empty text, else it must read.
struct OptionalId {
    // An empty id alone does not tell "left out" from "unreadable"; callers have to test the bad
    // flag first.
    std::optional<int> id;
    bool bad = false;
};
// Three outcomes: "" gives no id and is fine, "12" gives 12, and text that ParseId cannot read
// gives no id and is bad.
OptionalId ReadOptionalId(const Request& request, std::string_view field)
{
    const std::string_view text = request.form.Value(field);
    if (text.empty())
        return {};
    const std::optional<int> id = ParseId(text);
    return {id, !id};
}

// Builds the list in a fixed order: the named unit's own forum, then the unit forums or the path
// forums as "labelType" asks, and last the reported posts for a moderator.
Answer GetForum(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"path_id", "user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<int> pathId = ParseId(request.form.Value("path_id"));
    const OptionalId level = ReadOptionalId(request, "level_id");
    const OptionalId unit = ReadOptionalId(request, "unit_id");
    if (!pathId || level.bad || unit.bad)
        return Answer::Failure(ForumNotFound);
    const auto& paths = backend.course.Paths();
    const auto path = std::find_if(paths.begin(), paths.end(), [&](const CoursePath& p) { return p.id == *pathId; });
    // Path id 0 passes without a matching course path; any other id must belong to one of the
    // course's paths.
    if (*pathId != 0 && path == paths.end())
        return Answer::Failure("Learning path not found.");

    // The unit's own forum first, when the unit path opened the village from a unit.
    std::optional<Forum> unitForum;
    if (unit.id) {
        unitForum = backend.forums.ForUnit(unit.id);
        // The unit's forum must agree with the path asked for, and with the level if one was sent.
        // The fields are optionals, so a forum without a path id never equals the one asked for
        // and is refused too.
        if (!unitForum || unitForum->pathId != *pathId || (level.id && unitForum->levelId != level.id))
            return Answer::Failure(ForumNotFound);
    }
    std::vector<Forum> listed;
    if (unitForum)
        listed.push_back(*unitForum);
    if (request.form.Value("labelType") == "unitfetch") {
        // The unit's own forum already stands first, so it is skipped here to keep it from
        // appearing twice.
        for (const Forum& forum : backend.forums.UnitForums(*pathId, level.id))
            if (!unitForum || forum.id != unitForum->id)
                listed.push_back(forum);
    } else {
        for (const Forum& forum : backend.forums.PathForums())
            listed.push_back(forum);
    }
    json results = json::array();
    for (const Forum& forum : listed)
        results.push_back(ForumEntry(forum));
    // CheckLearner has already settled who is asking, so a Caller is built from that id with no
    // refusal, just to ask about the moderator role. Unit lists never get this entry.
    if (request.form.Value("labelType") != "unitfetch" && Caller {checked.userId, {}}.IsModerator(backend.accounts))
        results.push_back(ReportedPostsEntry());
    return Answer::Success(results);
}

// The caller is taken from the token because "user_id" has two meanings here: the caller for
// "normal", the author looked for with "postbyuser".
Answer GetPostList(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    if (auto missing = request.form.FirstMissing({"user_id", "page", "type", "timestamp_offset", "q"}); !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::string_view type = request.form.Value("type");
    if (type != "normal" && type != "postbyuser")
        return Answer::Failure("Unknown list type.");
    const ListForm list = ReadListForm(request);
    if (list.refusal)
        return *list.refusal;
    const std::string_view search = request.form.Value("q");

    if (type == "normal") {
        // A forum's topics: "user_id" is the caller.
        if (auto refused = caller.RequireSelf(request.form.Value("user_id")))
            return *refused;
        // Checked apart from the other fields because only this list type requires it;
        // "postbyuser" may leave it empty.
        if (!request.form.Has("forum_id"))
            return Answer::Failure(MissingFieldText("forum_id"));
        const std::optional<int> forumId = ParseId(request.form.Value("forum_id"));
        if (!forumId || !backend.forums.Find(*forumId))
            return Answer::Failure(ForumNotFound);
        return Answer::Success(Page(backend, backend.forums.Posts(*forumId), list.page, search, list.offset));
    }
    // Another learner's topics: "user_id" names the author, "forum_id" may narrow them to one forum.
    const std::optional<int> author = ParseUserId(request.form.Value("user_id"));
    // Read serves as an existence test: what counts is whether it gives any value at all, not the
    // true that the lambda returns.
    if (!author || !backend.accounts.Read(*author, [](const UserAccount&) { return true; }))
        return Answer::Failure("User not found.");
    const OptionalId forum = ReadOptionalId(request, "forum_id");
    if (forum.bad || (forum.id && !backend.forums.Find(*forum.id)))
        return Answer::Failure(ForumNotFound);
    // With no forum id the author's topics are not narrowed to one forum.
    return Answer::Success(Page(backend, backend.forums.PostsBy(*author, forum.id), list.page, search, list.offset));
}

Answer GetFlagPostList(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    // The role is checked before the form, so a learner who is no moderator gets that refusal
    // whatever fields were sent.
    if (auto refused = caller.RequireModerator(backend.accounts))
        return *refused;
    if (auto missing = request.form.FirstMissing({"page", "timestamp_offset", "q"}); !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const ListForm list = ReadListForm(request);
    if (list.refusal)
        return *list.refusal;
    return Answer::Success(Page(backend, backend.forums.Reported(), list.page, request.form.Value("q"), list.offset));
}

Answer GetPost(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"post_id", "user_id", "timestamp_offset"});
    if (checked.refusal)
        return *checked.refusal;
    // Read before the post is fetched, because fetching counts a view: a request with a bad offset
    // must not raise the counter.
    const std::optional<long> offset = ParseOffset(request.form.Value("timestamp_offset"));
    if (!offset)
        return Answer::Failure("Invalid timestamp_offset.");
    const std::optional<int> postId = ParseId(request.form.Value("post_id"));
    // CountView records the view and returns the post in one step. An unreadable id and an unknown
    // one both end in the same "not found" answer.
    const std::optional<ForumPost> post = postId ? backend.forums.CountView(*postId) : std::nullopt;
    if (!post)
        return Answer::Failure(PostNotFound);
    json main = backend.forums.Item(*post, RecordOf(backend, post->userId), *offset);
    json replies = json::array();
    // One level of replies is enough, as CreatePost attaches a reply to a reply to the topic
    // itself.
    for (const ForumPost& reply : backend.forums.Replies(post->id))
        replies.push_back(backend.forums.Item(reply, RecordOf(backend, reply.userId), *offset));
    main["child_forum_posts"] = std::move(replies);
    return Answer::Success(main);
}

// Whether a text holds nothing but blanks and line breaks.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The post the form's "post_id" names, or the refusal.
struct NamedPost {
    // Set exactly when there is no refusal, so it may be dereferenced once the refusal has been
    // ruled out.
    std::optional<ForumPost> post;
    std::optional<Answer> refusal;
};
// Returns a copy of the post, good for checking rights and for its id; changing the copy does not
// change the stored post.
NamedPost PostOf(const Request& request, const Backend& backend)
{
    const std::optional<int> id = ParseId(request.form.Value("post_id"));
    std::optional<ForumPost> post = id ? backend.forums.FindPost(*id) : std::nullopt;
    if (!post)
        return {std::nullopt, Answer::Failure(PostNotFound)};
    return {std::move(post), std::nullopt};
}

// Only a post's author and the moderators change or remove it.
std::optional<Answer> RequireAuthorOrModerator(const Caller& caller, const ForumPost& post, const Backend& backend)
{
    if (post.userId == caller.userId || caller.IsModerator(backend.accounts))
        return std::nullopt;
    return Answer::Failure("You may only change your own posts.");
}

// Starts a topic or adds a reply. The post is filled in step by step, but nothing is stored until
// Add, so a refusal on the way leaves no trace.
Answer CreatePost(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"forum_id", "user_id", "title", "content", "type"});
    if (checked.refusal)
        return *checked.refusal;
    const Caller caller {checked.userId, {}};
    const std::string_view type = request.form.Value("type");
    if (type != "create" && type != "reply")
        return Answer::Failure("Unknown post type.");
    // The reported posts' forum has no id: nothing can be posted into it.
    const std::optional<int> forumId = ParseId(request.form.Value("forum_id"));
    const std::optional<Forum> forum = forumId ? backend.forums.Find(*forumId) : std::nullopt;
    // A forum of this kind takes neither topics nor replies, and is answered as if it did not
    // exist.
    if (!forum || forum->kind == ForumKind::LessonsByUnit)
        return Answer::Failure(ForumNotFound);
    ForumPost post;
    post.forumId = forum->id;
    post.userId = checked.userId;
    post.content = request.form.Value("content");
    post.postedAt = Forums::Now();
    if (type == "reply") {
        if (!request.form.Has("parent_id"))
            return Answer::Failure(MissingFieldText("parent_id"));
        const std::optional<int> parentId = ParseId(request.form.Value("parent_id"));
        std::optional<ForumPost> parent = parentId ? backend.forums.FindPost(*parentId) : std::nullopt;
        // A reply to a reply answers its topic.
        if (parent && parent->parentId)
            parent = backend.forums.FindPost(*parent->parentId);
        // The parent must lie in the forum the form names, so a reply cannot end up in a different
        // forum from its topic.
        if (!parent || parent->forumId != forum->id)
            return Answer::Failure(PostNotFound);
        if (IsBlank(post.content))
            return Answer::Failure("Reply cannot be empty");
        // This is the topic's id even when the learner answered a reply: if post 5 replies to
        // topic 2, a reply to 5 is stored under 2.
        post.parentId = parent->id;
        // A reply takes its topic's title; the form has to carry a "title" field, but its text is
        // not used for replies.
        post.title = parent->title;
    } else {
        // Only starting a topic is restricted in a news forum; replies took the other branch and
        // are open to other learners.
        if (forum->kind == ForumKind::News && !caller.IsModerator(backend.accounts))
            return Answer::Failure("Only a moderator may start a topic here.");
        post.title = request.form.Value("title");
        if (IsBlank(post.title))
            return Answer::Failure("Please enter forum title");
        if (IsBlank(post.content))
            return Answer::Failure("Please enter forum details");
    }
    // The local post is moved from here, so the answer is built from the stored post that Add
    // returns.
    const ForumPost added = backend.forums.Add(std::move(post));
    // This form asks for no "timestamp_offset", so the item is built with an offset of 0.
    return Answer::Success(backend.forums.Item(added, RecordOf(backend, added.userId), 0), "Your post has been saved.");
}

Answer EditPost(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"title", "content", "user_id", "post_id"});
    if (checked.refusal)
        return *checked.refusal;
    const Caller caller {checked.userId, {}};
    const NamedPost named = PostOf(request, backend);
    if (named.refusal)
        return *named.refusal;
    // The post has to be found first, since the rule compares its author with the caller.
    if (auto refused = RequireAuthorOrModerator(caller, *named.post, backend))
        return *refused;
    // "status" "A" approves a reported post: the moderators' only.
    const bool approve = request.form.Has("status");
    if (approve && request.form.Value("status") != "A")
        return Answer::Failure("Unknown post status.");
    // A second check is needed because the one above also lets the author through: without it,
    // authors could clear the reports on their own posts.
    if (approve)
        if (auto refused = caller.RequireModerator(backend.accounts))
            return *refused;
    const std::string title(request.form.Value("title"));
    const std::string content(request.form.Value("content"));
    if (IsBlank(title))
        return Answer::Failure("Please enter forum title");
    if (IsBlank(content))
        return Answer::Failure("Please enter forum details");
    // Runs on the stored post, after all checks have passed. Approving means emptying its reports,
    // and the title and text are saved in the same step; an ordinary edit leaves the reports in
    // place.
    backend.forums.Update(named.post->id, [&](ForumPost& post) {
        post.title = title;
        post.content = content;
        if (approve)
            post.reports.clear();
    });
    return Answer::Success(json::array(), approve ? "The post has been approved." : "The post has been updated.");
}

Answer DeletePost(const Request& request, Backend& backend)
{
    // The form has only "post_id": the token says who asks.
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    if (!request.form.Has("post_id"))
        return Answer::Failure(MissingFieldText("post_id"));
    const NamedPost named = PostOf(request, backend);
    if (named.refusal)
        return *named.refusal;
    // The same rule as for edits, checked before anything is removed.
    if (auto refused = RequireAuthorOrModerator(caller, *named.post, backend))
        return *refused;
    backend.forums.Remove(named.post->id);
    return Answer::Success(json::array(), "The post has been deleted.");
}

// Any learner may report a post, so RequireAuthorOrModerator has no place here; the report is kept
// under the id that CheckLearner confirmed.
Answer FlagPost(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "post_id", "report_type"});
    if (checked.refusal)
        return *checked.refusal;
    const NamedPost named = PostOf(request, backend);
    if (named.refusal)
        return *named.refusal;
    // One of the reasons, or the explained one with its explanation.
    const std::string reason(request.form.Value("report_type"));
    const std::vector<std::string> reasons = backend.forums.ReportReasons();
    // The colon and the space belong to the prefix, so what follows it is the explanation alone.
    constexpr std::string_view Explained = "other (explain): ";
    // The bare "other (explain)" is turned down even if it is among the reasons, because it says
    // nothing without an explanation.
    const bool listed = std::find(reasons.begin(), reasons.end(), reason) != reasons.end() && reason != "other (explain)";
    // "other (explain): rude words" passes, while the prefix followed by blanks alone does not.
    // The prefix test must come first, as substr throws when the text is shorter than the prefix.
    const bool explained = reason.starts_with(Explained) && !IsBlank(std::string_view(reason).substr(Explained.size()));
    if (IsBlank(reason) || (!listed && !explained))
        return Answer::Failure("Please select a report option.");
    backend.forums.Update(named.post->id, [&](ForumPost& post) {
        // One report per learner: a second one changes its reason.
        auto mine = std::find_if(post.reports.begin(), post.reports.end(), [&](const ForumReport& report) { return report.userId == checked.userId; });
        // If learner 7 reports a post twice, it still holds one report from 7, with the later
        // reason.
        if (mine != post.reports.end())
            mine->reason = reason;
        else
            post.reports.push_back({checked.userId, reason});
    });
    return Answer::Success(json::array(), "Thank you. The post has been reported to the moderators.");
}

// A friend as the friend panel lists them: what anyone may see of them (never
// the e-mail; the description and place only from a shared profile), their
// count of topics and that they are the caller's friend.
json FriendEntry(const Backend& backend, int friendId)
{
    // Two sources are used on purpose: the picture comes from the full record, while the name,
    // place, description and user type come from the public profile, so that private settings stay
    // out of the answer.
    const json record = RecordOf(backend, friendId);
    const json profile = UserRecords::PublicProfile(record);
    // The object test matters because value() throws on anything that is no JSON object, such as
    // the null used when there are no settings.
    auto setting = [](const json& user, const char* key) {
        const json settings = user.value("usersetting", json());
        return settings.is_object() ? settings.value(key, json()) : json();
    };
    // The picture shows on every post of theirs too.
    return {{"id", friendId}, {"name", profile.value("name", json())}, {"email", nullptr}, {"image", setting(record, "FullProfileImageUrl")},
        {"location", setting(profile, "location")}, {"profile_desc", setting(profile, "profile_desc")}, {"userType", profile.value("userType", json())},
        {"postCounter", backend.forums.PostsBy(friendId, std::nullopt).size()}, {"friendstatus", true}};
}

Answer GetUsersFriends(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id"});
    if (checked.refusal)
        return *checked.refusal;
    json friends = json::array();
    // FriendEntry writes "friendstatus" as true without checking, which holds because its ids come
    // from the caller's own friend list.
    for (int friendId : backend.friends.FriendsOf(checked.userId))
        friends.push_back(FriendEntry(backend, friendId));
    // The count must stay ahead of the list: braced initializers are evaluated left to right, so
    // the size is read before the list is moved away.
    return Answer::Success({{"count", friends.size()}, {"resultSet", std::move(friends)}});
}

} // namespace

void AddForumEndpoints(Router& router, Backend& backend)
{
    // Calls that only read are POST routes too, because the handlers take their arguments from the
    // form.
    router.Post("forum/getForum.json", WithBackend(backend, GetForum));
    router.Post("forum/getPostList.json", WithBackend(backend, GetPostList));
    router.Post("forum/getFlagPostList.json", WithBackend(backend, GetFlagPostList));
    router.Post("forum/getPost.json", WithBackend(backend, GetPost));
    router.Post("forum/createPost.json", WithBackend(backend, CreatePost));
    router.Post("forum/editPost.json", WithBackend(backend, EditPost));
    router.Post("forum/deletePost.json", WithBackend(backend, DeletePost));
    router.Post("forum/FlagAPost.json", WithBackend(backend, FlagPost));
    router.Post("users/getUsersFriends.json", WithBackend(backend, GetUsersFriends));
}

} // namespace devserver
