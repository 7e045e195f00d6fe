#include <mutex>
#include <string>
#include <vector>

#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

constexpr const char* CmsContent = "sitesetting/fetchCMSContent.json";
// The start of a PNG: its signature and header chunk, as the stand-in checks them.
constexpr char PngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\10\6\0\0\0";
// The array contains NUL bytes, so the length is passed explicitly; a plain conversion from a C
// string would stop at the first one. The "- 1" leaves out the terminator that the literal adds.
const std::string Png(PngBytes, sizeof PngBytes - 1);

// What the content pages' request gets, by its bearer header and "user_id".
class ContentPagesTest : public DevserverTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the server and creates the client through which
        // SiteToken() posts.
        DevserverTest::SetUp();
        demoToken = SiteToken("demo@tavunai.test", "Veyari-demo-1", "1");
    }
    std::string demoToken;
};

TEST_F(ContentPagesTest, ThePagesGoToTheLoginScreenWithoutATokenAndToASignedInUserForThemselvesOnly)
{
    struct Case {
        const char* what;
        httplib::Headers headers;
        Fields form;
        const char* top;    // the top-level "message"
        const char* failed; // data.message of a refusal; none: the pages
    };
    // A header with the scheme but no token. The table keeps it apart from {}, which sends no
    // Authorization header and is answered with "token missing".
    const httplib::Headers none {{"Authorization", "Bearer "}};
    const std::vector<Case> cases {
        {"the login screen: \"Bearer \" alone, no user", none, {{"user_id", ""}}, "valid token", nullptr},
        {"a signed-in user's own", Bearer(demoToken), {{"user_id", "1"}}, "valid token", nullptr},
        {"a token and no user", Bearer(demoToken), {{"user_id", ""}}, "valid token", nullptr},
        {"another user's", Bearer(demoToken), {{"user_id", "2"}}, "valid token", "You may not read or change another user's data."},
        {"a user named without a token", none, {{"user_id", "1"}}, "token missing", ""},
        {"no header at all", {}, {{"user_id", ""}}, "token missing", ""},
        {"an unknown token", Bearer("feedface"), {{"user_id", "1"}}, "invalid token", ""},
        {"no \"user_id\"", none, {}, "valid token", "Missing field \"user_id\"."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson(CmsContent, c.form, c.headers);
        EXPECT_EQ(answer["message"], c.top) << c.what;
        if (c.failed) {
            EXPECT_EQ(answer["data"]["status"], false) << c.what;
            // The wording is compared only where the table gives one; the refusal itself has been
            // checked above.
            if (*c.failed) {
                EXPECT_EQ(answer["data"]["message"], c.failed) << c.what;
            }
            continue;
        }
        ASSERT_EQ(answer["data"]["status"], true) << c.what;
        const json& pages = answer["data"]["results"];
        ASSERT_EQ(pages.size(), 4u) << c.what;
        std::vector<std::string> ids;
        for (const json& page : pages) {
            ids.push_back(page["Id"]);
            for (const char* key : {"tabTitle", "Id", "contentMobile", "imgMobile"})
                EXPECT_TRUE(page.contains(key)) << key;
        }
        // Comparing vectors fixes the order as well as the set; the next test relies on it when it
        // picks pages by index.
        EXPECT_EQ(ids, (std::vector<std::string> {"project", "veyari", "team", "privacy"})) << c.what;
    }
}

TEST_F(ContentPagesTest, OnlyTheProjectPageHasAPictureAndTheServerServesIt)
{
    const json pages = PostJson(CmsContent, {{"user_id", ""}}, {{"Authorization", "Bearer "}})["data"]["results"];
    ASSERT_EQ(pages.size(), 4u);
    const std::string address = pages[0]["imgMobile"];
    ASSERT_TRUE(address.starts_with(server.Root())) << address;
    // The client wants a path, not a full address. Root() has to end in a slash for this to work:
    // with a root of 11 characters, substr(10) begins at that slash and yields "/" plus the rest.
    auto picture = client->Get(address.substr(server.Root().size() - 1).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_TRUE(picture->body.starts_with("\x89PNG"));
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i]["imgMobile"].is_null()) << pages[i]["Id"];
    // The texts are in the rich-text tags the app reads.
    EXPECT_NE(pages[3]["contentMobile"].get<std::string>().find("<b>Privacy</b>"), std::string::npos);
}

// The devserver's log lines; a base listed before the server, so it outlives
// the server's last line.
struct LogLines {
    std::vector<std::string> lines;
    // Guards lines, which the server's log callback fills while the test may be reading.
    std::mutex linesMutex;
};

// The feedback service's stand-in, configured with an id and a key of its own.
class FeedbackServiceTest : protected LogLines, public DevserverTest {
protected:
    FeedbackServiceTest()
        : DevserverTest(Options(*this))
    {
    }
    // Static, because it runs while the DevserverTest base is still waiting for its argument. Only
    // the LogLines base exists by then, and the callback keeps a reference to it.
    static devserver::DevserverOptions Options(LogLines& log)
    {
        devserver::DevserverOptions options;
        options.feedbackApplicationId = "42";
        options.feedbackApiKey = "k-123";
        options.log = [&log](std::string_view line) {
            std::lock_guard lock(log.linesMutex);
            log.lines.emplace_back(line);
        };
        return options;
    }
    httplib::Result Upload(const std::string& query, const httplib::MultipartFormDataItems& parts)
    {
        return client->Post(("/feedback/api/applications/" + query).c_str(), parts);
    }
    httplib::Result Submit(const std::string& query, const Fields& form)
    {
        return client->Post(("/feedback/api/applications/" + query).c_str(), devserver_test::FormBody(form), "application/x-www-form-urlencoded");
    }
    static httplib::MultipartFormDataItems Screenshot(std::string bytes = Png) { return {{"file", std::move(bytes), "screenshot.png", "image/png"}}; }
};

