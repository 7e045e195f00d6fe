#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct Model : Component {};

// The request stays with the caller and must outlive the task; AwaitOwned below is the variant for
// tests in which the task's end must also end the request.
Task AwaitInto(WebRequest* request, bool* done)
{
    co_await *request;
    *done = true;
}

// Holds the request in the task's own frame, so stopping the task destroys it.
Task AwaitOwned(WebRequest request, bool* done)
{
    co_await request;
    *done = true;
}

// The server is a base before the harness: the engine's connections close first.
class WebRequestTest : public ::testing::Test, public testing_support::LoopbackServer, public testing_support::Harness {
protected:
    // The scene is loaded before `root` is used to create the child. The object names matter,
    // because a test further down expects the path "Root/Owner" in the log.
    WebRequestTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { root = &scene.CreateRoot("Root"); });
        Engine().Scenes().LoadSceneNow("Main");
        owner = &root->CreateChild("Owner").AddComponent<Model>();

        server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, world", "text/plain"); });
        // Writes the method, the content type, the raw body and then the decoded fields, one to a
        // line. The decoded fields come out of a map sorted by name, so only the raw body shows
        // the order in which they were sent.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string fields;
            for (const auto& [name, value] : req.params)
                fields += name + "=" + value + "\n";
            res.set_content(req.method + "\n" + req.get_header_value("Content-Type") + "\n" + req.body + "\n" + fields, "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Get("/header",
            [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.get_header_value("Authorization"), "text/plain"); });
        // Answers with whatever code the path names: /status/404 gives 404 with the text "body of
        // 404".
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
        });
        server.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/file"); });
        server.Get("/redirect-text", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server.Get("/redirect-500", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/500"); });
        // Runs on a thread of the server and blocks there. The predicate covers a release that
        // came before the wait as well as spurious wake-ups, and the 10 s cap lets the handler end
        // even if no release comes.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_released.wait_for(lock, 10s, [this] { return m_release; });
            res.set_content("late", "text/plain");
        });
        // One red and one blue pixel side by side, so a picture with swapped sides or swapped
        // channels would be noticed.
        server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            Texture picture(2, 1);
            picture.SetPixel(0, 0, {1, 0, 0, 1});
            picture.SetPixel(1, 0, {0, 0, 1, 1});
            auto png = EncodePng(picture).Value();
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        // The content type claims a picture while the body is HTML, so a client that trusted the
        // header would be fooled.
        server.Get(
            "/not-a-picture.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>not a picture</html>", "image/png"); });
        // Lists the parts as name, file name, content type and content, sorted by name because
        // httplib keeps them in a map.
        server.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            std::string parts;
            for (const auto& [name, file] : req.files)
                parts += name + "|" + file.filename + "|" + file.content_type + "|" + file.content + "\n";
            res.set_content(parts, "text/plain");
        });
    }

    // Runs before the server base is destroyed, so a handler still blocked in /slow need not sit
    // out its 10 s.
    ~WebRequestTest() override { ReleaseSlowAnswers(); }

    void ReleaseSlowAnswers()
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so a handler cannot miss it between testing the flag and going to
        // sleep. It is not cleared again: from here on, /slow answers at once in this test.
        m_release = true;
        m_released.notify_all();
    }

    // Sends `request` from a task on the owner and runs frames until the task resumes.
    WebRequest Fetch(WebRequest request)
    {
        // Local to the call, so one Fetch after another needs no reset. The task holds the
        // addresses of this flag and of the parameter, which is why the frames run before the
        // return.
        bool done = false;
        owner->StartTask(AwaitInto(&request, &done));
        EXPECT_TRUE(RunUntil([&] { return done; })) << request.Url();
        return request;
    }

    WebService& Web() { return WebService::Current(); }

    SceneObject* root = nullptr;
    // Sits on a child of its own, so a test can destroy or deactivate that object and leave the
    // root alone.
    Model* owner = nullptr;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    // Guarded by `m_mutex`, since the test thread writes it and server threads read it.
    bool m_release = false;
};

TEST_F(WebRequestTest, GetAnswersTextBytesAndStatus)
{
    WebRequest request = Fetch(WebRequest::Get(Url("/text")));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Text(), "hello, world");
    EXPECT_EQ(request.Bytes().size(), 12u);
    EXPECT_TRUE(request.Error().empty());
    EXPECT_EQ(Web().InFlightCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsFieldsInOrderEscapedAsUtf8)
{
    WebForm form;
    form.AddField("zeta", "a&b=c");
    form.AddField("plus", "1+1");
    form.AddField("space", "two words");
    // Non-ASCII text is escaped byte by byte from its UTF-8 form: á is the two bytes C3 A1 and
    // becomes %C3%A1. A space becomes %20 and a plus %2B, so the server cannot mistake one for the
    // other.
    form.AddField("word", "Veyári 日本");
    WebRequest request = Fetch(WebRequest::Post(Url("/echo"), form));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Text(),
        "POST\n"
        "application/x-www-form-urlencoded\n"
        "zeta=a%26b%3Dc&plus=1%2B1&space=two%20words&word=Vey%C3%A1ri%20%E6%97%A5%E6%9C%AC\n"
        // What the server decoded, sorted by name.
        "plus=1+1\n"
        "space=two words\n"
        "word=Veyári 日本\n"
        "zeta=a&b=c\n");
}

