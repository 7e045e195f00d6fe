#pragma once

#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

// While a subtree is instantiated: which original became which copy, so that a
// copied component's references into the subtree point at the copies.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_map[&original] = &copy; }

    // The copy of `original` when it lies in the copied subtree, else `original` itself.
    template <class T>
    T* Remap(T* original) const
    {
        if (!original)
            return nullptr;
        auto it = m_map.find(static_cast<const Object*>(original));
        return it == m_map.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const
    {
        return Handle<T>(Remap(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

} // namespace engine
