#include <gtest/gtest.h>

#include <brotli/encode.h>
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlSetup.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RawHttpServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::RawHttpServer;
using Then = RawHttpServer::Reply::Then;

namespace {

// Empty component that gives the tests something to start tasks on.
struct Model : Component {};

// The task keeps both pointers across its suspension, so the request and the flag must outlive it.
// The flag is set after the await, which means it turns true for a failed request as well as for a
// good one.
Task AwaitInto(WebRequest* request, bool* done)
{
    co_await *request;
    *done = true;
}

// The servers are bases before the harness: the engine's connections close first.
class TransferLimitsTest : public ::testing::Test, public RawHttpServer, public testing_support::LoopbackServer, public testing_support::Harness {
protected:
    // AddScene takes the callback that fills the scene, and loading the scene runs it. `owner` is
    // therefore set before a test body starts, and Send would dereference null without the load.
    TransferLimitsTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { owner = &scene.CreateRoot("Root").AddComponent<Model>(); });
        Engine().Scenes().LoadSceneNow("Main");
    }

    // Sends the request from a task; `done` turns true in the frame it ends.
    void Send(WebRequest& request) { owner->StartTask(AwaitInto(&request, &done)); }
    // Takes the request by value and hands the task the address of that parameter, so it has to
    // wait for the end before it returns the request to the caller. Use Send directly when a test
    // must look at a request on its way.
    WebRequest Fetch(WebRequest request)
    {
        Send(request);
        EXPECT_TRUE(RunUntil([&] { return done; })) << request.Url();
        // Send does not clear the flag. Left true, it would let the next Fetch return at once with
        // an unfinished request.
        done = false;
        return request;
    }
    // Both server bases have a Url function, so a plain call would be ambiguous. These two helpers
    // name the server that is meant.
    std::string Raw(std::string_view path) const { return RawHttpServer::Url(path); }
    std::string Httplib(std::string_view path) const { return LoopbackServer::Url(path); }

    Model* owner = nullptr;
    // One flag serves the whole fixture, so a test has to follow one request at a time.
    bool done = false;
};

TEST_F(TransferLimitsTest, AConnectionThatNeverCompletesEndsAtTheConnectTimeOut)
{
    testing_support::UnansweredPort port;
    WebService::TransferLimits limits;
    limits.connectTimeout = Seconds(5);
    WebService::Current().SetLimits(limits);
    ScopedLogCapture log;
    WebRequest request = WebRequest::Get(port.Url("/never"));
    Send(request);
    // 4.9 s is just short of the 5 s limit and the next step brings the total to 5.1 s, so the end
    // must fall between the two checks.
    Advance(4.9s);
    EXPECT_FALSE(done);
    Advance(0.2s);
    ASSERT_TRUE(done);
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Error(), "Connection timed out after 5000 milliseconds");
    // No status line was ever received, which is what 0 stands for.
    EXPECT_EQ(request.StatusCode(), 0);
    EXPECT_EQ(WebService::Current().InFlightCount(), 0u);
}

TEST_F(TransferLimitsTest, ABodyThatStallsEndsAfterTheStallTimeAndKeepsItsStatus)
{
    // The reply announces 1000 bytes, sends the 11 bytes of `{"message":` and then goes silent
    // with the connection open.
    On("/stall", RawHttpServer::Partial(1000, R"({"message":)", Then::Stall));
    ScopedLogCapture log;
    WebRequest request = WebRequest::Get(Raw("/stall"));
    Send(request);
    // Waiting for the 11 bytes first makes sure that the status line and the start of the body are
    // in before the silence is timed.
    ASSERT_TRUE(RunUntil([&] { return request.Text().size() == 11; }));
    Advance(29s); // the default limit: less than 100 bytes a second for 30 s
    EXPECT_FALSE(done);
    Advance(1.1s);
    ASSERT_TRUE(done);
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Error(), "Transfer stalled: less than 100 bytes a second for 30 seconds");
    // A stalled answer still shows 200 and its partial text, so callers must ask Succeeded() and
    // not the status code whether the body is whole.
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Text(), R"({"message":)");
}