TEST_F(WebRequestTest, PutSendsTheBodyAsAUrlEncodedForm)
{
    WebForm form;
    form.AddField("user_id", "7");
    form.AddField("type", "exercise");
    WebRequest request = Fetch(WebRequest::Put(Url("/echo"), form));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    // The raw body has user_id first, as it was added; the decoded lines have type first because
    // they are sorted.
    EXPECT_EQ(request.Text(), "PUT\napplication/x-www-form-urlencoded\nuser_id=7&type=exercise\ntype=exercise\nuser_id=7\n");
}

TEST_F(WebRequestTest, CallerNamedHeadersAreSentAndLineBreaksAreRefused)
{
    WebRequest request = WebRequest::Get(Url("/header"));
    EXPECT_TRUE(request.SetHeader("Authorization", "Bearer abc.def"));
    request = Fetch(std::move(request));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Text(), "Bearer abc.def");

    // Four ways to break a header: a line break in the value, which would smuggle in a second
    // header, a line break in the name, an empty name, and a colon in the name.
    for (auto [name, value] : {std::pair {"Authorization", "Bearer x\r\nX-Admin: 1"}, {"X-A\nB", "v"}, {"", "v"}, {"A:B", "v"}}) {
        WebRequest refused = WebRequest::Get(Url("/header"));
        EXPECT_FALSE(refused.SetHeader(name, value)) << name;
        ScopedLogCapture log;
        // The request is sent although SetHeader said no. The refusal stays with the request, so a
        // caller who ignores the return value gets a failure and not a request that lacks its
        // header.
        refused = Fetch(std::move(refused));
        EXPECT_FALSE(refused.Succeeded());
        EXPECT_NE(refused.Error().find("header refused"), std::string::npos);
        EXPECT_EQ(refused.StatusCode(), 0);
        // The refused value may hold a credential, so the log must not quote it.
        EXPECT_FALSE(log.Contains("Bearer"));
    }
}

TEST_F(WebRequestTest, ErrorStatusesFailWithStatusAndReasonAndKeepTheBody)
{
    struct Case {
        int status;
        const char* error;
    };
    // 499 has no standard reason phrase and shows the general wording that is used then.
    for (Case c : {Case {401, "401 Unauthorized"}, {404, "404 Not Found"}, {500, "500 Internal Server Error"}, {499, "499 HTTP Error"}}) {
        ScopedLogCapture log;
        // The query is there for the log check below; the route matches on the path alone.
        WebRequest request = Fetch(WebRequest::Get(Url("/status/" + std::to_string(c.status) + "?key=secret")));
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Error(), c.error);
        EXPECT_EQ(request.StatusCode(), c.status);
        EXPECT_EQ(request.Text(), "body of " + std::to_string(c.status));
        // The log names the method, the path and the outcome, never the query.
        EXPECT_TRUE(log.Contains("GET /status/" + std::to_string(c.status) + ": failed (" + c.error + ")")) << log.Text();
        EXPECT_FALSE(log.Contains("secret"));
    }
    // A code without a name of its own still succeeds when it lies in the 200 range.
    WebRequest fine = Fetch(WebRequest::Get(Url("/status/298")));
    EXPECT_TRUE(fine.Succeeded());
}

TEST_F(WebRequestTest, ARefusedConnectionFailsWithTheTransportsDescription)
{
    ScopedLogCapture log;
    WebRequest request = Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/text"));
    EXPECT_FALSE(request.Succeeded());
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(request.Error().find("onnect"), std::string::npos) << request.Error();
    EXPECT_EQ(request.StatusCode(), 0);
}

TEST_F(WebRequestTest, ATimeOutTakesTheFailurePathOnTheEngineClock)
{
    ScopedLogCapture log;
    WebRequest request = WebRequest::Get(Url("/slow"));
    request.SetTimeout(0.5s);
    bool done = false;
    owner->StartTask(AwaitInto(&request, &done));
    // The two steps add up to exactly 0.5 s, and reaching the limit is enough to end the request.
    // Advance moves the engine clock, so the result does not hang on how long the server really
    // holds the answer.
    Advance(0.4s);
    EXPECT_FALSE(done);
    Advance(0.1s);
    ASSERT_TRUE(done);
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Error(), "Operation timed out after 500 milliseconds");
    EXPECT_EQ(Web().InFlightCount(), 0u);
}

