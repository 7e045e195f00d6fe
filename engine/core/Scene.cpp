/*
 * Holds a scene's root objects and finds objects by path or by name, leaving the search below each
 * root to SceneObject.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : m_name(std::move(name))
    , m_buildIndex(buildIndex)
{
}

Scene::~Scene() = default;

SceneObject& Scene::CreateRoot(std::string name)
{
    SceneObject& object = m_roots.Append(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this, nullptr)));
    object.PlacementEdited();
    object.PropagateActive();
    return object;
}

SceneObject* Scene::Root(std::size_t index) const { return index < m_roots.size() ? m_roots[index] : nullptr; }

SceneObject* Scene::Find(std::string_view path) const
{
    // Without a slash, find returns npos and the whole path is the first name; "Canvas/Panel"
    // gives "Canvas".
    std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : m_roots) {
        if (root->Name() != first)
            continue;
        if (first.size() == path.size())
            return root.get();
        // Roots may share a name, so a miss under one goes on to the next. The extra 1 skips the
        // slash.
        if (SceneObject* found = root->Find(path.substr(first.size() + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* Scene::FindAnywhere(std::string_view name) const
{
    for (const auto& root : m_roots) {
        if (root->Name() == name)
            return root.get();
        // The whole tree under one root is searched before the next root's own name is compared.
        if (SceneObject* found = root->FindDescendant(name))
            return found;
    }
    return nullptr;
}

} // namespace engine