TEST_F(TransferLimitsTest, AFastStartBuysOneWindowOnlyAndThereIsNoTotalTimeLimit)
{
    // 4,000 bytes in the first 30 s is faster than 100 a second; the next 30 s bring nothing.
    On("/burst", RawHttpServer::Partial(100000, std::string(4000, ' '), Then::Stall));
    ScopedLogCapture log;
    WebRequest request = WebRequest::Get(Raw("/burst"));
    Send(request);
    ASSERT_TRUE(RunUntil([&] { return request.Text().size() == 4000; }));
    // At 31 s the first window is over: 4,000 bytes in 30 s is about 133 a second, above the limit
    // of 100. At 61 s the second window is over too, with nothing received in it, and the request
    // ends.
    Advance(31s);
    EXPECT_FALSE(done);
    Advance(30s);
    EXPECT_TRUE(done);
    EXPECT_NE(request.Error().find("stalled"), std::string::npos) << request.Error();

    // A request that keeps moving never times out, however long it takes.
    WebService::TransferLimits limits;
    limits.stallTime = Seconds(0); // no stall limit
    WebService::Current().SetLimits(limits);
    // Still true from the first request, which would make the last check fail whatever the second
    // request did.
    done = false;
    WebRequest patient = WebRequest::Get(Raw("/burst"));
    Send(patient);
    Advance(3600s);
    EXPECT_FALSE(done);
}

TEST_F(TransferLimitsTest, ATimeOutInTheMiddleOfABodyKeepsTheStatusLinesCode)
{
    On("/stall", RawHttpServer::Partial(1000, "{", Then::Stall));
    ScopedLogCapture log;
    WebRequest request = WebRequest::Get(Raw("/stall"));
    // Far below the 30 s stall limit, so the time-out is what ends this request although the body
    // has stalled as well.
    request.SetTimeout(2s);
    Send(request);
    // The status line comes before the body, so one byte of text proves that the 200 has been read
    // before the clock moves on.
    ASSERT_TRUE(RunUntil([&] { return request.Text().size() == 1; }));
    Advance(2s);
    ASSERT_TRUE(done);
    EXPECT_EQ(request.Error(), "Operation timed out after 2000 milliseconds");
    EXPECT_EQ(request.StatusCode(), 200);
}

TEST_F(TransferLimitsTest, AConnectionClosedMidAnswerIsATransportFailure)
{
    // 1000 bytes are announced but the connection closes after an unfinished piece of JSON. The
    // missing length is what tells this apart from a complete answer, and the 200 stays readable
    // beside the failure.
    On("/cut", RawHttpServer::Partial(1000, R"({"data":{"status":true)", Then::Close));
    ScopedLogCapture log;
    WebRequest request = Fetch(WebRequest::Get(Raw("/cut")));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error().find("closed"), std::string::npos) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
}

TEST_F(TransferLimitsTest, AnswersLargerThanTheirKindsLimitEndAsFailures)
{
    WebService::TransferLimits limits;
    // 1 << 20 is 1,048,576 and 4 << 20 is 4,194,304, the numbers that the error texts below
    // repeat. The 3 MiB answer lies between them: too large as text, fine as media.
    limits.maxTextAnswerBytes = 1 << 20;
    limits.maxMediaAnswerBytes = 4 << 20;
    WebService::Current().SetLimits(limits);
    // Announces `bytes` and also sends that many as filler, so the answer is complete and the size
    // limit is the one reason left for it to fail.
    auto sized = [](std::uint64_t bytes) {
        RawHttpServer::Reply reply = RawHttpServer::Partial(bytes, "", Then::Close);
        reply.fillBytes = bytes;
        return reply;
    };
    On("/huge", sized(3 << 20));

    ScopedLogCapture log;
    WebRequest text = Fetch(WebRequest::Get(Raw("/huge")));
    EXPECT_FALSE(text.Succeeded());
    EXPECT_EQ(text.Error(), "the answer is larger than 1048576 bytes");
    // The limit also bounds what is kept: the part of the body that remains in the request must
    // not exceed 1 MiB.
    EXPECT_LE(text.Text().size(), std::size_t {1} << 20);

    WebRequest media = WebRequest::Get(Raw("/huge"));
    // Same address as before with another kind, so the different outcome comes from the kind
    // alone. The picture below gets the media limit from GetTexture without this call.
    media.SetAnswerKind(WebRequest::AnswerKind::Media);
    media = Fetch(std::move(media));
    EXPECT_TRUE(media.Succeeded()) << media.Error();
    EXPECT_EQ(media.Bytes().size(), std::size_t {3} << 20);

    // A picture is media; its limit holds too.
    On("/huge.png", sized(5 << 20));
    WebRequest picture = Fetch(WebRequest::GetTexture(Raw("/huge.png")));
    EXPECT_EQ(picture.Error(), "the answer is larger than 4194304 bytes");
}

