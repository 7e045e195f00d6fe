/*
 * Checks how web downloads use worker threads: handlers receive the body on a worker, while
 * hand-over and callbacks happen on the frame thread. The fixture sends requests to a loopback
 * server and notes the order and thread of the callbacks. A Recording handler writes what happens
 * to it into a Seen and can be held at a Gate, which lets a test stop one worker at a known point.
 * The last test follows pictures through TextureDownload into files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/store/Files.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Photo.h"

using namespace engine;

namespace {

struct Model : Component {};

// A gate the test opens for a worker that waits at it.
class Gate {
public:
    // The flag is set under the mutex, so a worker between its check and its sleep cannot miss the
    // wake-up. The gate stays open afterwards.
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Returns at once when the gate is already open. The predicate sends the thread back to sleep
    // after a spurious wake-up.
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// What a download handler saw, readable after the handler is gone.
struct Seen {
    // Atomic because a worker sets it while the test polls it. It is written after receivedOn, so
    // a test that sees it true can read that field as well.
    std::atomic<bool> received {false};
    std::thread::id receivedOn;
    bool handedOver = false;
    // Holds the id of no thread until the handler is destroyed, which lets a test poll for the
    // destructor having run.
    std::thread::id destroyedOn;
};

// A handler that records where its stages run, and can be held at a gate on its worker.
class Recording final : public DownloadHandler {
public:
    // The record and the gate are borrowed and must outlive the handler. With a null gate Receive
    // does not wait.
    Recording(Seen& seen, Worker worker, Gate* gate = nullptr)
        : m_seen(seen)
        , m_worker(worker)
        , m_gate(gate)
    {
    }
    ~Recording() override { m_seen.destroyedOn = std::this_thread::get_id(); }

    // Waits before it records anything, so received stays false for as long as the gate holds the
    // worker.
    Status Receive(std::string_view) override
    {
        if (m_gate)
            m_gate->Wait();
        m_seen.receivedOn = std::this_thread::get_id();
        m_seen.received = true;
        return {};
    }
    void HandOver() override { m_seen.handedOver = true; }
    // The test chooses the worker, so that two handlers can be placed on different threads.
    Worker RunsOn() const override { return m_worker; }

private:
    Seen& m_seen;
    Worker m_worker;
    Gate* m_gate;
};

std::string Png(const Texture& picture)
{
    auto png = EncodePng(picture).Value();
    return {png.begin(), png.end()};
}

// The server is a base before the harness: the engine's connections close first.
class DownloadWorkerTest : public ::testing::Test, public testing_support::LoopbackServer, public testing_support::Harness {
protected:
    DownloadWorkerTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { root = &scene.CreateRoot("Root"); });
        Engine().Scenes().LoadSceneNow("Main");
        owner = &root->CreateChild("Owner").AddComponent<Model>();
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, world", "text/plain"); });
        server.Get("/photo.jpg", [](const httplib::Request&, httplib::Response& res) {
            // The picture is encoded on the first request and reused for later ones.
            // Initialization of a function's static is synchronized by the language, whichever
            // server thread gets here first.
            static const std::string jpeg = testing_support::Jpeg(testing_support::Photo());
            res.set_content(jpeg, "image/jpeg");
        });
        Texture small(3, 2, Color {0, 0.5f, 1, 1});
        // One pixel differs from the rest, so the last test can recognize the picture by it.
        small.SetPixel(0, 0, {1, 0, 0, 1});
        server.Get("/small.png", [png = Png(small)](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    }

    // Sends a GET with `handler` through a callback that logs `name`, and runs
    // frames until its transfer has ended (its handler may still be at work).
    void SendAndEnd(const std::string& path, std::unique_ptr<DownloadHandler> handler, std::string name)
    {
        // With a null handler the request goes out without one, as a plain text answer.
        WebRequest request = WebRequest::Get(Url(path));
        if (handler)
            request.SetDownloadHandler(std::move(handler));
        // Ended transfers whose reports are still due stay in the count, so the target is one more
        // than now. With a held download counted as 1, the next call waits for 2.
        const std::size_t ended = Web().EndedCount() + 1;
        // The request is moved into the call, and the callback runs after this method may have
        // returned. It therefore holds its own copy of the name.
        std::move(request).Send(owner, [this, name](WebRequest& answer) {
            reports.push_back(name + (answer.Succeeded() ? "" : " failed"));
            reportThreads.push_back(std::this_thread::get_id());
        });
        // Equal counts mean that no transfer is still on the wire; the requests left in flight
        // wait for a handler or for their turn to report.
        EXPECT_TRUE(RunUntil([&] { return Web().InFlightCount() == Web().EndedCount() && Web().EndedCount() >= ended; })) << path;
    }

    WebService& Web() { return WebService::Current(); }

    SceneObject* root = nullptr;
    Model* owner = nullptr;
    std::vector<std::string> reports;
    std::vector<std::thread::id> reportThreads;
};

TEST_F(DownloadWorkerTest, CallbacksArriveOnTheFrameThreadInTheOrderTheTransfersEnded)
{
    Gate gate;
    Seen slow, quick;
    // The first download is held on the clip loader's worker; the second is done on
    // the picture worker meanwhile, and a plain answer ends after both.
    SendAndEnd("/text", std::make_unique<Recording>(slow, DownloadHandler::Worker::Sounds, &gate), "held");
    SendAndEnd("/text", std::make_unique<Recording>(quick, DownloadHandler::Worker::Pictures), "quick");
    // The quick handler has finished its work on the worker by now, so what keeps its report back
    // is the order alone.
    ASSERT_TRUE(RunUntil([&] { return quick.received.load(); }));
    SendAndEnd("/text", nullptr, "plain");
    RunFrames(5);
    EXPECT_TRUE(reports.empty()) << "answers that ended later wait for the first";
    // Hand-over waits for its turn just as the callback does, not merely for the worker to be
    // done.
    EXPECT_FALSE(quick.handedOver);

    gate.Open();
    ASSERT_TRUE(RunUntil([&] { return reports.size() == 3; }));
    EXPECT_EQ(reports, (std::vector<std::string> {"held", "quick", "plain"}));
    // The harness runs the engine's frames on the test's own thread, so this id stands for the
    // frame thread.
    const auto frameThread = std::this_thread::get_id();
    for (auto id : reportThreads)
        EXPECT_EQ(id, frameThread);
    EXPECT_NE(slow.receivedOn, frameThread);
    EXPECT_NE(quick.receivedOn, frameThread);
    EXPECT_NE(slow.receivedOn, quick.receivedOn) << "sounds and pictures have workers of their own";
    EXPECT_TRUE(slow.handedOver && quick.handedOver);
    EXPECT_EQ(slow.destroyedOn, frameThread);
}

TEST_F(DownloadWorkerTest, ADownloadWhoseOwnerIsDestroyedWhileItsWorkerRunsReportsNothing)
{
    Gate gate;
    Seen seen;
    SendAndEnd("/text", std::make_unique<Recording>(seen, DownloadHandler::Worker::Pictures, &gate), "held");
    SceneObject::Destroy(&owner->Owner());
    RunFrames(2);
    // The request leaves the service within two frames of its owner's destruction, although its
    // worker is still standing at the gate.
    EXPECT_EQ(Web().InFlightCount(), 0u);

    gate.Open();
    // The handler cannot be destroyed while its worker is inside Receive, so its end is awaited
    // after the gate opens.
    ASSERT_TRUE(RunUntil([&] { return seen.destroyedOn != std::thread::id(); }));
    RunFrames(3);
    EXPECT_TRUE(reports.empty());
    // With the owner gone, the finished work is dropped: neither the hand-over nor the callback
    // takes place.
    EXPECT_FALSE(seen.handedOver);
    EXPECT_EQ(seen.destroyedOn, std::this_thread::get_id()) << "the frame thread lets go of the handler";
}

TEST_F(DownloadWorkerTest, APictureIsKeptAsPngOnTheWorkerAndAPngAsItCame)
{
    auto folder = DataFolder();
    struct Case {
        const char* path;
        const char* file;
        bool asItCame;
    };
    // The JPEG must be stored converted to PNG, while the file that already is a PNG must be
    // stored unchanged.
    for (const Case& c : {Case {"/photo.jpg", "photo", false}, Case {"/small.png", "small", true}}) {
        SCOPED_TRACE(c.path);
        WebRequest request = WebRequest::GetTexture(Url(c.path));
        request.SetDownloadHandler(std::make_unique<TextureDownload>((folder / c.file).string()));
        // Sent without owner or callback, so the test polls IsDone on the request it keeps.
        request.Send();
        ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
        ASSERT_TRUE(request.Succeeded()) << request.Error();
        auto* download = request.Download<TextureDownload>();
        ASSERT_TRUE(download && download->Stored());
        auto written = Files::ReadBytes(folder / c.file);
        ASSERT_TRUE(written);
        EXPECT_TRUE(IsPng(written.Value()));
        if (c.asItCame) {
            // A byte comparison fits just the PNG case; for the JPEG the stored bytes are a new
            // encoding of the picture.
            EXPECT_EQ(std::string(written->begin(), written->end()), std::string(request.Text()));
        }
        auto kept = DecodeImage(written.Value());
        ASSERT_TRUE(kept);
        // This holds for the JPEG too: its loss lies in the served file, and storing the decoded
        // pixels as PNG adds none.
        EXPECT_EQ(kept->Pixels(), request.DownloadedTexture()->Pixels());
    }

    // A write that fails is logged; the picture is still there to be shown.
    ScopedLogCapture log;
    WebRequest request = WebRequest::GetTexture(Url("/small.png"));
    // The parent folder does not exist, so the write fails while download and decoding succeed.
    request.SetDownloadHandler(std::make_unique<TextureDownload>((folder / "missing-folder" / "small").string()));
    request.Send();
    ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
    EXPECT_TRUE(request.Succeeded());
    EXPECT_FALSE(request.Download<TextureDownload>()->Stored());
    ASSERT_TRUE(request.DownloadedTexture());
    EXPECT_EQ(request.DownloadedTexture()->GetPixel(0, 0), (Color {1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("Downloaded picture not kept")) << log.Text();
}

} // namespace
