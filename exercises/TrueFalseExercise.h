#pragma once

#include <memory>

#include "exercises/ExerciseComponent.h"

namespace engine {
class SceneObject;
}

// A true/false question ("truefalse"): a prompt card and a response card; the
// learner says whether the response belongs to the prompt. A tap is judged
// at once: the right button's markers turn green in both copies (and the
// pressed one's red on a wrong answer), and the answer goes to the host.
//
// Its panel (one per layout): child 0 the prompt's panel face, child 1 the
// response's, and the buttons "TrueBtn" and "FalseBtn", each with a marker
// image as child 0.
class TrueFalseExercise : public ExerciseComponent {
public:
    static constexpr const char* Type = "truefalse";
    static constexpr engine::Color RightColor {0, 1, 0, 1};
    static constexpr engine::Color WrongColor {1, 0, 0, 1};

    // The dispatcher's row: the four faces (prompt L, prompt P, response L,
    // response P), then the buttons (True L, True P, False L, False P).
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    void DisplayPanel_of_TrueFalse_Setup(engine::SceneObject& panel_of_TrueFalse, const ExerciseFrameObject& displayFrame, bool isPromt, bool isLandscape);
    // Shows the panel's button, hides its marker and binds it to the check.
    void BindAnswerButton(engine::SceneObject& panel, const std::shared_ptr<const ExerciseFrameObject>& frame, bool isTrueBtn);
    void TrueFalseAnswerChecking(bool answer, bool isTrueBtnPress, const std::shared_ptr<const CardObj>& responceCardObj,
        const std::shared_ptr<const CardObj>& promtCardObj, engine::SceneObject* trueFalsePanelL, engine::SceneObject* trueFalsePanelP);

private:
    static void Mark(engine::SceneObject* panel, const char* button, engine::Color color);
};
