#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "players/LessonContentModel.h"

namespace engine {
class SceneObject;
}

// The lesson screen's step list, beside the LessonPlayer on its canvas: in
// each layout's scroll view one row per step of the unit (a copy of the
// layout's row template, with "UpperRopeImage", "LowerRopeImage" and
// "LessonImage"), lit up to the current step, and the view scrolled so that
// the current step stays in view. Rows past the current step are made as they
// come into view (engine::LazyRows). The scene builder sets every field.
class LessonStepList : public engine::Component {
public:
    // Which way a layout's list runs: down (its bar's value 1 is the top) or
    // to the right (0 is the left end).
    enum class Axis { Vertical, Horizontal };
    // How one layout's list lays its rows out.
    struct Placement {
        Axis axis = Axis::Vertical;
        // The first row's local position, and the step from one row to the
        // next (the content is the step's length times the steps).
        engine::Vec2 firstRow;
        engine::Vec2 rowStep;
        // A reached row from `firstScrolledRow` on moves the bar by
        // 1 / (steps - `rowsInView`), so that it stays in view.
        int firstScrolledRow = 0;
        float rowsInView = 0;
    };

    engine::Handle<engine::SceneObject> unitIndexPrefabL;
    engine::Handle<engine::SceneObject> unitIndexPrefabP;
    // The content of each layout's scroll view ("Viewport/Content").
    engine::Handle<engine::SceneObject> unitIndexScrollViewContentL;
    engine::Handle<engine::SceneObject> unitIndexScrollViewContentP;
    Placement placementL;
    Placement placementP;
    std::shared_ptr<engine::Sprite> lessionEnableImg;
    std::shared_ptr<engine::Sprite> lessionDisableImg;
    std::shared_ptr<engine::Sprite> exerciseEnableImg;
    std::shared_ptr<engine::Sprite> exerciseDisableImg;
    // The colour of a reached step's ropes.
    static constexpr engine::Color ReachedRopeColor = engine::Color::FromBytes(30, 135, 202);

    // Draws both lists from scratch: the rows of `steps`, the steps up to
    // `current` (the player's curntLsnIndex) lit.
    void LessonLearningIndexListSetup(const RecordList<UnitResultObj>& steps, int current);

private:
    void DrawList(engine::SceneObject* content, engine::SceneObject* prefab, const Placement& placement, const RecordList<UnitResultObj>& steps, int current) const;
    // The rows drawn before go (hidden at once, destroyed at the frame's end).
    static void ClearRows(engine::SceneObject& content);
    // The step's icon (lesson or exercise, reached or not) and its ropes; row 0 has no upper rope.
    void LightRow(engine::SceneObject& row, bool lesson, bool reached, bool first) const;
    // The bar beside `content` at `value`, and its view with it.
    static void ScrollTo(engine::SceneObject& content, Axis axis, float value);
};
