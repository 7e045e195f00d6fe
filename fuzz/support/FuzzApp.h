#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Json.h"
#include "tests/support/Harness.h"

namespace fuzzing {

// The app around one fuzz input: the headless harness (an engine with the UI on
// a manual clock, a fresh data folder, in-memory secrets), reset when it starts
// and ends so no input sees another's state, with the log silenced (a fuzzer
// runs thousands of inputs a second).
class FuzzApp : public testing_support::Harness {
public:
    FuzzApp();

private:
    engine::ScopedLogCapture m_quiet;
};

// A screen of the app in `app` for a signed-in user (id "1", a token): the
// probe and the back end on a closed port, a stand-in login scene for a
// sign-out to go to, the scene `scene` of `build` loaded; its "Canvas".
engine::SceneObject& OpenSignedInScreen(FuzzApp& app, std::string_view scene, const engine::SceneBuilder& build);

// The input as text, without a copy.
inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Runs `handler` as the engine runs an app callback: an exception ends it, as a
// missing key ends an answer handler. Anything else (a crash, a sanitizer
// report, an abort) is what the fuzzer looks for.
template <class F>
void AsAppCallback(F&& handler)
{
    engine::GuardedCall("fuzz input", handler);
}

// "data"."results" of an answer when the text is one with a "results" object,
// else nothing: what a property check compares the screen with.
std::optional<engine::Json::Value> ResultsOf(std::string_view text);

// Stops the run when a property the code promises does not hold.
[[noreturn]] void Broken(std::string_view what);

} // namespace fuzzing
