#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "exercises/CardFaceRenderer.h"
#include "exercises/ExerciseHost.h"

// Base of the exercise components: each sits on the screen's object beside
// the screen's ExerciseHost and the CardFaceRenderer and reaches the screen
// only through them.
class ExerciseComponent : public engine::Component {
protected:
    ExerciseHost* Host() const { return GetComponent<ExerciseHost>(); }
    // Shows both copies of a type panel (a missing one is skipped).
    static void ShowPanels(engine::SceneObject* landscape, engine::SceneObject* portrait)
    {
        for (engine::SceneObject* panel : {landscape, portrait})
            if (panel)
                panel->SetActive(true);
    }
    CardFaceRenderer* Faces() const { return GetComponent<CardFaceRenderer>(); }
    // A copy of the template `prefab` under `parent`, shown with all it holds:
    // the players hide everything inside their exercise areas before a
    // question, the templates' insides too.
    engine::SceneObject& CopyOf(const engine::SceneObject& prefab, engine::SceneObject* parent) const
    {
        engine::SceneObject& copy = engine::SceneObject::Instantiate(prefab, parent);
        if (ExerciseHost* host = Host())
            host->SetActiveRecursively(copy, true);
        else
            copy.SetActive(true);
        return copy;
    }
};
