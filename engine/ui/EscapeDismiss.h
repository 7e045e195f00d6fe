#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Marks something Escape closes on a desktop, as a tap beside it or its own
// close button would: an open menu, an open drop-down list. While its object
// is shown, the most recently shown one takes Escape: OnEscape is raised when
// it has listeners, else the object is hidden.
class EscapeDismiss : public Cloneable<EscapeDismiss> {
public:
    Event<> OnEscape;

    // The shown ones, the one Escape goes to last.
    static const std::vector<EscapeDismiss*>& Shown();
    // Closes the last shown one; false when none is shown.
    static bool DismissTop();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
