#pragma once

#include <memory>

#include "exercises/ExerciseComponent.h"
#include "widgets/Theme.h"

namespace engine {
class SceneObject;
}

// A multiple-choice question ("multiple-choice"): a prompt card and option
// cards, any number of them right. Before an answer every shown option wears
// its border in a neutral colour, so it reads as a button. A tap is judged at once: the right options
// get a green border in both copies, a wrong pick a red one in its copy, and
// the answer goes to the host; the host's Next button follows the verdict.
//
// Its panel (one per layout): child 0 the prompt's panel face, child 1 the
// answer area with the containers "SinglePromtPanel" and "MultiplePromtPanel",
// each of option buttons "0_Btn", "1_Btn", ... with a "border" child.
class MultipleChoiceExercise : public ExerciseComponent {
public:
    static constexpr const char* Type = "multiple-choice";
    static constexpr engine::Color RightColor {0, 1, 0, 1};
    static constexpr engine::Color WrongColor {1, 0, 0, 1};
    // The border of an option not yet answered.
    static constexpr engine::Color RestingColor = Theme::Line;

    // The dispatcher's row: both prompts (landscape first), the right-option
    // list cleared, both answer areas.
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    void PromptOptionSetup_ForMCQ(engine::SceneObject& promptParentObj, const ExerciseFrameObject& displayFrame, bool isLandscape);
    void ResponseOptionSetup_ForMCQ(engine::SceneObject& responseObj, const ExerciseFrameObject& displayFrame);
    void SetValueOnResponseObj(
        const std::shared_ptr<const ResponsCardObj>& _responsCardObj, engine::SceneObject& button, const std::shared_ptr<const CardObj>& promtCard);
    void CheckingAnswerOnBtnClick_MCQ(const ResponsCardObj& _responsCardObj, const std::shared_ptr<const CardObj>& promtCard, engine::SceneObject& clickGameObj);

private:
    // An option card's code list, by the screen's code source.
    CardFaceCodeList OptionCodes(const CardObj& card) const;
    static void MarkBorder(engine::SceneObject& button, engine::Color color);
};