TEST_F(FeedbackServiceTest, CallsNeedTheApplicationsIdAndKey)
{
    // Wrong key, no key, wrong id, blank key and blank id: each call has a valid screenshot, so
    // the 403 can only come from the id and key.
    for (const char* query : {"42/upload", "42/upload?key=wrong", "7/upload?key=k-123", "42/submit?key=", "/upload?key=k-123"}) {
        auto answer = Upload(query, Screenshot());
        ASSERT_TRUE(answer) << query;
        EXPECT_EQ(answer->status, 403) << query;
    }
    EXPECT_EQ(server.State().feedback.UploadCount(), 0u);
    // Even with the right id and key, the upload path does not take GET.
    auto other = client->Get("/feedback/api/applications/42/upload?key=k-123");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 405);
}

TEST_F(FeedbackServiceTest, AnUploadKeepsAPngAndAnswersItsNumberInBrackets)
{
    struct Case {
        const char* what;
        httplib::MultipartFormDataItems parts;
        int status;
        const char* body;
    };
    // The order matters: numbers start at 1 and go up with each stored picture, so the second row
    // gets "[2]". The four refused rows store nothing, which the count of 2 after the loop
    // confirms.
    const std::vector<Case> cases {
        {"a screenshot", Screenshot(), 200, "[1]"},
        {"another", Screenshot(), 200, "[2]"},
        {"a picture that is no PNG", Screenshot("GIF89a......"), 400, nullptr},
        {"a PNG without its header chunk", Screenshot(Png.substr(0, 8) + "abcdefghijkl"), 400, nullptr},
        {"no file part", {{"image", Png, "screenshot.png", "image/png"}}, 400, nullptr},
        {"a plain field named file", {{"file", Png, "", ""}}, 400, nullptr},
    };
    for (const Case& c : cases) {
        auto answer = Upload("42/upload?key=k-123", c.parts);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
        if (c.body) {
            EXPECT_EQ(answer->body, c.body) << c.what;
        }
    }
    ASSERT_EQ(server.State().feedback.UploadCount(), 2u);
    auto shown = client->Get("/feedback/uploads/2.png");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_EQ(shown->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(shown->body, Png);
    // Only uploads 1 and 2 exist, so 3 is unknown. The second path lacks ".png", and the last
    // decodes to "../1.png", which must not lead to upload 1.
    for (const char* path : {"/feedback/uploads/3.png", "/feedback/uploads/1", "/feedback/uploads/..%2F1.png"}) {
        auto missing = client->Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
    }
}

TEST_F(FeedbackServiceTest, ASubmissionNeedsMessageAndEmailAndAttachesOnlyUploads)
{
    // Stores upload 1, so that in the table "1" names an upload and "2" does not.
    ASSERT_EQ(Upload("42/upload?key=k-123", Screenshot())->status, 200);
    struct Case {
        const char* what;
        Fields form;
        int status;
    };
    // An upload is answered as "[1]", but "attachments[]" takes the bare number: "1" is accepted
    // and "[1]" refused. A client has to strip the brackets in between.
    const std::vector<Case> cases {
        {"no message", {{"email", "ann@tavunai.test"}}, 400},
        {"an empty message", {{"message", ""}, {"email", "ann@tavunai.test"}}, 400},
        {"no e-mail", {{"message", "Hello"}}, 400},
        {"an attachment that names no upload", {{"message", "Hello"}, {"email", "ann@tavunai.test"}, {"attachments[]", "2"}}, 400},
        {"an attachment that is no number", {{"message", "Hello"}, {"email", "ann@tavunai.test"}, {"attachments[]", "[1]"}}, 400},
        {"without attachment", {{"message", "Lovely app"}, {"email", "ann@tavunai.test"}}, 200},
        {"with the upload", {{"message", "A button is cut off"}, {"email", "ben@tavunai.test"}, {"attachments[]", "1"}}, 200},
    };
    for (const Case& c : cases) {
        auto answer = Submit("42/submit?key=k-123", c.form);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
        if (c.status == 200) {
            EXPECT_EQ(answer->body, "Thank you for your feedback! We read every message.") << c.what;
        }
    }
    const auto submissions = server.State().feedback.Submissions();
    // The five refused rows leave no trace; the two accepted ones are kept in the order they were
    // sent.
    ASSERT_EQ(submissions.size(), 2u);
    EXPECT_EQ(submissions[0].message, "Lovely app");
    EXPECT_TRUE(submissions[0].attachments.empty());
    EXPECT_EQ(submissions[1].email, "ben@tavunai.test");
    EXPECT_EQ(submissions[1].attachments, std::vector<int> {1});

    // The log names the calls, never the key, the message or the address.
    std::lock_guard lock(linesMutex);
    // Without any line the loop below would pass without having checked anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        for (const char* secret : {"k-123", "Lovely", "ann@", "ben@"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace
