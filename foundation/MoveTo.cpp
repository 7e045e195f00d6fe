/*
 * A coroutine that writes the position, waits a frame and repeats until t reaches 1.
 */
#include "foundation/MoveTo.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

engine::Task MoveTo(engine::Vec2 start, engine::Vec2 end, engine::Seconds duration, engine::Handle<engine::SceneObject> moved)
{
    // A move of no time lands at once.
    if (duration.count() <= 0) {
        if (engine::SceneObject* object = moved.Get())
            object->Rect().SetLocalPosition(end);
        co_return;
    }
    const double rate = 1 / duration.count();
    double t = 0;
    while (t < 1) {
        t += engine::Time::DeltaSeconds() * rate;
        // Looked up anew each frame, as the object may be destroyed during the wait.
        engine::SceneObject* object = moved.Get();
        if (!object)
            co_return;
        const double along = std::clamp(t, 0.0, 1.0);
        // At 1 the target itself is used, since start + (end - start) can differ from it by float
        // rounding.
        object->Rect().SetLocalPosition(along >= 1 ? end : start + (end - start) * static_cast<float>(along));
        co_await engine::NextFrame {};
    }
}
