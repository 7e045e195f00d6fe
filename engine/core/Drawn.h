#pragma once

#include <utility>

#include "engine/core/Redraw.h"

namespace engine {

// A smart pointer (shared_ptr, unique_ptr): something with get().
template <class T>
concept HoldsPointer = requires(const T& v)
{
    v.get();
};

// A component's field that shows on screen (a colour, a text, a sprite). It
// reads as its value, and assigning one that differs marks the picture
// changed (Redraw), so widgets keep plain fields and no edit of their look
// can be missed: `label.text = "Hello";`, `image.color = Theme::Surface;`.
// Members of the value are read through `->` (a smart pointer's through to
// what it points at) or Get(); the value changes by assigning a whole new one.
template <class T>
class Drawn {
public:
    Drawn() = default;
    Drawn(T value)
        : m_value(std::move(value))
    {
    }
    // A copy (a component copied by Instantiate) takes the value; the new
    // component marks the picture as it is attached.
    Drawn(const Drawn&) = default;
    Drawn& operator=(const Drawn& other)
    {
        Set(other.m_value);
        return *this;
    }
    Drawn& operator=(T value)
    {
        Set(std::move(value));
        return *this;
    }

    operator const T&() const { return m_value; }
    const T& Get() const { return m_value; }
    auto operator->() const
    {
        if constexpr (HoldsPointer<T>)
            return m_value.get();
        else
            return &m_value;
    }
    // A held pointer tests as itself.
    explicit operator bool() const requires(HoldsPointer<T>) { return static_cast<bool>(m_value); }

    friend bool operator==(const Drawn& a, const Drawn& b) { return a.m_value == b.m_value; }
    friend bool operator==(const Drawn& a, const T& b) { return a.m_value == b; }

private:
    void Set(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        Redraw::Mark();
    }

    T m_value {};
};

} // namespace engine
