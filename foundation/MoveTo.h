#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class SceneObject;
}

// Slides an object's local position from `start` to `end` over `duration`,
// linearly: t grows from 0 by each frame's time over the duration, and the
// position is start + (end - start) * t with t clamped to 0..1, so the last
// step lands on `end` exactly. The first step is taken at once, in the frame
// the move starts; the move ends at the first frame that begins with t at 1
// or more. Start it as a task of the component that moves the object
// (StartTask(MoveTo(...))). Nothing cancels a move: one started while
// another runs goes on beside it, each frame's later move writing last, and
// the one that ends last leaves the object at its target. A destroyed object
// ends the move.
engine::Task MoveTo(engine::Vec2 start, engine::Vec2 end, engine::Seconds duration, engine::Handle<engine::SceneObject> moved);
