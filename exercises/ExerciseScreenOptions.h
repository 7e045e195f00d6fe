#pragma once

#include <string>
#include <string_view>

#include "exercises/ExerciseContent.h"

// Where the code lists of multiple-choice prompts and options and of
// match-the-pair cards come from: each card's own lists, or the exercise's
// "promtetype" and "responsetype".
enum class CodeSource { Card, Exercise };
// The id reported for the selected match-the-pair prompt.
enum class PairPromptId { CardId, RespondsId };
// The fill-in variants offered: word chips and typing, or typing only.
enum class FillInVariants { ChipsAndTyping, TypingOnly };
// How the glyphs of a typed fill-in question are laid out: in lines of
// limited width, or all under one parent.
enum class TypingLayout { Wrapped, Flat };
// Which rule places the typing panels and the on-screen keyboard.
enum class KeyboardPlacement { Lesson, Review };
// How the share choice of a recording is offered.
enum class ShareChooser { ButtonPanel, NativePopup };
// How the title and text of a forum share are typed.
enum class ForumShareInput { KeyboardLabels, InputFields };

// The few ways the lesson screen and the review screen differ for the
// exercise components, one record per screen, fixed for the screen.
struct ExerciseScreenOptions {
    CodeSource codeSource;
    // True: a card's id is reported only when its kind is "card" (else "").
    bool idsOnlyForCardType;
    PairPromptId pairPromptId;
    FillInVariants fillInVariants;
    TypingLayout typingLayout;
    KeyboardPlacement keyboardPlacement;
    ShareChooser shareChooser;
    bool shareButtonShown;
    ForumShareInput forumShareInput;

    static constexpr ExerciseScreenOptions Lesson()
    {
        return {CodeSource::Card, true, PairPromptId::CardId, FillInVariants::ChipsAndTyping, TypingLayout::Wrapped, KeyboardPlacement::Lesson,
            ShareChooser::ButtonPanel, true, ForumShareInput::KeyboardLabels};
    }
    static constexpr ExerciseScreenOptions Review()
    {
        return {CodeSource::Exercise, false, PairPromptId::RespondsId, FillInVariants::TypingOnly, TypingLayout::Flat, KeyboardPlacement::Review,
            ShareChooser::NativePopup, false, ForumShareInput::InputFields};
    }

    // The id an answer check reports for `card` (none: "").
    std::string ReportedCardId(const CardObj* card) const
    {
        if (!card || (idsOnlyForCardType && TextOrEmpty(card->cardType) != "card"))
            return {};
        return TextOrEmpty(card->cardId);
    }
    // The code list of a face by `codeSource`: the card's own list, or the
    // exercise's; a list that is absent (or no record) is empty.
    std::string_view CodeList(const OptionalText* cardList, const OptionalText* exerciseList) const
    {
        const OptionalText* list = codeSource == CodeSource::Card ? cardList : exerciseList;
        return list ? std::string_view(TextOrEmpty(*list)) : std::string_view();
    }
};
