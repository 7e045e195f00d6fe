/*
 * Searches the live scenes for an object by label or by name, and reads back its text or path. The
 * searches pass over inactive objects and ask EventSystem::IsReachable when a tap must get
 * through. They return plain pointers into the scenes, or nullptr when nothing matches.
 */
#include "app/SceneLookup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace SceneLookup {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n");
    // For " Next " first is 1 and the last kept position 4, so 4 characters are taken.
    return first == std::string::npos ? text : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

} // namespace

std::optional<std::string> TextOf(const engine::SceneObject& object)
{
    // A field's content is returned as it stands, without the trimming that labels get.
    if (const auto* field = object.GetComponent<engine::InputField>())
        return field->GetText();
    const engine::Text* text = object.GetComponent<engine::Text>();
    if (!text)
        text = object.GetComponentInChildren<engine::Text>();
    if (!text)
        return std::nullopt;
    return Trimmed(text->text.Get());
}

engine::SceneObject* ButtonLabelled(engine::Engine& engine, const std::string& label)
{
    // The persistent scene comes first, so a popup's "OK" wins over one in the scene below. The
    // active scene may be null and then adds no buttons.
    for (engine::Scene* scene : {&engine.Scenes().PersistentScene(), engine.Scenes().ActiveScene()})
        for (engine::Button* button : scene ? scene->FindComponents<engine::Button>() : std::vector<engine::Button*> {})
            if (button->Owner().ActiveInHierarchy() && TextOf(button->Owner()) == label && engine::EventSystem::IsReachable(button->Owner()))
                return &button->Owner();
    return nullptr;
}

engine::SceneObject* ObjectNamed(engine::SceneObject& root, const std::string& name, Reach reach)
{
    if (!root.ActiveSelf())
        return nullptr;
    const std::string& own = root.Name();
    // "MenuBtn" accepts "MenuBtnL", one character longer, but not "MenuBtnLarge".
    const bool named = own == name || (own.size() == name.size() + 1 && own.starts_with(name) && (own.back() == 'L' || own.back() == 'P'));
    // A match that fails these tests does not end the search: its children are still tried, depth
    // first.
    if (named && root.ActiveInHierarchy() && (reach == Reach::Shown || engine::EventSystem::IsReachable(root)))
        return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (engine::SceneObject* found = ObjectNamed(*root.Child(i), name, reach))
            return found;
    return nullptr;
}

engine::SceneObject* ObjectNamed(engine::Engine& engine, const std::string& name, Reach reach, Layers layers)
{
    // Here the active scene comes first. A null entry, such as the popups' layer when not asked
    // for, is skipped by the loop condition.
    for (engine::Scene* scene : {engine.Scenes().ActiveScene(), layers == Layers::SceneAndPopups ? &engine.Scenes().PersistentScene() : nullptr})
        for (std::size_t i = 0; scene && i < scene->RootCount(); ++i)
            if (engine::SceneObject* found = ObjectNamed(*scene->Root(i), name, reach))
                return found;
    return nullptr;
}

std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

} // namespace SceneLookup
