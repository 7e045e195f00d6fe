/*
 * Checks that a web download can arrive as a decoded audio clip. The fixture serves a generated
 * WAV file and an HTML page from a loopback server. Fetch sends a request with an
 * AudioClipDownload handler, awaits it in a task and hands the finished request back, so a test
 * can read its status, error and clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioCodec.h"
#include "engine/net/AudioClipDownload.h"
#include "engine/net/WebRequest.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

struct Player : Component {};

// The task works through pointers to the caller's locals, so Fetch has to keep running frames
// until the flag is set.
Task Download(WebRequest* request, bool* done)
{
    co_await *request;
    *done = true;
}

// The server is a base before the harness: the engine's connections close first.
class AudioClipDownloadTest : public ::testing::Test, public testing_support::LoopbackServer, public testing_support::Harness {
protected:
    AudioClipDownloadTest()
    {
        Engine().Scenes().AddScene("Main", [this](Scene& scene) { player = &scene.CreateRoot("Player").AddComponent<Player>(); });
        Engine().Scenes().LoadSceneNow("Main");
        std::vector<float> tone(8000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
        auto wav = EncodeWav(*AudioClip::FromSamples("tone", 1, 16000, tone).Value()).Value();
        // The route captures its own copy of the bytes, so it does not depend on the constructor's
        // locals. 8000 samples at 16000 Hz make the 0.5 s the test expects.
        server.Get("/sound.wav",
            [wav](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(wav.begin(), wav.end()), "audio/wav"); });
        // The content type claims a sound and the body is none, so the failure has to come from
        // decoding the bytes.
        server.Get("/not-a-sound", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>moved</html>", "audio/mpeg"); });
    }

    WebRequest Fetch(const std::string& path)
    {
        WebRequest request = WebRequest::Get(Url(path));
        request.SetDownloadHandler(std::make_unique<AudioClipDownload>("card"));
        bool done = false;
        player->StartTask(Download(&request, &done));
        EXPECT_TRUE(RunUntil([&] { return done; })) << path;
        return request;
    }

    Player* player = nullptr;
};

TEST_F(AudioClipDownloadTest, ASoundDecodesAsAClipAndABodyThatIsNoSoundIsAFailedDownload)
{
    WebRequest sound = Fetch("/sound.wav");
    ASSERT_TRUE(sound.Succeeded()) << sound.Error();
    const auto& clip = sound.Download<AudioClipDownload>()->Clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "card");
    EXPECT_EQ(clip->Frequency(), 16000);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);

    ScopedLogCapture log;
    WebRequest page = Fetch("/not-a-sound");
    EXPECT_FALSE(page.Succeeded());
    // The transfer itself went well with status 200; the request counts as failed because its
    // handler could not use the body.
    EXPECT_EQ(page.StatusCode(), 200);
    EXPECT_NE(page.Error().find("does not decode"), std::string::npos) << page.Error();
    EXPECT_FALSE(page.Download<AudioClipDownload>()->Clip());
}

} // namespace
