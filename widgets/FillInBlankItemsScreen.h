#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// The screen that the fill-in items forward their events to: the lesson
// screen, found by this type in the loaded scene. A scene without one (the
// review scene) takes no such events.
class FillInBlankItemsScreen {
public:
    virtual ~FillInBlankItemsScreen() = default;
    // A typed blank's text changed: copy it to the same blank of the other layout.
    virtual void UpdateTypeText_inFillInBlank(engine::SceneObject& obj) = 0;
    // A chip's drag ended with the pointer at `pointer` (screen pixels): the drop rule.
    virtual void PlaceTheDragObj_in_ProperPlace(engine::SceneObject& dragObj, engine::Vec2 pointer) = 0;

    // The one in the active scene, if any.
    static FillInBlankItemsScreen* Find();
};
