#pragma once

// The records of exercise content that both players read and the exercise
// components show: cards, questions and exercises, as the back end's answers
// give them. A parser builds each record once and hands it out as a shared,
// immutable object; readers never change it. Values keep the server's text
// form ("Y", "True", ids as texts); only position and the two booleans are
// converted. A text the server did not give is absent, which is not the empty
// text; readers that need a text use TextOrEmpty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using OptionalText = std::optional<std::string>;

// An absent text reads as the empty text.
inline const std::string& TextOrEmpty(const OptionalText& text)
{
    static const std::string empty;
    return text ? *text : empty;
}

template <class T>
using RecordList = std::vector<std::shared_ptr<const T>>;

// A card: a prompt, a response, an option, a pair member or a lesson-block card.
// Face code lists are comma-separated letters: "l" Veyari text, "e" English
// text, "h" html text, "i" image, "a" sound button.
struct CardObj {
    OptionalText cardType; // "card" for a card of the bank; absent on lesson-block cards
    OptionalText cardId;
    OptionalText veyariText;
    OptionalText englishText;
    OptionalText imagePath;
    OptionalText soundPath;
    OptionalText videoPath;               // never used
    OptionalText prompt_preview_option;   // face codes of the card shown as a prompt
    OptionalText responce_preview_option; // face codes of the card shown as a response or option
    OptionalText respondsId;              // match the pair, prompt column: id of the matching response
    OptionalText htmlText;                // rich text of a free-form card
    OptionalText fill_in_the_blank_type;  // "mcq" (word chips) or "typing"
    OptionalText text_option;             // the sentence, each blank in square brackets
    OptionalText audio_preview_option;    // recording reference: "Y" shows its sound and waveform
};

// One option of a multiple-choice question.
struct ResponsCardObj {
    std::shared_ptr<const CardObj> respondsCardObj;
    bool isTrueAnswer = false;
};

// The answer of one blank.
struct FillInBlankOptionObj {
    OptionalText option_name;
    std::int32_t position = 0; // the blank it fills, from 1 in reading order; 0 when none was given
};

// One question of an exercise; which members a type fills depends on the type.
struct ExerciseFrameObject {
    std::shared_ptr<const CardObj> questionCardObj; // all types but match the pair
    RecordList<ResponsCardObj> respondsOptionList;  // multiple choice
    RecordList<CardObj> FirstOptionList;            // match the pair: prompts
    RecordList<CardObj> SecondOptionList;           // match the pair: responses
    std::shared_ptr<const CardObj> respondsCardObj; // true/false statement; recording reference
    bool isTrue_ForTrueFalse = false;
    RecordList<FillInBlankOptionObj> fillInBlankOptionList;
};

// One exercise: a lesson step or an entry of the review queue.
struct ExerciseDetailsObject {
    OptionalText exerciseId;
    OptionalText exerciseName;
    OptionalText exercise_type; // "multiple-choice", "match-the-pair", "truefalse", "anagram", "fill_in_the_blanks", "recording"
    OptionalText promteresponsetype;
    OptionalText promtetype;   // face codes of prompts
    OptionalText responsetype; // one face code: the last character of promteresponsetype
    OptionalText isCompletedStatus;
    OptionalText card_type; // "custom": each card carries its own face codes
    OptionalText exercise_instruction;
    RecordList<ExerciseFrameObject> exerciseFrameList;
};
