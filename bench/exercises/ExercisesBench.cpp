#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioCodec.h"
#include "engine/net/WebForm.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "exercises/ExerciseHost.h"
#include "exercises/ExerciseRows.h"
#include "exercises/ExerciseSceneParts.h"
#include "exercises/RecordingExercise.h"
#include "widgets/MicrophoneCapture.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// The least host the exercise components run on: answers and sounds go nowhere.
class BenchHost : public Component, public ExerciseHost {
public:
    std::shared_ptr<ExerciseDetailsObject> exercise = std::make_shared<ExerciseDetailsObject>();
    const ExerciseScreenOptions& ScreenOptions() const override
    {
        static constexpr ExerciseScreenOptions lesson = ExerciseScreenOptions::Lesson();
        return lesson;
    }
    const ExerciseDetailsObject* ExerciseOnScreen() const override { return exercise.get(); }
    void ExerciseFrameUpdateAPICall(bool, const std::string&, const std::string&) override {}
    void PlaySoundFromURLUpdated(const std::string&, Handle<Button>) override {}
    void SetActiveRecursively(SceneObject& go, bool active) override
    {
        go.SetActive(active);
        for (std::size_t i = 0; i < go.ChildCount(); ++i)
            SetActiveRecursively(*go.Child(i), active);
    }
    void DeactiveBlock(SceneObject* obj) override
    {
        for (std::size_t i = 0; obj && i < obj->ChildCount(); ++i)
            SetActiveRecursively(*obj->Child(i), false);
        if (obj)
            obj->SetActive(false);
    }
    void LessonImageSet(Image*, std::string_view) override {}
    void AudioDownloadAndSave(std::string_view) override {}
    // The lesson controller's upload form, url-encoded as the request body.
    void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string&) override
    {
        WebForm form;
        form.AddField("audio", _audioData);
        form.AddField("user_id", "1");
        form.AddField("exercise_id", _exerciseid);
        form.AddField("is_app", "1");
        form.AddField("type", "exercise");
        uploadBody = form.Encode();
    }
    std::string uploadBody;
    void EmailShareAPICall(const std::string&, const std::string&, const std::string&) override {}
    void ForumShareAPICall(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

// A bank card whose prompt and response faces both show `codes`.
std::shared_ptr<CardObj> BenchCard(int id, const char* veyari, const char* english, const char* codes)
{
    auto c = std::make_shared<CardObj>();
    c->cardType = "card";
    c->cardId = std::to_string(id);
    c->veyariText = veyari;
    c->englishText = english;
    c->prompt_preview_option = codes;
    c->responce_preview_option = codes;
    c->soundPath = "http://127.0.0.1:9/backend/audio/" + std::to_string(id) + ".mp3";
    return c;
}

std::shared_ptr<const ExerciseFrameObject> SixOptionQuestion()
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    const auto card = BenchCard;
    frame->questionCardObj = card(1, "tavunai", "the path", "l,a");
    const char* words[][2] = {{"tavu", "bread"}, {"nai", "water"}, {"tavunai", "the path"}, {"oru", "the house"}, {"veli", "a friend"}, {"mari", "the sea"}};
    for (int i = 0; i < 6; ++i) {
        auto option = std::make_shared<ResponsCardObj>();
        option->respondsCardObj = card(10 + i, words[i][0], words[i][1], i % 2 ? "e" : "l,e");
        option->isTrueAnswer = i == 2;
        frame->respondsOptionList.push_back(option);
    }
    return frame;
}

void BuildExerciseScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    auto& host = canvas.AddComponent<BenchHost>();
    host.exercise->exercise_type = "multiple-choice";
    ExerciseSceneParts::AddComponents(canvas);
    ExerciseSceneParts::BuildTypePanels(host, UiBuilder::Panels(canvas), 96);
}

// Shows `frame` through the dispatcher's row of `type` (both layouts), then
// runs the frame and draws it off-screen, on a screen of the state's size;
// the exercise on screen answers with `responsetype`.
void QuestionFrames(benchmark::State& state, const char* type, const std::shared_ptr<const ExerciseFrameObject>& frame, const char* responsetype = "")
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    BenchEngine bench(width, height, "ExerciseBench", BuildExerciseScene);
    OffscreenTarget target(width, height);
    SceneObject* canvas = bench.engine->Scenes().ActiveScene()->Find("Canvas");
    canvas->GetComponent<BenchHost>()->exercise->responsetype = responsetype;
    const ExerciseRow* row = FindExerciseRow(type);
    for (auto _ : state) {
        row->show(*canvas, frame);
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}

