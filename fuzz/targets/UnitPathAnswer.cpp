// The unit path's answers through its handler, as the common request tasks
// hand them over: LessonLearningPathController::ReturnResponds with every tag
// of the screen in the chain's order (and one it does not know), on the built
// "LessonLearningPathDetailsScene", inside the engine's callback guard (a
// missing key or a number that does not read ends a handler there).
// Properties: the path details alone build no level row (the list is built
// only once the review availability has answered), a built list has one row
// per level read, and the minutes left today are stored only as the answer's
// "time_remaining" says them. Nothing reaches the network: the probe, the back
// end and the corpus's icon addresses are a closed port.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LazyRows.h"
#include "foundation/WendroConstants.h"
#include "fuzz/support/FuzzApp.h"
#include "home/unitpath/LessonLearningPathController.h"
#include "home/unitpath/LessonLearningPathDetailsScene.h"
#include "home/unitpath/LessonLearningPathUI.h"
#include "players/DailyStreakCheck.h"

namespace {

using WC = WendroConstants;

// The text form of "data"."results"."time_remaining", when the answer has one.
std::optional<std::string> TimeRemainingText(std::string_view text)
{
    const std::optional<engine::Json::Value> results = fuzzing::ResultsOf(text);
    if (!results)
        return std::nullopt;
    auto minutes = results->find("time_remaining");
    if (minutes == results->end())
        return std::nullopt;
    return engine::Json::TextForm(*minutes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    engine::SceneObject* canvas = &fuzzing::OpenSignedInScreen(app, WC::LESSON_LEARNINGPATH_DETAILS, BuildLessonLearningPathDetailsScene);
    auto* controller = canvas->GetComponent<LessonLearningPathController>();
    auto* screen = canvas->GetComponent<LessonLearningPathUI>();
    engine::SceneObject& levelRows = *screen->levelPanelScrollViewContentL;

    const std::string text(fuzzing::TextOf(data, size));
    auto send = [&](const char* tag) { fuzzing::AsAppCallback([&] { controller->ReturnResponds(text, tag); }); };

    send(LessonLearningPathController::LessonPathDetailsTag);
    if (levelRows.ChildCount() != 0)
        fuzzing::Broken("level rows built before the review availability answered");

    send(LessonLearningPathController::ProgressTimeTag);
    if (engine::PreferenceStore::Shared().HasKey(WC::USER_TIME_REMAINING_KEY)) {
        const std::optional<std::string> said = TimeRemainingText(text);
        if (!said || *said != std::to_string(engine::PreferenceStore::Shared().GetInt(WC::USER_TIME_REMAINING_KEY)))
            fuzzing::Broken("minutes stored that the answer's \"time_remaining\" does not say");
    }

    send(DailyStreakCheck::GlobalFireTag);
    send(DailyStreakCheck::ReviewHaveOrNotTag);
    // Each level read is counted in the list, its first rows built as they come into view.
    if (const auto* lazy = levelRows.GetComponent<engine::LazyRows>();
        levelRows.ChildCount() != 0 && (!lazy || lazy->Count() != screen->lessonLevelList.size() || lazy->Built() != levelRows.ChildCount()))
        fuzzing::Broken("a level list whose rows are not the levels read");
    send("NotATagOfThisScreen");

    // The alert or the sign-out's scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
