#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

// What the forum screen's parts (ForumUI.cpp, ForumPosts.cpp,
// ForumFriends.cpp) share to fill rows and panels.
namespace ForumRowParts {

// A record's text, the empty text for null.
inline const std::string& Or(const std::optional<std::string>& text)
{
    static const std::string none;
    return text ? *text : none;
}

// The T of the descendant of `parent` named `child`; null when either is missing.
template <class T>
T* ComponentOf(engine::SceneObject* parent, std::string_view child)
{
    engine::SceneObject* object = parent ? parent->FindDescendant(child) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

// A button's one click for `owner`, in place of its earlier listeners.
template <class Owner, class F>
void OnlyClick(engine::Button* button, Owner& owner, F&& onClick)
{
    if (!button)
        return;
    button->OnClick.Clear();
    button->OnClick.Subscribe(owner, std::forward<F>(onClick));
}

} // namespace ForumRowParts
