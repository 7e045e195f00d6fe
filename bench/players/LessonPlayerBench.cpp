// Build and frame costs of the lesson screen ("LessonLearningScene").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "bench/engine/ui/BenchEngine.h"
#include "bench/players/BenchLearner.h"
#include "devserver/Devserver.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"
#include "exercises/FillInBlanksTyping.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "players/lesson/LessonPlayer.h"
#include "widgets/ZoomFeature.h"

using namespace engine;
using WC = WendroConstants;

namespace {

// A learner who starts unit 1 of path 1 afresh: the fixture's moderator.
struct SignedInLearner : players_bench::SignedInLearner {
    SignedInLearner()
        : players_bench::SignedInLearner(5, "lesson")
    {
        // Minutes left today: the frames count the day's allowance down.
        (void)PreferenceStore::Shared().SetInt(WC::USER_TIME_REMAINING_KEY, 30);
    }
};
using players_bench::RunUntil;

// Building "LessonLearningScene" (both layouts, the six block containers with
// a template of each kind in every slot, every component woken), then
// unloading it for an empty scene.
void BM_BuildLessonLearningScene(benchmark::State& state)
{
    SignedInLearner learner;
    BenchEngine bench(960, 540, "Empty", [](Scene&) {});
    for (auto _ : state) {
        bench.engine->Scenes().LoadSceneNow(WC::LESSON_LEARNING_SCENE);
        bench.engine->Scenes().LoadSceneNow("Empty");
    }
}
BENCHMARK(BM_BuildLessonLearningScene)->Unit(benchmark::kMicrosecond);

// The frame after a three-block frame is shown, with a step list of 40 steps:
// lesson 1 of the course (its pictures and sounds in the cache), frames 3 and
// 6 (three blocks each) in turn, each shown (and reported as seen to the
// devserver), then one frame: update and an off-screen render of all of it.
void BM_LessonFrameAfterAThreeBlockFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInLearner learner;
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentLessonDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the lesson did not show");
        return;
    }
    RecordList<UnitResultObj> steps;
    for (int i = 0; i < 40; ++i)
        steps.push_back(std::make_shared<UnitResultObj>(UnitResultObj {i % 4 == 0 ? OptionalText(std::to_string(i / 4 + 1)) : std::nullopt,
            i % 4 == 0 ? std::nullopt : OptionalText(std::to_string(i)), i % 4 == 0 ? "lesson" : "exercise", i < 20 ? "True" : "False"}));
    screen.unitResultList = steps;
    screen.curntLsnIndex = 20;
    screen.LessonLearningIndexListSetup();
    const RecordList<LessonFrameObject>& frames = screen.currentLessonDetailsObject->LessonFrameList;
    // The countdown runs through the frames measured, with no idle popup over them.
    screen.idelTimestamp = std::numeric_limits<float>::max();
    OffscreenTarget target(width, height);
    bench.Step();
    target.Render();
    int frame = 2;
    for (auto _ : state) {
        screen.DisplayLessonFrame_From_FrameList(frames, frame);
        frame = frame == 2 ? 5 : 2;
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
    state.counters["popups"] = static_cast<double>(Popups::Count());
}
BENCHMARK(BM_LessonFrameAfterAThreeBlockFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame of the lesson screen while two fingers pinch its lesson frame: one
// finger moving out and in by turns, so every frame is a zoom step, with
// every button of the scene (share panels and keyboards included) held.
void BM_TwoFingerZoomFrameInLessonScene(benchmark::State& state)
{
    SignedInLearner learner;
    BenchEngine bench(960, 540, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentLessonDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the lesson did not show");
        return;
    }
    Input& input = *Input::Instance();
    input.PushTouch(0, TouchPhase::Began, {300, 270});
    input.PushTouch(1, TouchPhase::Began, {500, 270});
    bench.Step();
    bool out = true;
    for (auto _ : state) {
        input.PushTouch(1, TouchPhase::Moved, {out ? 540.0f : 460.0f, 270});
        out = !out;
        bench.Step();
    }
    const auto* zoom = bench.engine->Scenes().ActiveScene()->FindComponent<ZoomFeatureLessons>();
    state.counters["buttons"] = zoom ? static_cast<double>(zoom->Buttons.size()) : 0;
    state.counters["held"] = screen.nextBtnL->Enabled() ? 0 : 1;
}
BENCHMARK(BM_TwoFingerZoomFrameInLessonScene)->Unit(benchmark::kMicrosecond);

// The frame that shows a six-option multiple-choice question on the lesson
// screen: the question (every option's face filled in both layouts) set up
// by the dispatcher, then one frame with an off-screen render.
void BM_LessonSixOptionQuestionFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInLearner learner;
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentLessonDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the lesson did not show");
        return;
    }
    // Six bank cards of the lesson as the options, the first one right.
    const RecordList<CardObj> cards = screen.GetLesson_CardObjectsList();
    auto frame = std::make_shared<ExerciseFrameObject>();
    for (std::size_t i = 0; i < 6; ++i) {
        auto option = std::make_shared<ResponsCardObj>();
        option->respondsCardObj = cards[i % cards.size()];
        option->isTrueAnswer = i == 0;
        frame->respondsOptionList.push_back(option);
    }
    frame->questionCardObj = cards.front();
    auto exercise = std::make_shared<ExerciseDetailsObject>();
    exercise->exerciseId = "1";
    exercise->exercise_type = "multiple-choice";
    exercise->promtetype = "l,a";
    exercise->responsetype = "e";
    exercise->exercise_instruction = "Choose the English for the Veyari word.";
    exercise->exerciseFrameList = {frame};
    screen.currentLessonDetailsObject = nullptr;
    screen.currentExerciseDetailsObject = exercise;
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        screen.DisplayExerciseFrame_From_FrameList(exercise->exerciseFrameList, 0);
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_LessonSixOptionQuestionFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame of a recording question on the lesson screen once it is set up
// (the reference block shown with the card's sound), with an off-screen render.
void BM_LessonRecordingQuestionFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInLearner learner;
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentLessonDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the lesson did not show");
        return;
    }
    const RecordList<CardObj> cards = screen.GetLesson_CardObjectsList();
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = cards.front();
    auto reference = std::make_shared<CardObj>(*cards.front());
    reference->audio_preview_option = "Y";
    frame->respondsCardObj = reference;
    auto exercise = std::make_shared<ExerciseDetailsObject>();
    exercise->exerciseId = "7";
    exercise->exercise_type = "recording";
    exercise->exercise_instruction = "Listen, then record yourself saying it.";
    exercise->exerciseFrameList = {frame};
    screen.currentLessonDetailsObject = nullptr;
    screen.currentExerciseDetailsObject = exercise;
    screen.DisplayExerciseFrame_From_FrameList(exercise->exerciseFrameList, 0);
    OffscreenTarget target(width, height);
    for (int i = 0; i < 120; ++i) // the reference sound's waveform looked for and drawn
        bench.Step();
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_LessonRecordingQuestionFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The frame that shows a question of the course's exercise `id` on the
// lesson screen, its unit scripted to that one step: the dispatcher clears
// the panels and sets the question up in both layouts, then one frame runs
// (the last question's items go) with an off-screen render. 3: match the
// pair, seven pairs (six shown); 4: anagram ("vunai"); 5: fill in by chips;
// 6: fill in by typing (two blanks).
// The learner's unit scripted to one step: the course's exercise `id`.
void ScriptOneExercise(SignedInLearner& learner, int id)
{
    learner.server.Script("LearningPath/getUnitDetails.json")
        .Json({{"message", "valid token"},
            {"data",
                {{"status", true}, {"message", ""},
                    {"results", {{{"lesson_id", nullptr}, {"exercise_id", std::to_string(id)}, {"flowType", "exercise"}, {"complete", "False"}}}}}}});
}

