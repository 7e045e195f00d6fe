#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "exercises/BlankNotation.h"
#include "exercises/ExerciseComponent.h"
#include "widgets/FillInBlankItemsScreen.h"

namespace engine {
class SceneObject;
}

// A fill-in-the-blanks question ("fill_in_the_blanks"): the question card's
// "text_option" holds the sentence with each missing part between square
// brackets, and "fill_in_the_blank_type" the variant: "typing"
// (FillInBlanksTyping, typed on the on-screen keyboard) or "mcq"
// (FillInBlanksChips, word chips; the lesson screen only). This is the setup
// both variants share: the prompt face, the notation, the variant's answer
// area and the Submit button. The fill-in items (typed blanks, dragged chips)
// forward their events here; only the lesson screen acts on them.
//
// Its panels (one per layout, of each variant): child 1 the prompt panel (a
// panel face; for chips its child 2 holds the sentence's lines), child 2 the
// answer panel with a direct child "SubmitBtn".
class FillInBlanksExercise : public ExerciseComponent, public FillInBlankItemsScreen {
public:
    static constexpr const char* Type = "fill_in_the_blanks";

    // The dispatcher's row: the variant's panels shown, then the setup of the
    // landscape copy and of the portrait copy.
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    void DisplayPanel_of_FillInBlank_Setup(engine::SceneObject& firstPanel_of_FillInBlank,
        const std::shared_ptr<const ExerciseFrameObject>& displayFrame, engine::SceneObject& secondPanel_of_FillInBlank, bool isLandscape);

    // The notation text of `str` ("I [am] here" gives "I _2 here").
    static std::string BlankCharacterFormationForTyping(std::string_view str);
    // `howmany` underscores (none for 0 or less).
    static std::string ConvertToBlankDash(int howmany);
    // Folds the apostrophes ` ' ʼ ’ into '.
    static std::string replaceAmbiguous(std::string_view text);

    void UpdateTypeText_inFillInBlank(engine::SceneObject& obj) override;
    void PlaceTheDragObj_in_ProperPlace(engine::SceneObject& dragObj, engine::Vec2 pointer) override;

    // Every child of `object` leaves it at once and is destroyed at the end of
    // the frame, so a layout rebuilt in the same frame counts only the new ones.
    static void DestroyChildren(engine::SceneObject* object);

private:
    bool OnLessonScreen() const;
};
