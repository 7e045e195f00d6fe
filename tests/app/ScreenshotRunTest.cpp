#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "devserver/Devserver.h"
#include "engine/media/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

// `tavunai --sign-in ... --open SCENE --screenshot FILE` run as the
// screenshots tool runs it, against the in-process devserver, with the user's
// data folder pointed at a folder of the test's own.
class ScreenshotRunTest : public ::testing::Test {
protected:
    ScreenshotRunTest()
        : m_folder(fs::temp_directory_path() / ("tavunai-screenshot-run-" + std::to_string(::getpid())))
    {
        // Process ids get reused, so a folder left by an earlier run that was cut short may
        // already have this name.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "user-data");
        auto started = m_server.Start();
        EXPECT_TRUE(started) << (started ? "" : started.Error());
    }
    ~ScreenshotRunTest() override { fs::remove_all(m_folder); }

    // Runs the app with `arguments` (through `program`: the app, or a command
    // that runs it); its exit status (-1 when it did not exit).
    int Run(const std::string& arguments) { return Run(TAVUNAI_APP, arguments); }
    int Run(const std::string& program, const std::string& arguments)
    {
        std::string command = "XDG_DATA_HOME=" + (m_folder / "user-data").string() + " " + program + " --backend " + m_server.BaseUrl() + " "
            + arguments + " >" + Log().string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Log() const { return m_folder / "run.log"; }
    std::string LogText() const
    {
        std::ifstream in(Log());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string SignIn() const { return "--sign-in " + m_server.Demo().email + ":" + m_server.Demo().password; }

    fs::path m_folder;
    devserver::Devserver m_server;
};

TEST_F(ScreenshotRunTest, SignsInThroughTheLoginRequestOpensTheSceneAndLeavesTheUsersDataAlone)
{
    fs::path shot = m_folder / "home.png";
    ASSERT_EQ(Run("--portrait " + SignIn() + " --open DashBoardScene --screenshot " + shot.string()), 0) << LogText();
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_EQ(m_server.Recorder().Count("users/login.json"), 1u);
    EXPECT_NE(LogText().find("signed in as " + m_server.Demo().email), std::string::npos) << LogText();
    EXPECT_TRUE(fs::is_empty(m_folder / "user-data")) << "the run wrote into the user's data folder";
}

// The feedback form shows after a check that repeats every 0.5 s until the
// screenshot is written: the run waits for it before its picture.
TEST_F(ScreenshotRunTest, ATapOnTheFeedbackButtonIsPicturedWithTheFormShown)
{
    fs::path shot = m_folder / "feedback.png";
    ASSERT_EQ(Run("--landscape " + SignIn() + " --open DashBoardScene --tap Canvas/FeedbackBtn --screenshot " + shot.string()), 0) << LogText();
    std::ifstream in(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = engine::DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(picture);
    // Inside the form's white card, left of its fields: the home screen's background there otherwise.
    const engine::Color card = picture.Value().GetPixel(250, 270);
    EXPECT_GT(card.r, 0.98f);
    EXPECT_GT(card.g, 0.98f);
    EXPECT_GT(card.b, 0.98f);
}

// The find-friends screen's Facebook friends arrive frames after its list
// (the stand-in's login and Graph request, then the friend check): the picture
// waits for the merge, whose rows fetch their pictures again.
TEST_F(ScreenshotRunTest, WaitsForTheResultsOfTheSignInStandInsBeforeThePicture)
{
    fs::path shot = m_folder / "friends.png";
    ASSERT_EQ(Run(SignIn() + " --store userFacebookStatus=1 --open FindFriendsScene --screenshot " + shot.string()), 0) << LogText();
    const auto requests = m_server.Recorder().All();
    std::size_t check = requests.size();
    std::size_t picturesAfter = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].endpoint == "users/checkFriend.json")
            check = i;
        else if (i > check && requests[i].path == "/backend/img/profile-21.png")
            ++picturesAfter;
    }
    ASSERT_LT(check, requests.size()) << "the run ended before the friend check";
    EXPECT_EQ(picturesAfter, 1u) << "the merged rows were drawn before the picture";
}

TEST_F(ScreenshotRunTest, AFailedSignInOrAnUnknownSceneEndsTheRunWithAnError)
{
    fs::path shot = m_folder / "none.png";
    EXPECT_NE(Run("--sign-in " + m_server.Demo().email + ":wrong --screenshot " + shot.string()), 0);
    EXPECT_NE(LogText().find("--sign-in failed: Invalid email or password."), std::string::npos) << LogText();
    EXPECT_NE(Run("--open NoSuchScene --screenshot " + shot.string()), 0);
    EXPECT_NE(LogText().find("no scene \"NoSuchScene\""), std::string::npos) << LogText();
    // Both failed runs were given this same path, so one check covers them.
    EXPECT_FALSE(fs::exists(shot));
}

// A state of a screen as the screenshots tool reaches it: a popup's button
// by its label, and a label that never shows failing the run.
TEST_F(ScreenshotRunTest, ATapOnAPopupsButtonByItsLabelReachesTheStateAndALabelNeverShownFails)
{
    fs::path shot = m_folder / "login-alert.png";
    // An empty form's alert, then its "OK": the form again.
    ASSERT_EQ(Run("--open LoginScene --tap Canvas/CommonPanel/LoginBtn --tap-label OK --tap-named LoginBtn --screenshot " + shot.string()), 0) << LogText();
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_NE(Run("--open LoginScene --tap-label \"No such button\" --screenshot " + shot.string()), 0);
    EXPECT_NE(LogText().find("--tap-label: no button \"No such button\" is shown in \"LoginScene\""), std::string::npos) << LogText();
    EXPECT_NE(Run("--open LoginScene --tap Canvas/NoSuchPanel --screenshot " + shot.string()), 0);
    EXPECT_NE(LogText().find("--tap: nothing at \"Canvas/NoSuchPanel\" is shown in \"LoginScene\""), std::string::npos) << LogText();
}

// A script from a file, where no display is: each command is answered with a
// line of JSON once done, and the run stops at the first that fails.
TEST_F(ScreenshotRunTest, AScriptFileRunsInAnUnseenWindowAndStopsAtItsFirstFailure)
{
    const fs::path script = m_folder / "script.txt", shot = m_folder / "script.png";
    std::ofstream(script) << "settle\ntap Canvas/CommonPanel/EmailInput\nshot " << shot.string() << "\nread Canvas/CommonPanel/LoginBtn\nfly away\nquit\n";
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " TAVUNAI_APP,
                  "--script " + script.string()),
        1)
        << LogText();
    std::vector<nlohmann::json> answers;
    std::istringstream log(LogText());
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("{"))
            answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 5u) << LogText();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(answers[i]["ok"]) << answers[i];
        EXPECT_EQ(answers[i]["scene"], "LoginScene");
    }
    EXPECT_EQ(answers[3]["text"], "Log in");
    EXPECT_FALSE(answers[4]["ok"]);
    EXPECT_NE(answers[4]["error"].get<std::string>().find("unknown argument \"--fly\""), std::string::npos) << answers[4];
    EXPECT_GT(fs::file_size(shot), 1000u);
}

} // namespace
