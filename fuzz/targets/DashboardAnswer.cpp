// The home screen's answers through its handler, as the common request tasks
// hand them over: DashboardController::ReturnResponds with every tag of the
// screen (and one it does not know), on the built "DashBoardScene", inside the
// engine's callback guard (a missing key ends a handler there). The review
// buttons may show only for an answer whose "haveReviewExercise" is "True".
// Nothing reaches the network: the probe and the back end are a closed port.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Json.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"
#include "home/DashBoardScene.h"
#include "home/DashboardController.h"
#include "players/DailyStreakCheck.h"

namespace {

constexpr const char* Tags[] = {
    DailyStreakCheck::ReviewHaveOrNotTag,
    DailyStreakCheck::GlobalFireTag,
    DashboardController::UserDetailsTag,
    "NotATagOfThisScreen",
};

// Whether the answer says reviews are waiting, as the screen must read it.
bool SaysReviewsWait(std::string_view text)
{
    const std::optional<engine::Json::Value> results = fuzzing::ResultsOf(text);
    if (!results)
        return false;
    auto have = results->find("haveReviewExercise");
    return have != results->end() && engine::Json::TextForm(*have) == "True";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WendroConstants::ACCESS_TOKEN = "fuzz";
    app.Engine().Scenes().AddScene(std::string(WendroConstants::DASHBOARD_SCENE), BuildDashBoardScene);
    app.Engine().Scenes().AddScene(std::string(WendroConstants::LOGIN_SCENE), [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow(WendroConstants::DASHBOARD_SCENE);
    auto* controller = app.Find("Canvas")->GetComponent<DashboardController>();
    engine::SceneObject* review = app.Find("Canvas/LandscapePanel/reviewBtnL");

    const std::string_view text = fuzzing::TextOf(data, size);
    for (const char* tag : Tags) {
        fuzzing::AsAppCallback([&] { controller->ReturnResponds(std::string(text), tag); });
        if (tag == Tags[0] && review->ActiveSelf() && !SaysReviewsWait(text))
            fuzzing::Broken("the review buttons show for an answer without reviews waiting");
    }
    // The alert or the sign-out's scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
