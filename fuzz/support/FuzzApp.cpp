/*
 * Prepares a signed-in screen for a fuzz input, and supplies the parsing and the abort that
 * property checks use. The addresses, token and user id are set before the scene loads, so code
 * run by the load already finds them.
 */
#include "fuzz/support/FuzzApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

namespace fuzzing {

FuzzApp::FuzzApp()
    : m_quiet([](engine::LogLevel, std::string_view) {})
{
}

engine::SceneObject& OpenSignedInScreen(FuzzApp& app, std::string_view scene, const engine::SceneBuilder& build)
{
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WendroConstants::ACCESS_TOKEN = "fuzz";
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERID, "1");
    app.Engine().Scenes().AddScene(std::string(scene), build);
    app.Engine().Scenes().AddScene(std::string(WendroConstants::LOGIN_SCENE), [](engine::Scene& login) { login.CreateRoot("Login"); });
    app.Engine().Scenes().LoadSceneNow(scene);
    // The scene's builder must create an object named "Canvas", because the result is dereferenced
    // here.
    return *app.Find("Canvas");
}

std::optional<engine::Json::Value> ResultsOf(std::string_view text)
{
    auto answer = engine::Json::Parse(text);
    if (!answer || !answer.Value().is_object())
        return std::nullopt;
    engine::Json::Value& value = answer.Value();
    auto data = value.find("data");
    if (data == value.end() || !data->is_object())
        return std::nullopt;
    auto results = data->find("results");
    if (results == data->end() || !results->is_object())
        return std::nullopt;
    // Moves the object out of the local answer, sparing a deep copy; the answer is discarded on
    // return anyway.
    return std::move(*results);
}

void Broken(std::string_view what)
{
    // The precision bounds the print, as a view need not end in a null character.
    std::fprintf(stderr, "fuzz: broken property: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace fuzzing