// The frame that shows a six-option multiple-choice question.
void BM_SixOptionQuestionFrame(benchmark::State& state) { QuestionFrames(state, "multiple-choice", SixOptionQuestion()); }
BENCHMARK(BM_SixOptionQuestionFrame)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// The frame that shows a seven-pair match-the-pair question: six pairs in
// both layouts' columns.
void BM_SevenPairFrame(benchmark::State& state)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    const char* words[][2]
        = {{"sela", "hello"}, {"vunai", "friend"}, {"tavu ren", "thank you"}, {"kāla", "goodbye"}, {"ēno", "yes"}, {"nūr", "no"}, {"mañi", "please"}};
    for (int i = 0; i < 7; ++i) {
        auto prompt = BenchCard(i + 1, words[i][0], words[i][1], i == 1 ? "l,a" : "l");
        prompt->respondsId = prompt->cardId;
        frame->FirstOptionList.push_back(prompt);
        const int response = (i * 3) % 7;
        frame->SecondOptionList.push_back(BenchCard(response + 1, words[response][0], words[response][1], "e"));
    }
    QuestionFrames(state, "match-the-pair", frame);
}
BENCHMARK(BM_SevenPairFrame)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// The frame that shows an anagram of 20 letters: both prompt faces, and both
// letter grids built twice (once per layout's setup, as the players call
// it); the frame then destroys the earlier grids' buttons.
void BM_TwentyLetterAnagramFrame(benchmark::State& state)
{
    auto frame = std::make_shared<ExerciseFrameObject>();
    frame->questionCardObj = BenchCard(1, "tavunai sela kāla ūn", "the path, hello, goodbye, one", "e,a");
    QuestionFrames(state, "anagram", frame, "l");
}
BENCHMARK(BM_TwentyLetterAnagramFrame)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// The setup of a typed fill-in question of 200 characters (a sentence of
// words and eight blanks) in both layouts: the notation, the glyphs and
// inputs in their lines, the panels fitted. The frame that destroys the last
// question's glyphs is not timed.
void BM_TypedSetup200Characters(benchmark::State& state)
{
    BenchEngine bench(1280, 720, "ExerciseBench", BuildExerciseScene);
    SceneObject& canvas = *bench.engine->Scenes().ActiveScene()->Find("Canvas");
    auto frame = std::make_shared<ExerciseFrameObject>();
    auto card = std::make_shared<CardObj>();
    card->cardType = "card";
    card->cardId = "1";
    card->prompt_preview_option = "e";
    card->englishText = "The path goes by the sea.";
    card->fill_in_the_blank_type = "typing";
    std::string text;
    for (int i = 0; text.size() < 190; ++i)
        text += i % 3 == 1 ? "[vunai] " : "tavu oru ";
    text.resize(200, 'a');
    card->text_option = text;
    frame->questionCardObj = card;
    for (int i = 0; i < 10; ++i) {
        auto option = std::make_shared<FillInBlankOptionObj>();
        option->option_name = "vunai";
        option->position = i + 1;
        frame->fillInBlankOptionList.push_back(option);
    }
    const ExerciseRow* row = FindExerciseRow("fill_in_the_blanks");
    for (auto _ : state) {
        row->show(canvas, frame);
        state.PauseTiming();
        bench.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypedSetup200Characters)->Unit(benchmark::kMillisecond);

// A frame of a recording question after its setup (the reference block
// waiting for its sound), in the layout of the screen's shape, drawn off-screen.
void BM_RecordingQuestionFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    BenchEngine bench(width, height, "ExerciseBench", BuildExerciseScene);
    OffscreenTarget target(width, height);
    SceneObject* canvas = bench.engine->Scenes().ActiveScene()->Find("Canvas");
    auto frame = std::make_shared<ExerciseFrameObject>();
    auto prompt = std::make_shared<CardObj>();
    prompt->cardType = "card";
    prompt->cardId = "1";
    prompt->veyariText = "sela vunai";
    prompt->englishText = "hello, friend";
    prompt->prompt_preview_option = "l,e";
    auto response = std::make_shared<CardObj>(*prompt);
    response->soundPath = "http://127.0.0.1:9/backend/audio/1.ogg";
    response->audio_preview_option = "Y";
    frame->questionCardObj = prompt;
    frame->respondsCardObj = response;
    FindExerciseRow("recording")->show(*canvas, frame);
    // The screen shows the layout of its shape only.
    canvas->FindChild("LandscapePanel")->SetActive(width > height);
    canvas->FindChild("PortraitPanel")->SetActive(width <= height);
    bench.Step();
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_RecordingQuestionFrame)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// Submit's upload of a 15 s recording at 44.1 kHz (the longest the recorder
// keeps): the WAV file read, encoded as Base64 and url-encoded into the form
// the lesson screen sends.
void BM_RecordingUpload15Seconds(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "tavunai-bench-recording";
    DataFolder::SetForTests(folder);
    {
        BenchEngine bench(1280, 720, "ExerciseBench", BuildExerciseScene);
        SceneObject& canvas = *bench.engine->Scenes().ActiveScene()->Find("Canvas");
        auto& host = *canvas.GetComponent<BenchHost>();
        constexpr int Rate = MicrophoneCapture::AnyRateFrequency;
        std::vector<float> samples(static_cast<std::size_t>(MicrophoneCapture::RecordingSeconds) * Rate);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.4f * std::sin(static_cast<float>(i) * 0.05f);
        auto clip = AudioClip::FromSamples("myRecordfile", 1, Rate, std::move(samples));
        if (!clip || !WriteWav(MicrophoneCapture::RecordingFilePath(MicrophoneCapture::RecordFileName), *clip.Value())) {
            state.SkipWithError("the recording could not be written");
            return;
        }
        auto& recording = *canvas.GetComponent<RecordingExercise>();
        for (auto _ : state) {
            host.recordAudioServerLink.clear();
            recording.RecordFileSaveAPICall(true);
            benchmark::DoNotOptimize(host.uploadBody.data());
        }
        state.counters["body bytes"] = static_cast<double>(host.uploadBody.size());
    }
    DataFolder::SetForTests({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordingUpload15Seconds)->Unit(benchmark::kMillisecond);

} // namespace
