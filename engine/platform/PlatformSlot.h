#pragma once

#include <memory>

#include "engine/core/ProcessWide.h"

namespace engine {

// The one process-wide instance of a platform interface (the Facebook SDK, the
// Google sign-in bridge, the clipboard): the one the app or a test set, or,
// with none set, a stand-in `Absent` (whose calls fail a frame later, so no
// caller waits forever, or, for the clipboard, which is empty).
// What was set goes with the process state's reset.
template <class Interface, class Absent>
class PlatformSlot {
public:
    Interface& Current() { return *m_set ? **m_set : m_absent; }
    void Set(std::unique_ptr<Interface> instance) { *m_set = std::move(instance); }

private:
    ProcessWide<std::unique_ptr<Interface>> m_set;
    Absent m_absent;
};

} // namespace engine