TEST_F(WebRequestTest, RedirectsAreFollowedOverHttpButNoOtherScheme)
{
    WebRequest followed = Fetch(WebRequest::Get(Url("/redirect-text")));
    EXPECT_TRUE(followed.Succeeded()) << followed.Error();
    EXPECT_EQ(followed.Text(), "hello, world");

    ScopedLogCapture log;
    WebRequest refused = Fetch(WebRequest::Get(Url("/redirect-ftp")));
    EXPECT_FALSE(refused.Succeeded());
    // The error has to name the scheme that was refused.
    EXPECT_NE(refused.Error().find("ftp"), std::string::npos) << refused.Error();

    // No redirect is involved here: the scheme rule also holds for the first address.
    WebRequest direct = Fetch(WebRequest::Get("file:///etc/hostname"));
    EXPECT_FALSE(direct.Succeeded());
}

TEST_F(WebRequestTest, ACallbackReportsOnceWhileItsOwnerLives)
{
    std::vector<std::string> answers;
    // The request is a temporary that is gone at the end of this statement, and the callback still
    // has to come.
    WebRequest::Get(Url("/text")).Send(owner, [&](WebRequest& answer) { answers.emplace_back(answer.Text()); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    // Extra frames give a second report the chance to show up; the comparison then demands exactly
    // one answer.
    RunFrames(3);
    EXPECT_EQ(answers, std::vector<std::string> {"hello, world"});

    // An exception ends the callback only; it is logged with the owner.
    ScopedLogCapture log;
    bool reported = false;
    WebRequest::Get(Url("/status/404")).Send(owner, [&](WebRequest& answer) {
        // Set before the throw, because nothing after it runs and the wait below would not end.
        reported = true;
        throw std::runtime_error("missing key \"data\" in " + std::string(answer.Error()));
    });
    ASSERT_TRUE(RunUntil([&] { return reported; }));
    EXPECT_TRUE(log.Contains("Model on \"Root/Owner\"")) << log.Text();
    // The 404 inside the message shows that the callback is also called for a failed request and
    // can read its error.
    EXPECT_TRUE(log.Contains("missing key \"data\" in 404 Not Found"));
}

TEST_F(WebRequestTest, ARequestWhoseOwnerIsDestroyedNeverReportsAndIsCancelled)
{
    int reports = 0;
    WebRequest::Get(Url("/slow")).Send(owner, [&](WebRequest&) { ++reports; });
    RunFrames(2);
    // Proves that the transfer is really open, without which the zero further down would mean
    // nothing.
    EXPECT_EQ(Web().InFlightCount(), 1u);
    SceneObject::Destroy(&owner->Owner());
    RunFrames(2);
    EXPECT_EQ(Web().InFlightCount(), 0u);
    // The late answer is let go after the cancellation, and 20 frames give it time to arrive. Only
    // then does a count of 0 reports say something.
    ReleaseSlowAnswers();
    RunFrames(20);
    EXPECT_EQ(reports, 0);
}

TEST_F(WebRequestTest, StoppingTheAwaitingTaskCancelsItsTransfer)
{
    bool done = false;
    owner->StartTask(AwaitOwned(WebRequest::Get(Url("/slow")), &done));
    RunFrames(2);
    EXPECT_EQ(Web().InFlightCount(), 1u);
    // Deactivating the object stops its tasks at once: the task's frame is destroyed along with
    // the request it holds, so the count is 0 before another frame has run.
    owner->Owner().SetActive(false);
    EXPECT_EQ(Web().InFlightCount(), 0u);
    ReleaseSlowAnswers();
    RunFrames(20);
    EXPECT_FALSE(done);
}

// libcurl opens with the process's first request, at the start of the frame
// after it was sent; a request gone before then leaves nothing behind. Only a
// process in which no test has opened libcurl yet (ctest runs each test in a
// process of its own) sees it.
TEST_F(WebRequestTest, RequestsSentBeforeLibcurlOpensStartWithTheNextFrame)
{
    if (detail::CurlTried())
        GTEST_SKIP() << "an earlier test of this process opened libcurl";
    bool done = false;
    WebRequest first = WebRequest::Get(Url("/text"));
    owner->StartTask(AwaitInto(&first, &done));
    auto& other = root->CreateChild("Other").AddComponent<Model>();
    bool otherDone = false;
    other.StartTask(AwaitOwned(WebRequest::Get(Url("/text")), &otherDone));
    EXPECT_EQ(Web().InFlightCount(), 2u);
    EXPECT_FALSE(detail::CurlTried()) << "sending opened libcurl in the sender's frame";

    other.Owner().SetActive(false); // its request is cancelled before it ever started
    EXPECT_EQ(Web().InFlightCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(detail::CurlTried());
    EXPECT_TRUE(first.Succeeded()) << first.Error();
    EXPECT_EQ(first.Text(), "hello, world");
    EXPECT_FALSE(otherDone);
    EXPECT_EQ(Web().InFlightCount(), 0u);
}

TEST_F(WebRequestTest, PicturesDecodeAndABodyThatDoesNotIsAFailedDownload)
{
    WebRequest picture = Fetch(WebRequest::GetTexture(Url("/picture.png")));
    ASSERT_TRUE(picture.Succeeded()) << picture.Error();
    auto texture = picture.DownloadedTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    // Checks the right-hand pixel, which must be the blue one.
    EXPECT_EQ(texture->GetPixel(1, 0), (Color {0, 0, 1, 1}));

    ScopedLogCapture log;
    WebRequest garbage = Fetch(WebRequest::GetTexture(Url("/not-a-picture.png")));
    EXPECT_FALSE(garbage.Succeeded());
    // The transfer itself went well, so the status stays 200 and the body stays readable; the
    // failed decoding alone makes this a failure.
    EXPECT_EQ(garbage.StatusCode(), 200);
    EXPECT_NE(garbage.Error().find("does not decode"), std::string::npos) << garbage.Error();
    EXPECT_FALSE(garbage.DownloadedTexture());
    EXPECT_EQ(garbage.Text(), "<html>not a picture</html>");
}

TEST_F(WebRequestTest, MultipartUploadCarriesTheFilePartAndTextFields)
{
    MultipartForm form;
    form.AddField("note", "a + b & c");
    // Includes a zero byte, which would cut the content short wherever it was treated as a C
    // string.
    form.AddFile("file", "screenshot.png", "image/png", {0x89, 'P', 'N', 'G', 0x00, 0x01});
    WebRequest request = Fetch(WebRequest::Post(Url("/upload"), form));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    using namespace std::string_literals;
    // The `s` suffix keeps the zero byte in the expected text. The file comes first because "file"
    // sorts before "note", and the text field has an empty file name and content type and arrives
    // without URL escaping.
    EXPECT_EQ(request.Text(), "file|screenshot.png|image/png|\x89PNG\x00\x01\nnote|||a + b & c\n"s);
}

TEST_F(WebRequestTest, ReachabilityNeedsAStatusFrom200To298)
{
    ScopedLogCapture log;
    EXPECT_TRUE(IsReachable(Url("/text")));
    EXPECT_TRUE(IsReachable(Url("/status/298")));
    // 299 is the first code outside the range, although it is formally a success.
    EXPECT_FALSE(IsReachable(Url("/status/299")));
    EXPECT_FALSE(IsReachable(Url("/status/404")));
    // The redirect is followed and the 500 at its end decides, not the 302 on the way.
    EXPECT_FALSE(IsReachable(Url("/redirect-500")));
    EXPECT_FALSE(IsReachable("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/"));
}

TEST_F(WebRequestTest, ReachabilityGivesUpAfterItsBoundedWait)
{
    ScopedLogCapture log;
    // This wait is measured in real time, since the call blocks and no frames run meanwhile. The
    // 1.5 s leaves room for a slow machine but stays well below the 10 s that the server would
    // hold the answer.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(IsReachable(Url("/slow"), 0.2s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1.5s);
}

TEST(WebFormTest, EncodesLikeCurlEscape)
{
    struct Case {
        const char* value;
        const char* encoded;
    };
    // Letters, digits and - . _ ~ pass unchanged. The other values become a percent sign and two
    // upper-case hex digits per byte, so é with its two bytes gives %C3%A9.
    for (Case c : {Case {"", ""}, {"AZaz09-._~", "AZaz09-._~"}, {" ", "%20"}, {"+", "%2B"}, {"&=?#/%", "%26%3D%3F%23%2F%25"}, {"é", "%C3%A9"}, {"\n", "%0A"}}) {
        // AppendEscaped adds to what is already there, so every case starts with an empty string.
        std::string out;
        WebForm::AppendEscaped(out, c.value);
        EXPECT_EQ(out, c.encoded) << c.value;
    }
    WebForm form;
    EXPECT_EQ(form.Encode(), "");
    form.AddField("a b", "");
    // The same name again adds a second field and does not replace the first; an empty value still
    // writes its equals sign.
    form.AddField("a b", "2");
    EXPECT_EQ(form.Encode(), "a%20b=&a%20b=2");
}

} // namespace
