#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include "foundation/ScreenShape.h"

// Both copies of one control of a two-layout screen: the landscape copy under
// the landscape panel (named without a suffix or ending in L) and the portrait
// copy under the portrait panel (ending in P). A screen fills, enables and
// colours the pair in one call, from the same data, and reads or acts on the
// copy the learner sees. T is a component (Text, Button, InputField...) or
// SceneObject itself. A copy that is gone is skipped.
template <class T>
class OrientationTwin {
public:
    engine::Handle<T> landscape;
    engine::Handle<T> portrait;

    OrientationTwin() = default;
    OrientationTwin(T* landscapeCopy, T* portraitCopy)
        : landscape(landscapeCopy)
        , portrait(portraitCopy)
    {
    }
    // The pair a screen keeps as two handles: OrientationTwin(textL, textP).
    OrientationTwin(engine::Handle<T> landscapeCopy, engine::Handle<T> portraitCopy)
        : landscape(std::move(landscapeCopy))
        , portrait(std::move(portraitCopy))
    {
    }

    // The T on each of two objects (null objects give empty copies).
    static OrientationTwin Of(engine::SceneObject* landscapeObject, engine::SceneObject* portraitObject)
    {
        return {Get(landscapeObject), Get(portraitObject)};
    }
    // The T on each object of a built pair (a Twin of UiBuilder::Twins).
    template <class Pair>
    requires requires(const Pair& p)
    {
        {
            p.landscape
            } -> std::convertible_to<engine::SceneObject&>;
        {
            p.portrait
            } -> std::convertible_to<engine::SceneObject&>;
    }
    static OrientationTwin Of(const Pair& objects) { return Of(&objects.landscape, &objects.portrait); }

    // Runs f on each copy, the landscape one first.
    template <class F>
    void Each(F&& f) const
    {
        if (T* l = landscape.Get())
            f(*l);
        if (T* p = portrait.Get())
            f(*p);
    }

    T* Pick(ScreenLayout layout) const { return (layout == ScreenLayout::Landscape ? landscape : portrait).Get(); }
    // The copy the learner sees, by the screen's shape: the landscape one when
    // the screen is wider than high, else (a square too) the portrait one.
    T* Visible() const { return Pick(ScreenShape::Visible()); }

    // Shows or hides both copies' objects.
    void SetActive(bool active) const
    {
        Each([&](T& copy) { ObjectOf(copy).SetActive(active); });
    }

    void SetColor(engine::Color color) const requires std::derived_from<T, engine::Graphic>
    {
        Each([&](T& copy) { copy.color = color; });
    }

    void SetInteractable(bool interactable) const requires std::derived_from<T, engine::Selectable>
    {
        Each([&](T& copy) { copy.SetInteractable(interactable); });
    }

    // A label's text, or an input field's (which tells its change listeners).
    void SetText(std::string_view text) const requires std::same_as<T, engine::Text> || std::same_as<T, engine::InputField>
    {
        Each([&](T& copy) {
            if constexpr (std::same_as<T, engine::Text>)
                copy.text = std::string(text);
            else
                copy.SetText(std::string(text));
        });
    }

    // The visible copy's text; empty when that copy is gone.
    std::string GetText() const requires std::same_as<T, engine::Text> || std::same_as<T, engine::InputField>
    {
        T* copy = Visible();
        if (!copy)
            return {};
        if constexpr (std::same_as<T, engine::Text>)
            return copy->text;
        else
            return copy->GetText();
    }

    // From now on, what changes in either field is copied into the other at
    // once, without telling the other's change listeners a second time.
    void MirrorInput() const requires std::same_as<T, engine::InputField>
    {
        auto mirror = [](engine::InputField& from, engine::InputField& to) {
            // Scoped to `to`: never called once it is gone.
            from.OnValueChanged.Subscribe(to, [&to](const std::string& value) {
                if (to.GetText() != value)
                    to.SetTextWithoutNotify(value);
            });
        };
        engine::InputField* l = landscape.Get();
        engine::InputField* p = portrait.Get();
        if (l && p) {
            mirror(*l, *p);
            mirror(*p, *l);
        }
    }

private:
    static T* Get(engine::SceneObject* object)
    {
        if constexpr (std::same_as<T, engine::SceneObject>)
            return object;
        else
            return object ? object->GetComponent<T>() : nullptr;
    }
    static engine::SceneObject& ObjectOf(T& copy)
    {
        if constexpr (std::same_as<T, engine::SceneObject>)
            return copy;
        else
            return copy.Owner();
    }
};
