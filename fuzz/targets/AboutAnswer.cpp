// The content pages' answers through their handler, as the common request
// tasks hand them over: AboutController::ReturnResponds with the screen's tag
// (and one it does not know), on the built "AboutScene", inside the engine's
// callback guard (a page without one of its keys ends the handler there).
// Properties: at most one menu label is bold, and the page area shows the
// scene's own text or the text of a page the answer listed. Nothing reaches
// the network: the probe, the back end and the corpus's picture addresses are
// a closed port.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"
#include "home/about/AboutController.h"
#include "home/about/AboutScene.h"
#include "home/about/AboutUI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WendroConstants::ACCESS_TOKEN = "fuzz";
    app.Engine().Scenes().AddScene(std::string(WendroConstants::ABOUT_SCENE), BuildAboutScene);
    app.Engine().Scenes().AddScene(std::string(WendroConstants::LOGIN_SCENE), [](engine::Scene& scene) { scene.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow(WendroConstants::ABOUT_SCENE);
    app.RunFrames(1);
    engine::SceneObject* canvas = app.Find("Canvas");
    if (!canvas)
        fuzzing::Broken("the content pages did not open");
    auto* controller = canvas->GetComponent<AboutController>();
    auto* ui = canvas->GetComponent<AboutUI>();
    engine::Text* text = app.Find("Canvas/AboutScroll/Viewport/Content/aboutTextMesh")->GetComponent<engine::Text>();
    const std::string sceneText = text->text;

    const std::string_view answer = fuzzing::TextOf(data, size);
    for (const char* tag : {AboutController::AboutTag, "NotATagOfThisScreen"})
        fuzzing::AsAppCallback([&] { controller->ReturnResponds(std::string(answer), tag); });

    bool listed = text->text == sceneText;
    for (const AboutObj& page : ui->aboutList)
        listed = listed || text->text == page.content.value_or("");
    if (!listed)
        fuzzing::Broken("the page area shows a text no listed page has");
    int bold = 0;
    for (const auto& button : ui->aboutButtons)
        if (button && button->Owner().GetComponentInChildren<engine::Text>()->fontStyle == engine::FontStyle::Bold)
            ++bold;
    if (bold > 1)
        fuzzing::Broken("more than one menu label is bold");
    // The picture's download, the alert or the sign-out's scene change run as the next frame would.
    app.RunFrames(1);
    return 0;
}
