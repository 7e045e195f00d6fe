#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/ComponentRole.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SubtreeBounds.h"

namespace engine {

class Component;
class Scene;

// Whether a search also looks at inactive objects.
enum class IncludeInactive { No, Yes };

// A node of the scene tree: a name, an own active flag, a layout rectangle, an
// ordered list of children (which it owns) and components (which it owns).
// The tree is the only owner; anything that keeps an object beyond the current
// frame holds a Handle.
class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // "Root/Panel/Row", for messages.
    std::string Path() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Scene* GetScene() const { return m_scene; }
    SceneObject* Parent() const { return m_parent; }
    // Moves this object under `parent` (null: a root of its scene) at `index`
    // (-1: last). The layout rectangle's values are kept as they are.
    void SetParent(SceneObject* parent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    // The first direct child with this name, inactive ones included.
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by a path of names separated by "/" ("Panel/Row/Text").
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first, this object excluded) with this name.
    SceneObject* FindDescendant(std::string_view name) const;

    SceneObject& CreateChild(std::string name);

    RectTransform& Rect() { return m_rect; }
    const RectTransform& Rect() const { return m_rect; }

    // The first component with this role (see ComponentRole), enabled or not.
    Component* FirstWithRole(ComponentRole role) const;
    // Whether the object's clip (its first Clip component) is enabled.
    bool Clips() const;
    // The active children with the areas their subtrees cover in this object's
    // own space, for this object at `size` (see SubtreeBounds); valid until
    // the next edit of the tree or of a layout.
    const std::vector<ChildArea>& ChildAreas(Vec2 size) const { return m_bounds.Children(*this, size); }
    // Those whose areas may meet `region` (in this object's own space), in order.
    std::span<const ChildArea> ChildAreasMeeting(Vec2 size, const engine::Rect& region) const { return m_bounds.Meeting(*this, size, region); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Destroys the object with its subtree at the end of the frame.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    bool IsDestroyPending() const { return m_destroyPending; }

    // Copies `original` with its subtree and components under `parent` (null: a
    // root of the original's scene). The copy keeps the original's names, layout
    // and active flags; its components wake as it is placed.
    static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);

private:
    friend class ChildList;
    friend class Component;
    friend class Engine;
    friend class RectTransform;
    friend class Scene;
    friend class SubtreeBounds;

    SceneObject(std::string name, Scene& scene, SceneObject* parent);

    Component& Attach(std::unique_ptr<Component> component);
    // What is drawn changed: a layout rectangle moved (placement) or changed
    // its shape, a component came, went or was switched, or a child did.
    void PlacementEdited();
    void ShapeEdited();
    void ComponentsChanged(ComponentRole role);
    // Marks the subtree areas of `object` and its parents stale (see SubtreeBounds).
    static void AreasStaleFrom(SceneObject* object);
    void PropagateActive();
    // Sets active-in-hierarchy over the subtree and collects the components whose state changed.
    void SetHierarchyFlag(bool active, std::vector<Handle<Component>>& changed);
    void CollectComponents(std::vector<Handle<Component>>& out) const;
    bool ParentActive() const;
    void SetSceneRecursive(Scene* scene);
    ChildList& SiblingList() const;
    std::unique_ptr<SceneObject> Detach();
    static SceneObject& CloneInto(const SceneObject& original, Scene& scene, SceneObject* parent, class CloneMap& map);

    std::string m_name;
    Scene* m_scene;
    SceneObject* m_parent;
    ChildList m_children;
    std::size_t m_slot = 0; // in the sibling list, kept by ChildList
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect;
    mutable SubtreeBounds m_bounds;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const
{
    for (const auto& c : m_components)
        if (auto* found = dynamic_cast<T*>(c.get()))
            return found;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(IncludeInactive include) const
{
    if (include == IncludeInactive::No && !m_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : m_children)
        if (T* found = child->GetComponentInChildren<T>(include))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(IncludeInactive include) const
{
    std::vector<T*> found;
    auto visit = [&](const SceneObject& object, auto& self) -> void {
        if (include == IncludeInactive::No && !object.m_activeInHierarchy)
            return;
        for (const auto& c : object.m_components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        for (const auto& child : object.m_children)
            self(*child, self);
    };
    visit(*this, visit);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (T* found = o->GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace engine