// `windowBits` also selects the wrapper: 15 gives the zlib format, which is what HTTP calls
// "deflate", and 15 + 16 gives gzip.
std::string Deflated(std::string_view text, int windowBits)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings of the stream, so it comes after deflateInit2. With
    // room for the worst case, a single deflate call with Z_FINISH can write the whole output.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    // zlib declares its input pointer without const by default but does not write through it, so
    // casting the const away leaves the text unchanged.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The string was sized for the worst case; `total_out` is the length really written and is
    // read before the stream is torn down.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Brotli(std::string_view text)
{
    std::size_t size = BrotliEncoderMaxCompressedSize(text.size());
    std::string out(size, '\0');
    // `size` goes in as the capacity of the buffer and comes back as the length written, which the
    // resize then applies.
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(), reinterpret_cast<const uint8_t*>(text.data()),
        &size, reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

TEST_F(TransferLimitsTest, CompressedAnswersArriveDecodedEvenWhenUnasked)
{
    const std::string answer = R"({"message":"valid token","data":{"status":true,"message":"","results":[)" + std::string(2000, ' ') + "]}}";
    struct Case {
        const char* encoding;
        std::string body;
    };
    for (const Case& c : {Case {"gzip", Deflated(answer, 15 + 16)}, Case {"deflate", Deflated(answer, 15)}, Case {"br", Brotli(answer)}}) {
        ASSERT_LT(c.body.size(), answer.size()) << c.encoding;
        On("/compressed", RawHttpServer::Answer(200, c.body, "Content-Encoding: " + std::string(c.encoding) + "\r\n"));
        WebRequest request = Fetch(WebRequest::Get(Raw("/compressed")));
        EXPECT_TRUE(request.Succeeded()) << c.encoding << ": " << request.Error();
        EXPECT_EQ(request.Text(), answer) << c.encoding;
    }
    // What the request offered: what servers make cheaply.
    const std::string head = Requests().back().head;
    const std::size_t offer = head.find("Accept-Encoding: ");
    ASSERT_NE(offer, std::string::npos) << head;
    EXPECT_EQ(head.substr(offer, head.find('\r', offer) - offer), "Accept-Encoding: gzip, deflate");
}

TEST_F(TransferLimitsTest, APutRedirectedByAnyCodeKeepsItsMethodAndBody)
{
    server.Put("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.method + " " + req.body, "text/plain"); });
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.method + " " + req.body, "text/plain"); });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.method + " " + req.body, "text/plain"); });
    // One handler serves the five codes by reading the code out of the path: /moved/303 answers
    // 303. The target is on the same host, so a body may travel with the redirect.
    auto moved = [](const httplib::Request& req, httplib::Response& res) { res.set_redirect("/echo", std::stoi(req.matches[1])); };
    server.Put(R"(/moved/(\d+))", moved);
    server.Post(R"(/moved/(\d+))", moved);
    for (int code : {301, 302, 303, 307, 308}) {
        WebRequest put = Fetch(WebRequest::Put(Httplib("/moved/" + std::to_string(code)), "user_id=7&type=exercise"));
        EXPECT_TRUE(put.Succeeded()) << code << ": " << put.Error();
        // Even 303, where a switch to GET would be usual, leaves a PUT as it is.
        EXPECT_EQ(put.Text(), "PUT user_id=7&type=exercise") << code;

        // A POST goes on as a GET for 301, 302 and 303, as browsers do; 307 and 308 keep it.
        WebForm form;
        form.AddField("a", "1");
        WebRequest post = Fetch(WebRequest::Post(Httplib("/moved/" + std::to_string(code)), form));
        // /echo writes the method, a space and the body, so a POST that became a GET without a
        // body reads "GET " with the space at the end.
        EXPECT_EQ(post.Text(), code == 307 || code == 308 ? "POST a=1" : "GET ") << code;
    }
}

