#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"

namespace engine {

class SceneObject;

// One loaded scene: a name and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    // Position in the build list; -1 for the engine's persistent scene.
    int BuildIndex() const { return m_buildIndex; }

    SceneObject& CreateRoot(std::string name);
    std::size_t RootCount() const { return m_roots.size(); }
    SceneObject* Root(std::size_t index) const;
    // An object by path whose first name is a root's ("Canvas/Panel/Button").
    SceneObject* Find(std::string_view path) const;
    // The first object with this name anywhere in the scene, depth first.
    SceneObject* FindAnywhere(std::string_view name) const;

    // The first component of type T in the scene, hidden objects included.
    template <class T>
    T* FindComponent() const;
    // Every component of type T in the scene, hidden objects included, root
    // by root, depth first in child order.
    template <class T>
    std::vector<T*> FindComponents() const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string m_name;
    int m_buildIndex;
    ChildList m_roots;
};

} // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T* engine::Scene::FindComponent() const
{
    for (const auto& root : m_roots)
        if (T* found = root->GetComponentInChildren<T>(IncludeInactive::Yes))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> engine::Scene::FindComponents() const
{
    std::vector<T*> found;
    for (const auto& root : m_roots) {
        std::vector<T*> under = root->GetComponentsInChildren<T>(IncludeInactive::Yes);
        found.insert(found.end(), under.begin(), under.end());
    }
    return found;
}
