#pragma once

#include <cstdint>

namespace engine {

// The dirty flag of the picture: every edit that changes what is drawn (the
// scene tree, an object's active flag, a layout rectangle, a component coming
// or going, a widget's look) marks it, at the place of the edit. It is a count
// rather than a flag, so each renderer keeps the count it last drew at and
// knows by comparing whether a new picture is due; no one has to clear it.
class Redraw {
public:
    static void Mark() { ++s_count; }
    static std::uint64_t Count() { return s_count; }

private:
    // The scene and the widgets live on the main thread only.
    static inline std::uint64_t s_count = 1;
};

} // namespace engine
