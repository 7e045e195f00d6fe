#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "exercises/ExerciseComponent.h"
#include "foundation/ScreenShape.h"

namespace engine {
class SceneObject;
}

// An anagram question ("anagram"): the question card as a prompt face, and
// the letters of one of its words (the Veyari text for the response code
// "l", the English for "e") as shuffled letter buttons, five to a row. The
// learner picks letters into the answer, takes the last one back, and
// submits: the answer is right when it is the word exactly. Both layouts show
// the same letters; every pick and take-back changes both copies.
//
// A letter is one whole character: a character outside the basic plane is
// one button, a combining mark a button of its own.
//
// Its panel (one per layout): child 1 the prompt's panel face, child 2 the
// answer panel with "SubmitBtn"; the host holds the letter grids' content,
// the answer texts, the take-back buttons (bound as the component wakes) and
// the letter template.
class AnagramExercise : public ExerciseComponent {
public:
    static constexpr const char* Type = "anagram";
    static constexpr int LettersPerRow = 5;
    static constexpr float RowHeight = 50;

    // The letter buttons picked so far in each layout, in the order of picking.
    std::vector<engine::Handle<engine::SceneObject>> typeLetter_GameObjListL;
    std::vector<engine::Handle<engine::SceneObject>> typeLetter_GameObjListP;

    // The dispatcher's row: the landscape panel, then the portrait one.
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    // Draws one layout's prompt face; for the response code "l" or "e" builds
    // both letter grids and binds this layout's submit button.
    void DisplayPanel_of_Anagram_Setup(
        engine::SceneObject& facePanel, const std::shared_ptr<const ExerciseFrameObject>& frame, engine::SceneObject& answerPanel, bool isLandscape);
    // Shuffles the word and rebuilds both letter grids.
    void AnagramLetterBtnSetup(std::string_view word);
    // Picks the letter of a letter button (the tap handler of each).
    void LetterBtnClick(engine::SceneObject& letterButton);
    // Takes the last pick back (the take-back buttons' handler).
    void LetterBackspaceBtnClick();
    // Judges the answer spelled so far (the submit buttons' handler).
    void AnagramSubmitBtnClick(const std::string& correctWord, const std::shared_ptr<const CardObj>& card);

    // The local position of letter k in a grid (the landscape one or the portrait one).
    static engine::Vec2 LetterPosition(int k, ScreenLayout layout);

protected:
    void Awake() override;

private:
    // Empties `content` and fills it with one button per letter, rows of five.
    void BuildGrid(engine::SceneObject& content, const std::vector<std::string_view>& letters, ScreenLayout layout);
};
