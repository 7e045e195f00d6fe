/*
 * Keeps the enabled components in a stack ordered by when they were enabled, and gives Escape to
 * the last one.
 */
#include "engine/ui/EscapeDismiss.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::vector<EscapeDismiss*>& ShownList()
{
    static std::vector<EscapeDismiss*> shown;
    return shown;
}
} // namespace

const std::vector<EscapeDismiss*>& EscapeDismiss::Shown() { return ShownList(); }

bool EscapeDismiss::DismissTop()
{
    if (ShownList().empty())
        return false;
    // Taken out before the call, since closing it changes the list. The entry leaves through
    // OnDisable, not here.
    EscapeDismiss* top = ShownList().back();
    Handle<SceneObject> object(&top->Owner());
    GuardedCall([&] { return "EscapeDismiss on \"" + object->Path() + "\": exception on Escape"; },
        [&] {
            if (top->OnEscape.ListenerCount() > 0)
                top->OnEscape.Raise();
            else
                top->Owner().SetActive(false);
        });
    // Returned even when a listener threw, so the key still counts as used.
    return true;
}

void EscapeDismiss::OnEnable() { ShownList().push_back(this); }

// Removes it from any position: they need not close in reverse order.
void EscapeDismiss::OnDisable() { std::erase(ShownList(), this); }

} // namespace engine
