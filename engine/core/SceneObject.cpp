/*
 * Edits the scene tree while keeping the active-in-hierarchy flags, the cached subtree areas and
 * the redraw mark in step with it. An object that is linked somewhere new marks the areas of its
 * parent chain stale, then PropagateActive settles the flags below it and hands the affected
 * components to the engine in one batch. Copying takes two passes: the whole copy is built first,
 * then the references inside it are redirected.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene, SceneObject* parent)
    : m_name(std::move(name))
    , m_scene(&scene)
    , m_parent(parent)
    , m_rect(*this)
{
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const
{
    std::vector<const std::string*> names;
    for (const SceneObject* o = this; o; o = o->m_parent)
        names.push_back(&o->m_name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty())
            path.push_back('/');
        path += **it;
    }
    return path;
}

bool SceneObject::ParentActive() const { return m_parent ? m_parent->m_activeInHierarchy : true; }

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    PlacementEdited();
    PropagateActive();
}

Component* SceneObject::FirstWithRole(ComponentRole role) const
{
    for (const auto& c : m_components)
        if (c->Role() == role)
            return c.get();
    return nullptr;
}

bool SceneObject::Clips() const
{
    const Component* clip = FirstWithRole(ComponentRole::Clip);
    return clip && clip->Enabled();
}

void SceneObject::AreasStaleFrom(SceneObject* object)
{
    // Stopping at a stale object relies on its parents having been marked when it was, so no fresh
    // area above still depends on it.
    for (SceneObject* o = object; o && !o->m_bounds.Stale(); o = o->m_parent) {
        o->m_bounds.MarkStale();
        // The clip itself is marked before the walk ends: its own area holds, but the list of its
        // children's areas does not.
        if (o->Clips())
            break;
    }
}

// Starts at the parent, because moving or hiding an object leaves its own subtree area, kept in
// its own space, unchanged.
void SceneObject::PlacementEdited()
{
    Redraw::Mark();
    AreasStaleFrom(m_parent);
}

void SceneObject::ShapeEdited()
{
    m_bounds.MarkStale();
    PlacementEdited();
}

void SceneObject::ComponentsChanged(ComponentRole role)
{
    // A clip decides whether the area is the object's own rectangle or its whole subtree; other
    // roles do not enter into it, so a redraw is enough.
    if (role == ComponentRole::Clip)
        ShapeEdited();
    else
        Redraw::Mark();
}

// Skips a child whose flag does not change, with everything below it. With B off under A and C on
// under B, activating A changes A alone: B stays inactive, so C is not visited.
void SceneObject::SetHierarchyFlag(bool active, std::vector<Handle<Component>>& changed)
{
    m_activeInHierarchy = active;
    for (const auto& c : m_components)
        changed.emplace_back(c.get());
    for (const auto& child : m_children) {
        bool childActive = child->m_activeSelf && active;
        if (child->m_activeInHierarchy != childActive)
            child->SetHierarchyFlag(childActive, changed);
    }
}

void SceneObject::PropagateActive()
{
    bool target = m_activeSelf && ParentActive();
    if (target == m_activeInHierarchy)
        return;
    // All flags in the subtree are set before Reconcile receives the first component.
    std::vector<Handle<Component>> changed;
    SetHierarchyFlag(target, changed);
    if (!changed.empty())
        Engine::Current().Reconcile(changed);
}

ChildList& SceneObject::SiblingList() const { return m_parent ? m_parent->m_children : m_scene->m_roots; }

std::unique_ptr<SceneObject> SceneObject::Detach()
{
    // Has to run while m_parent still names the old parent; SetParent changes it afterwards.
    PlacementEdited();
    return SiblingList().Remove(*this);
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    m_scene = scene;
    for (auto& child : m_children)
        child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, int index)
{
    // The walk begins at the new parent itself, so an object cannot be put under itself either.
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) {
            Log::Error("SetParent: \"" + Path() + "\" cannot become a child of its own descendant \"" + parent->Path() + "\"");
            return;
        }
    std::unique_ptr<SceneObject> self = Detach();
    // SiblingList follows m_parent, so Detach used the old list and the Insert below uses the new
    // one.
    m_parent = parent;
    if (parent && parent->m_scene != m_scene)
        SetSceneRecursive(parent->m_scene);
    SiblingList().Insert(index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index), std::move(self));
    PlacementEdited();
    PropagateActive();
}

int SceneObject::SiblingIndex() const { return static_cast<int>(SiblingList().IndexOf(*this)); }

void SceneObject::SetSiblingIndex(int index)
{
    ChildList& siblings = SiblingList();
    // Remove runs before Insert, so the index counts places in the list without this object:
    // moving A to 2 in A, B, C leaves B, C and gives B, C, A.
    siblings.Insert(index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index), siblings.Remove(*this));
    PlacementEdited();
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

// Follows the first child of each name and does not go back: for "Panel/Row", a second Panel is
// not tried when the first has no Row. A trailing slash looks for a child with an empty name.
SceneObject* SceneObject::Find(std::string_view path) const
{
    if (path.empty())
        return nullptr;
    const SceneObject* current = this;
    while (current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        current = current->FindChild(name);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

// A match inside an earlier child wins over a later direct child of the same name.
SceneObject* SceneObject::FindDescendant(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
        if (SceneObject* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    SceneObject& child = m_children.Append(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *m_scene, this)));
    child.PlacementEdited();
    child.PropagateActive();
    return child;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    component->m_owner = this;
    m_components.push_back(std::move(component));
    // Refers to the component, not to its slot in the vector, so it stays valid if Reconcile leads
    // to another Attach that regrows m_components.
    Component& added = *m_components.back();
    ComponentsChanged(added.Role());
    Engine::Current().Reconcile(added);
    return added;
}

void SceneObject::CollectComponents(std::vector<Handle<Component>>& out) const
{
    for (const auto& c : m_components)
        out.emplace_back(c.get());
    for (const auto& child : m_children)
        child->CollectComponents(out);
}

void SceneObject::Destroy(SceneObject* object)
{
    if (object)
        Engine::Current().QueueDestroy(*object);
}

void SceneObject::Destroy(Component* component)
{
    if (component)
        Engine::Current().QueueDestroy(*component);
}

SceneObject& SceneObject::CloneInto(const SceneObject& original, Scene& scene, SceneObject* parent, CloneMap& map)
{
    ChildList& siblings = parent ? parent->m_children : scene.m_roots;
    SceneObject& copy = siblings.Append(std::unique_ptr<SceneObject>(new SceneObject(original.m_name, scene, parent)));
    copy.m_activeSelf = original.m_activeSelf;
    copy.PlacementEdited();
    copy.m_rect.CopyLayoutFrom(original.m_rect);
    // Settled before components are attached and children copied, since both depend on this flag.
    copy.PropagateActive();
    map.Add(original, copy);
    copy.m_components.reserve(original.m_components.size());
    copy.m_children.Reserve(original.m_children.size());
    for (const auto& component : original.m_components) {
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            Log::Warning("Instantiate: " + TypeNameOf(*component) + " on \"" + original.Path() + "\" cannot be copied; the copy lacks it");
            continue;
        }
        // Recorded before Attach, which takes the pointer out of clone.
        map.Add(*component, *clone);
        copy.Attach(std::move(clone));
    }
    for (const auto& child : original.m_children)
        CloneInto(*child, scene, &copy, map);
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject* parent)
{
    Engine::ConstructionScope scope(Engine::Current());
    CloneMap map;
    SceneObject& copy = CloneInto(original, parent ? *parent->m_scene : *original.m_scene, parent, map);
    // Nothing wakes inside the scope, so no component goes away while references are remapped.
    auto remap = [&map](const SceneObject& object, auto& self) -> void {
        for (const auto& component : object.m_components)
            component->RemapReferences(map);
        for (const auto& child : object.m_children)
            self(*child, self);
    };
    // Needs its own pass, because a component may refer to one that is copied later and was not in
    // the map yet when the first was cloned.
    remap(copy, remap);
    return copy;
}

} // namespace engine
