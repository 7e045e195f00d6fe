/*
 * Empties a list by destroying the direct children of its content.
 */
#include "widgets/ListRows.h"

#include "engine/core/SceneObject.h"

void DestroyRows(engine::SceneObject& content)
{
    // Counting upwards skips no row, as destroyed children stay until the frame ends.
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        engine::SceneObject::Destroy(content.Child(i));
}
