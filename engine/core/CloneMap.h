#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

// While a subtree is instantiated: which original became which copy, so that a
// copied component's references into the subtree point at the copies. The
// pairs are gathered first and sorted once for the look-ups that follow.
class CloneMap {
public:
    void Add(const Object& original, Object& copy)
    {
        m_pairs.emplace_back(&original, &copy);
        m_sorted = false;
    }

    // The copy of `original` when it lies in the copied subtree, else `original` itself.
    template <class T>
    T* Remap(T* original) const
    {
        if (!original)
            return nullptr;
        if (!m_sorted) {
            std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) { return std::less<const Object*>()(a.first, b.first); });
            m_sorted = true;
        }
        const Object* key = static_cast<const Object*>(original);
        auto it = std::lower_bound(
            m_pairs.begin(), m_pairs.end(), key, [](const Pair& p, const Object* k) { return std::less<const Object*>()(p.first, k); });
        return it == m_pairs.end() || it->first != key ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const
    {
        return Handle<T>(Remap(original.Get()));
    }

private:
    using Pair = std::pair<const Object*, Object*>;
    mutable std::vector<Pair> m_pairs;
    mutable bool m_sorted = true;
};

} // namespace engine
