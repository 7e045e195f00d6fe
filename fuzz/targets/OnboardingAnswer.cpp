// The learning-path and learning-speed answers through their handlers, as the
// screens' request tasks hand them over: the list and the update handler of
// each controller, on the built scenes, inside the engine's callback guard (a
// missing key ends a handler there). A list is taken whole or not at all, and
// the rows show it; an id is stored only from an update whose status is
// "True". Nothing reaches the network: the probe and the back end are a
// closed port.
#include <string>

#include "account/onboarding/LearningPathController.h"
#include "account/onboarding/LearningPathScene.h"
#include "account/onboarding/LearningSpeedController.h"
#include "account/onboarding/LearningSpeedScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LazyRows.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

namespace {

using WC = WendroConstants;

// Whether "data"."status" reads "True", as the handlers must read it.
bool StatusTrue(std::string_view text)
{
    auto answer = engine::Json::Parse(text);
    if (!answer || !answer.Value().is_object())
        return false;
    auto found = answer.Value().find("data");
    if (found == answer.Value().end() || !found->is_object() || !found->contains("status"))
        return false;
    return engine::Json::TextForm((*found)["status"]) == "True";
}

// Whether the list shown is the `records` held: each of them counted, its
// first rows built as they come into view (the content's children not on
// their way out).
bool ShowsTheList(fuzzing::FuzzApp& app, const char* content, std::size_t records)
{
    engine::SceneObject* list = app.Find(content);
    std::size_t rows = 0;
    for (std::size_t i = 0; list && i < list->ChildCount(); ++i)
        rows += list->Child(i)->IsDestroyPending() ? 0 : 1;
    const auto* lazy = list ? list->GetComponent<engine::LazyRows>() : nullptr;
    if (!lazy)
        return rows == records;
    return lazy->Count() == records && lazy->Built() == rows;
}

void Open(fuzzing::FuzzApp& app, std::string_view scene)
{
    app.Engine().Scenes().LoadSceneNow(scene);
    WC::ACCESS_TOKEN = "fuzz";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    auto& scenes = app.Engine().Scenes();
    scenes.AddScene(std::string(WC::LEARNING_PATH_SCENE), BuildLearningPathScene);
    scenes.AddScene(std::string(WC::LEARNING_SPEED_SCENE), BuildLearningSpeedScene);
    for (auto name : {WC::FIND_FRIENDS_SCENE, WC::LOGIN_SCENE})
        scenes.AddScene(std::string(name), [](engine::Scene& scene) { scene.CreateRoot("Canvas"); });
    const std::string text(fuzzing::TextOf(data, size));
    const bool statusTrue = StatusTrue(text);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();

    Open(app, WC::LEARNING_PATH_SCENE);
    auto* paths = app.Find("Canvas")->GetComponent<LearningPathController>();
    fuzzing::AsAppCallback([&] { paths->ReturnResponds(text); });
    if (!ShowsTheList(app, "Canvas/CommonPanel/PathList/Viewport/Content", paths->learnPathList.size()))
        fuzzing::Broken("the path rows show the whole list");
    fuzzing::AsAppCallback([&] { paths->ReturnRespondsForUserUpdate(text); });
    if (prefs.HasKey(WC::USER_LEARNING_PATH) && !statusTrue)
        fuzzing::Broken("a path id was stored from an update that did not succeed");

    Open(app, WC::LEARNING_SPEED_SCENE);
    auto* speeds = app.Find("Canvas")->GetComponent<LearningSpeedController>();
    fuzzing::AsAppCallback([&] { speeds->ReturnResponds(text, ""); });
    if (!ShowsTheList(app, "Canvas/CommonPanel/SpeedList/Viewport/Content", speeds->learnSpeedList.size()))
        fuzzing::Broken("the speed rows show the whole list");
    fuzzing::AsAppCallback([&] { speeds->ReturnRespondsForUserUpdate(text); });
    if (prefs.HasKey(WC::USER_LEARNING_SPEED) && !statusTrue)
        fuzzing::Broken("a speed id was stored from an update that did not succeed");
    // The alerts and scene changes run as the next frame would; without a token
    // the speed screen's start asks for none over the closed port.
    WC::ACCESS_TOKEN.clear();
    app.RunFrames(1);
    return 0;
}
