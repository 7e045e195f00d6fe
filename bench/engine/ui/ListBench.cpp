// Costs that grow with a list's length: a frame of a long scroll list, and
// building and unloading its rows. Each row is what the lesson, forum and
// friends lists hold: a rounded background, an icon, two labels and a button.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float RowHeight = 88;

Image& AddImage(SceneObject& object, std::shared_ptr<Sprite> sprite, Color color)
{
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.color = color;
    return image;
}

Text& AddLabel(SceneObject& object, std::string text, int size, Color color)
{
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleLeft;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

struct ListScene {
    std::shared_ptr<Sprite> rounded = RoundedSprite(48, 16);
    std::shared_ptr<Sprite> circle = RoundedSprite(64, 32);
    Handle<SceneObject> content;
    Handle<SceneObject> rowTemplate;
    Handle<ScrollRect> scroll;

    void Build(Scene& scene)
    {
        Engine::ConstructionScope scope(Engine::Current());
        SceneObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        AddImage(canvas, nullptr, Color::FromBytes(244, 241, 234)).raycastTarget = false;
        SceneObject& list = canvas.CreateChild("List");
        list.Rect().Place({0.5f, 0.5f}, {620, 640});
        SceneObject& viewport = list.CreateChild("Viewport");
        viewport.Rect().Stretch();
        viewport.AddComponent<Mask>();
        AddImage(viewport, nullptr, Color::Clear());
        SceneObject& c = viewport.CreateChild("Content");
        c.Rect().SetAnchors({0, 1}, {1, 1});
        c.Rect().SetPivot({0.5f, 1});
        c.Rect().SetSizeDelta({0, 8});
        auto& s = list.AddComponent<ScrollRect>();
        s.content = &c;
        s.viewport = &viewport;
        s.horizontal = false;
        content = &c;
        scroll = &s;

        SceneObject& row = c.CreateChild("RowTemplate");
        row.Rect().SetAnchors({0, 1}, {1, 1});
        row.Rect().SetPivot({0.5f, 1});
        row.Rect().SetSizeDelta({-16, RowHeight - 8});
        SceneObject& background = row.CreateChild("Background");
        background.Rect().Stretch();
        AddImage(background, rounded, Color::White());
        SceneObject& icon = row.CreateChild("Icon");
        icon.Rect().Place({0, 0.5f}, {56, 56}, {16, 0}, {0, 0.5f});
        AddImage(icon, circle, Color::FromBytes(47, 111, 115)).raycastTarget = false;
        SceneObject& title = row.CreateChild("Title");
        title.Rect().Place({0, 1}, {360, 36}, {88, -6}, {0, 1});
        AddLabel(title, "Lesson", 26, Color::FromBytes(31, 42, 48)).fontStyle = FontStyle::Bold;
        SceneObject& detail = row.CreateChild("Detail");
        detail.Rect().Place({0, 0}, {360, 30}, {88, 8}, {0, 0});
        AddLabel(detail, "", 20, Color::FromBytes(107, 122, 128));
        SceneObject& open = row.CreateChild("Open");
        open.Rect().Place({1, 0.5f}, {120, 48}, {-16, 0}, {1, 0.5f});
        AddImage(open, rounded, Color::FromBytes(234, 239, 238));
        open.AddComponent<Button>();
        SceneObject& label = open.CreateChild("Text");
        label.Rect().Stretch(12, 4, 12, 4);
        AddLabel(label, "Open", 26, Color::FromBytes(31, 42, 48)).alignment = TextAnchor::MiddleCenter;
        row.SetActive(false);
        rowTemplate = &row;
    }

    // Copies the template `count` times, as a screen fills a list from an answer.
    std::vector<SceneObject*> AddRows(int count)
    {
        Engine::ConstructionScope scope(Engine::Current());
        std::vector<SceneObject*> rows;
        rows.reserve(static_cast<std::size_t>(count));
        content->Rect().SetSizeDelta({0, 8 + RowHeight * static_cast<float>(count)});
        for (int i = 0; i < count; ++i) {
            SceneObject& row = SceneObject::Instantiate(*rowTemplate, content.Get());
            row.SetName("Row" + std::to_string(i));
            row.SetActive(true);
            row.Rect().SetAnchoredPosition({0, -8 - RowHeight * static_cast<float>(i)});
            row.Find("Title")->GetComponent<Text>()->text = "Lesson " + std::to_string(i + 1);
            row.Find("Detail")->GetComponent<Text>()->text = "Unit " + std::to_string(i / 10 + 1) + " · " + std::to_string(5 + i % 4 * 5) + " minutes";
            rows.push_back(&row);
        }
        return rows;
    }
};

// The list scene on a 960x540 screen.
struct ListEngine {
    ListScene list;
    BenchEngine bench {960, 540, "List", [this](Scene& scene) { list.Build(scene); }};

    void Step() { bench.Step(); }
};

// One frame of a list of N rows (update, then an off-screen render), the list
// scrolling a screenful of rows and a little more each frame, back and forth
// through its first 200 rows, so every length draws the same rows.
void BM_ScrollListFrame(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ListEngine e;
    e.list.AddRows(rows);
    e.Step();
    OffscreenTarget target(960, 540);
    const float travel = RowHeight * 200 - 640;
    float offset = 0, step = 37;
    for (auto _ : state) {
        offset += step;
        if (offset < 0 || offset > travel) {
            step = -step;
            offset += 2 * step;
        }
        e.list.content->Rect().SetAnchoredPosition({0, offset});
        e.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_ScrollListFrame)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Building N rows into a list (their unloading is left out of the time).
void BM_BuildRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ListEngine e;
    for (auto _ : state) {
        std::vector<SceneObject*> rows = e.list.AddRows(count);
        state.PauseTiming();
        for (SceneObject* row : rows)
            SceneObject::Destroy(row);
        e.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildRows)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Building N rows into a list and unloading them again, as a list refreshed
// from a new answer does: the rows are destroyed one by one at the end of the
// frame.
void BM_BuildAndUnloadRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ListEngine e;
    for (auto _ : state) {
        for (SceneObject* row : e.list.AddRows(count))
            SceneObject::Destroy(row);
        e.Step();
    }
}
BENCHMARK(BM_BuildAndUnloadRows)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
