#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

// Builds a long list's rows only as they come near the view: a component on
// a scroll view's content (the object whose children are the rows). Rows 0 to
// count - 1 are made in order by the list's own `build`, each once, while the
// last one made is less than a view's length past the end of the view (the
// scroll view's viewport, or the screen when the list scrolls in none). A list
// of 100,000 entries so costs what its first screens do, and grows as it is
// scrolled. Rows built stay built. The content's size is the list's: the one
// who builds it sets it for every row first, so the list scrolls to its end.
class LazyRows : public Component {
public:
    // Makes row `index` and returns it; null ends the list there (what it is made from is gone).
    using Build = std::function<SceneObject*(std::size_t index)>;

    // The LazyRows of `content`, added when it has none.
    static LazyRows& Of(SceneObject& content);

    // A new list of `count` rows (the old rows are the caller's to destroy);
    // the rows that show now are built at once.
    void Reset(std::size_t count, Build build);
    std::size_t Count() const { return m_count; }
    std::size_t Built() const { return m_built; }
    // Builds every row up to `index` (included) that is not built yet.
    void BuildThrough(std::size_t index);

    // At most this many rows are built in one frame while the list is scrolled.
    static constexpr std::size_t RowsPerFrame = 64;

protected:
    void Update() override;

private:
    // Builds rows while the last one is near the view, `limit` at most.
    void BuildNearTheView(std::size_t limit);
    bool LastRowIsNearTheView() const;

    std::size_t m_count = 0;
    std::size_t m_built = 0;
    Build m_build;
    Handle<SceneObject> m_last;
};

} // namespace engine