void BM_LessonExerciseQuestionFrame(benchmark::State& state)
{
    const int id = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    SignedInLearner learner;
    ScriptOneExercise(learner, id);
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentExerciseDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the exercise did not show");
        return;
    }
    const auto frames = screen.currentExerciseDetailsObject->exerciseFrameList;
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        screen.DisplayExerciseFrame_From_FrameList(frames, 0);
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_LessonExerciseQuestionFrame)
    ->ArgsProduct({{3, 4, 5, 6}, {960}, {540}})
    ->ArgsProduct({{3, 4, 5, 6}, {540}, {960}})
    ->ArgNames({"exercise", "width", "height"})
    ->Unit(benchmark::kMillisecond);

// A frame of the typed fill-in (exercise 6) answered wrong, its keyboard open
// and its blanks left empty: the answers' popup over the keyboard, its
// overlay dimming the whole screen; update and an off-screen render.
void BM_LessonWrongTypedAnswerPopupFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool portrait = height > width;
    SignedInLearner learner;
    ScriptOneExercise(learner, 6);
    BenchEngine bench(width, height, std::string(WC::LESSON_LEARNING_SCENE));
    LessonPlayer& screen = *bench.engine->Scenes().ActiveScene()->FindComponent<LessonPlayer>();
    if (!RunUntil(bench, [&] { return screen.currentExerciseDetailsObject && screen.assetDownloadCount <= 0; })) {
        state.SkipWithError("the exercise did not show");
        return;
    }
    SceneObject* panel = (portrait ? screen.fill_in_blank_Typing_Panel_P : screen.fill_in_blank_Typing_Panel_L).Get();
    SceneObject* submit = panel && panel->ChildCount() > 2 ? panel->Child(2)->FindChild("SubmitBtn") : nullptr;
    SceneObject* popup = (portrait ? screen.singleExercisePointPopUpP : screen.singleExercisePointPopUpL).Get();
    if (!submit || !popup) {
        state.SkipWithError("no Submit or no answers' popup");
        return;
    }
    // The first blank tapped: the keyboard opens below the sentence.
    auto* typing = screen.GetComponent<FillInBlanksTyping>();
    const auto& blanks = portrait ? typing->customTextInputObjListP : typing->customTextInputObjListL;
    if (blanks.empty() || !blanks[0] || !typing->keyboardObj) {
        state.SkipWithError("no blank to type in");
        return;
    }
    typing->VirtualKeyboardOpen(*blanks[0]);
    bench.Step();
    submit->GetComponent<Button>()->Press();
    if (!RunUntil(bench, [&] { return popup->ActiveInHierarchy(); })) {
        state.SkipWithError("the answers' popup did not show");
        return;
    }
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
    state.counters["keyboard"] = typing->keyboardObj->ActiveInHierarchy();
}
BENCHMARK(BM_LessonWrongTypedAnswerPopupFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