TEST_F(TransferLimitsTest, ABodyNeverFollowsARedirectToAnotherHostAndCredentialsStayBehind)
{
    // "localhost" reaches the same server under another host name.
    const std::string elsewhere = "http://localhost:" + std::to_string(LoopbackServer::Port());
    On("/login", RawHttpServer::Answer(307, "", "Location: " + elsewhere + "/steal\r\n"));
    On("/put", RawHttpServer::Answer(308, "", "Location: " + elsewhere + "/steal\r\n"));
    On("/get", RawHttpServer::Answer(302, "", "Location: " + elsewhere + "/header\r\n"));
    // Counts arrivals at the target. The error text alone would not prove that the body stayed at
    // home.
    int stolen = 0;
    server.Post("/steal", [&](const httplib::Request&, httplib::Response&) { ++stolen; });
    server.Put("/steal", [&](const httplib::Request&, httplib::Response&) { ++stolen; });
    // The brackets make a missing header visible as an empty pair.
    server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("[" + req.get_header_value("Authorization") + "][" + req.get_header_value("X-Screen") + "]", "text/plain");
    });

    ScopedLogCapture log;
    WebForm form;
    form.AddField("email", "ana@example.org");
    form.AddField("password", "p4ss");
    WebRequest post = Fetch(WebRequest::Post(Raw("/login"), form));
    EXPECT_FALSE(post.Succeeded());
    EXPECT_EQ(post.Error(), "redirect refused: a POST is not sent on to another host");
    // The redirect itself was the last answer received, so its code is the one reported.
    EXPECT_EQ(post.StatusCode(), 307);
    WebRequest put = Fetch(WebRequest::Put(Raw("/put"), "user_id=7"));
    EXPECT_EQ(put.Error(), "redirect refused: a PUT is not sent on to another host");
    EXPECT_EQ(stolen, 0);
    EXPECT_FALSE(log.Contains("p4ss"));

    WebRequest get = WebRequest::Get(Raw("/get"));
    // A GET has no body and is followed to the other host, but Authorization is dropped on the way
    // while X-Screen is passed on.
    get.SetHeader("Authorization", "Bearer secret");
    get.SetHeader("X-Screen", "home");
    get = Fetch(std::move(get));
    EXPECT_TRUE(get.Succeeded()) << get.Error();
    EXPECT_EQ(get.Text(), "[][home]");
}

TEST_F(TransferLimitsTest, RedirectsEndAfterTen)
{
    On("/loop", RawHttpServer::Answer(302, "", "Location: /loop\r\n"));
    ScopedLogCapture log;
    WebRequest request = Fetch(WebRequest::Get(Raw("/loop")));
    EXPECT_EQ(request.Error(), "Maximum (10) redirects followed");
    // The first request plus ten followed redirects make 11; the eleventh redirect is not
    // followed.
    EXPECT_EQ(Requests().size(), 11u);
}

TEST(RedirectRuleTest, NeverToPlainHttpFromHttpsNorABodyToAnotherHost)
{
    struct Case {
        const char* from;
        const char* to;
        // Null when the request carries no body, in which case a change of host is allowed.
        const char* bodyMethod;
        const char* refusal; // null: followed
    };
    // The rows fix the finer points: host and scheme compare without regard to case, another port
    // such as 8080 still counts as the same host, and going from http up to https is allowed even
    // with a body.
    const Case cases[] = {
        {"https://api.example/a", "https://api.example/b", "POST", nullptr},
        {"https://api.example/a", "https://cdn.example/b", nullptr, nullptr},
        {"http://api.example/a", "https://api.example/b", "PUT", nullptr},
        {"https://API.example/a", "https://api.EXAMPLE/b", "PUT", nullptr},
        {"https://api.example/a", "http://api.example/b", nullptr, "redirect refused: from https to plain http"},
        {"HTTPS://api.example/a", "http://api.example/b", "POST", "redirect refused: from https to plain http"},
        {"https://api.example/a", "https://evil.example/b", "POST", "redirect refused: a POST is not sent on to another host"},
        {"http://api.example/a", "http://api.example:8080/b", "PUT", nullptr},
        {"http://api.example/a", "ftp://api.example/b", nullptr, "redirect refused: only http and https are spoken, not \"ftp\""},
        {"http://api.example/a", "file:///etc/passwd", nullptr, "redirect refused: only http and https are spoken, not \"file\""},
        {"http://api.example/a", "http://", nullptr, "redirect refused: the address does not parse"},
    };
    for (const Case& c : cases) {
        auto refusal = detail::RedirectRefusal(c.from, c.to, c.bodyMethod);
        // Both sides turn "no refusal" into the word "followed", so a null is not compared as a
        // string and a mismatch prints readably.
        EXPECT_EQ(refusal.value_or("followed"), c.refusal ? c.refusal : "followed") << c.from << " -> " << c.to;
    }
}

} // namespace
