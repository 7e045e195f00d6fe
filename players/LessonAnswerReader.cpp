/*
 * Turns decoded JSON answers of the back end into lesson, exercise and unit records and into score
 * structs, keeping no state between calls. Lesson descends through frames and blocks to cards,
 * while Exercise first derives the exercise-wide face codes and then hands them to the reader that
 * fits "exercise_type". Those readers fill one frame record at a time, and all but Anagram get
 * their cards through ReadExerciseCard. Reading uses the answer up, since texts are moved out of
 * it, so a text needed twice has to be kept in a local. A record is held only by local pointers
 * until it is finished, so a thrown JsonError drops a half-read one.
 */
#include "players/LessonAnswerReader.h"

#include "players/AnswerKeys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Json = engine::Json;
using Value = LessonAnswerReader::Value;

namespace {

using namespace AnswerKeys;

// "required or empty": the empty text means no value.
OptionalText TextOrAbsent(Value& object, std::string_view key)
{
    std::string text = Text(object, key);
    if (text.empty())
        return std::nullopt;
    return text;
}

// Picks the key set of a card: "PromptType" and "prompt_html" for a prompt, "ResponseType" and
// "response_html" for a response.
enum class Role { Prompt, Response };
// Whether backslashes in a bank card's sound address are kept. The choice belongs to the place the
// card is read from: multiple choice cleans its options but not its question, match-the-pair
// cleans its prompts but not its options.
enum class BankSound { AsSent, WithoutBackslashes };
// Tells the caller whether preview codes are still to be set: a Bank card comes back without them,
// a FreeForm card has already derived its own from what it holds.
enum class Kind { Bank, FreeForm };

// The card stays writable here so that the exercise reader can add codes and links before moving
// it into the frame. After that move the pointer is empty, so every change has to come first.
struct ReadCard {
    std::shared_ptr<CardObj> card;
    Kind kind;
};

// Sets a bank card's id, texts, image, sound and video. Keys of the free-form kind are not read.
void ReadBankCard(Value& object, CardObj& card, BankSound sound)
{
    // Only the treatment of the sound varies with the caller; the other backslash setting is fixed
    // to Removed.
    ReadPlainCard(object, card, Backslashes::Removed, sound == BankSound::WithoutBackslashes ? Backslashes::Removed : Backslashes::Kept);
}

// One card object of an exercise: a question's "question" or "response", or an option.
ReadCard ReadExerciseCard(Value& object, Role role, BankSound sound)
{
    // A card without the kind key counts as a "card" and so as a bank card. With the key present
    // its text decides, and any text other than "card" leads to the free-form keys.
    auto card = std::make_shared<CardObj>();
    const std::string_view kindKey = role == Role::Prompt ? "PromptType" : "ResponseType";
    card->cardType = Find(object, kindKey) ? Text(object, kindKey) : std::string("card");
    if (*card->cardType == "card") {
        ReadBankCard(object, *card, sound);
        return {std::move(card), Kind::Bank};
    }
    card->cardId = Text(object, "id");
    // The codes list the faces the card really has. The HTML face "h" is always listed, even when
    // the HTML text is null; with a sound and an image the result is "h,a,i", with an image alone
    // "h,i".
    std::string codes = "h";
    card->htmlText = NullableText(object, role == Role::Prompt ? "prompt_html" : "response_html");
    // The assignment inside the condition is intended: it stores the address, or its absence, and
    // adds the code only when there is one.
    if ((card->soundPath = FullUrl(object, "audio", Backslashes::Removed)))
        codes += ",a";
    if ((card->imagePath = FullUrl(object, "image", Backslashes::Removed)))
        codes += ",i";
    (role == Role::Prompt ? card->prompt_preview_option : card->responce_preview_option) = std::move(codes);
    return {std::move(card), Kind::FreeForm};
}

// What every exercise type reads of the exercise itself.
struct ExerciseContext {
    const OptionalText& P; // prompt face codes
    const OptionalText& R; // response face code
    bool custom;           // card_type "custom"
};

using Frame = ExerciseFrameObject;

// Builds the question card and one wrapped option per entry of "choices". A custom exercise takes
// preview codes only from the card's own "exerciseOptions" and never falls back to P or R; in any
// other exercise P and R apply and the card's own codes are not read.
void MultipleChoice(Value& q, const ExerciseContext& x, Frame& frame)
{
    Value& question = Need(q, "question");
    ReadCard prompt = ReadExerciseCard(question, Role::Prompt, BankSound::AsSent);
    if (prompt.kind == Kind::Bank) {
        if (!x.custom)
            prompt.card->prompt_preview_option = x.P;
        else if (Value* options = NullableObject(question, "exerciseOptions"))
            prompt.card->prompt_preview_option = WithoutSpaces(GivenText(options, "prompt_preview_option"));
    }
    frame.questionCardObj = std::move(prompt.card);
    // Without a list of choices the frame keeps its question card and has no options.
    Value* choices = Items(q, "choices");
    if (!choices)
        return;
    // Read once and kept, because reading moves the text out of the answer and a second read for
    // the next choice would not find it. Reading it inside the loop means that "response" is not
    // required when there are no choices.
    std::optional<std::string> rightId;
    for (Value& c : *choices) {
        if (!rightId)
            rightId = Text(NeedObject(q, "response"), "id");
        ReadCard option = ReadExerciseCard(c, Role::Response, BankSound::WithoutBackslashes);
        if (option.kind == Kind::Bank) {
            if (!x.custom)
                option.card->responce_preview_option = x.R;
            else if (Value* options = NullableObject(c, "exerciseOptions"))
                option.card->responce_preview_option = WithoutSpaces(GivenText(options, "responce_preview_option"));
        }
        auto wrapped = std::make_shared<ResponsCardObj>();
        // The comparison has to come before the card is moved into the wrapper on the next step.
        // With a right id of "7" and choices "5", "7" and "9", only the second is marked true.
        wrapped->isTrueAnswer = option.card->cardId == rightId;
        wrapped->respondsCardObj = std::move(option.card);
        frame.respondsOptionList.push_back(std::move(wrapped));
    }
}

// Fills a single frame for the whole exercise: prompts go to the first list, options to the
// second, each in the order of the answer. Nothing is paired here; each prompt only carries the id
// of its matching option in respondsId.
void MatchThePair(Value& results, const ExerciseContext& x, Frame& frame)
{
    if (Value* questions = Items(results, "questions")) {
        for (Value& q : *questions) {
            Value& question = Need(q, "question");
            ReadCard prompt = ReadExerciseCard(question, Role::Prompt, BankSound::WithoutBackslashes);
            // A prompt's own codes replace P here whether or not the exercise is custom. A
            // free-form prompt keeps the codes derived from its content.
            if (prompt.kind == Kind::Bank) {
                prompt.card->prompt_preview_option = x.P;
                if (auto codes = GivenText(NullableObject(question, "exerciseOptions"), "prompt_preview_option"))
                    prompt.card->prompt_preview_option = WithoutSpaces(std::move(*codes));
            }
            prompt.card->respondsId = Text(NeedObject(q, "response"), "id");
            frame.FirstOptionList.push_back(std::move(prompt.card));
        }
    }
    if (Value* choices = Items(results, "choices")) {
        for (Value& c : *choices) {
            ReadCard option = ReadExerciseCard(c, Role::Response, BankSound::AsSent);
            if (option.kind == Kind::Bank) {
                option.card->responce_preview_option = x.R;
                // An absent or null "exerciseOptions" leaves R in place; a value of any other kind
                // that is not an object ends the read.
                Value* options = Find(c, "exerciseOptions");
                if (options && !options->is_null()) {
                    if (!options->is_object())
                        Fail("holds no object", "exerciseOptions");
                    auto codes = GivenText(options, "responce_preview_option");
                    // An option's own codes can only add sound to R, not replace it. With R "t",
                    // own codes "t, a" give "t,a", while "t,i" leaves "t". R "a" is excluded so
                    // that the result does not become "a,a".
                    if (codes && x.R != "a" && WithoutSpaces(*codes).find('a') != std::string::npos)
                        option.card->responce_preview_option = TextOrEmpty(x.R) + ",a";
                }
            }
            frame.SecondOptionList.push_back(std::move(option.card));
        }
    }
}

// Builds two cards, the question and the statement to judge, and the expected answer, which is
// stored with the question's options.
void TrueFalse(Value& q, const ExerciseContext& x, Frame& frame)
{
    Value& question = Need(q, "question");
    ReadCard prompt = ReadExerciseCard(question, Role::Prompt, BankSound::AsSent);
    // Kept in a local because these options serve both the preview codes and the true/false flag,
    // and the flag is read for free-form prompts too.
    Value* promptOptions = NullableObject(question, "exerciseOptions");
    if (prompt.kind == Kind::Bank) {
        prompt.card->prompt_preview_option = x.P;
        if (auto codes = GivenText(promptOptions, "prompt_preview_option"))
            prompt.card->prompt_preview_option = WithoutSpaces(std::move(*codes));
    }
    // Only the exact text "Y" means true. When the options are null the frame keeps its default.
    if (promptOptions)
        frame.isTrue_ForTrueFalse = Text(*promptOptions, "response_true_false") == "Y";
    frame.questionCardObj = std::move(prompt.card);

    Value& response = Need(q, "response");
    ReadCard statement = ReadExerciseCard(response, Role::Response, BankSound::AsSent);
    if (statement.kind == Kind::Bank) {
        statement.card->responce_preview_option = x.R;
        if (GivenText(NullableObject(response, "exerciseOptions"), "responce_preview_option")) {
            if (!promptOptions)
                Fail("is null where its response codes are read", "exerciseOptions");
            statement.card->responce_preview_option = WithoutSpaces(Text(*promptOptions, "responce_preview_option"));
        }
    }
    frame.respondsCardObj = std::move(statement.card);
}

// Uses one card for both sides, so P and R are both set on it and the frame gets no separate
// response card. The kind key is not consulted: the question is read as a bank card in every case.
void Anagram(Value& q, const ExerciseContext& x, Frame& frame)
{
    Value& question = Need(q, "question");
    auto card = std::make_shared<CardObj>();
    card->cardType = "card";
    ReadBankCard(question, *card, BankSound::AsSent);
    card->prompt_preview_option = x.P;
    card->responce_preview_option = x.R;
    // Each code set is overridden on its own, so a card may bring its own prompt codes and still
    // use R for the response.
    if (Value* options = NullableObject(question, "exerciseOptions")) {
        if (auto codes = NullableText(*options, "prompt_preview_option"))
            card->prompt_preview_option = WithoutSpaces(std::move(*codes));
        if (auto codes = NullableText(*options, "responce_preview_option"))
            card->responce_preview_option = WithoutSpaces(std::move(*codes));
    }
    frame.questionCardObj = std::move(card);
}

// Puts the sentence and its blank type on the question card and the words to choose from in the
// frame's option list.
void FillInTheBlanks(Value& q, const ExerciseContext& x, Frame& frame)
{
    Value& question = Need(q, "question");
    ReadCard prompt = ReadExerciseCard(question, Role::Prompt, BankSound::AsSent);
    // A reference to the card object, not to the pointer; all writes through it are done before
    // the pointer is moved into the frame.
    CardObj& card = *prompt.card;
    if (prompt.kind == Kind::Bank)
        card.prompt_preview_option = x.P;
    // Set for both kinds of card, unlike P: ReadExerciseCard gives a free-form prompt its prompt
    // codes but no response codes.
    card.responce_preview_option = x.R;
    if (Value* options = NullableObject(question, "exerciseOptions")) {
        // Only a bank card takes codes from its options; the blank type and the sentence below are
        // read for either kind.
        if (prompt.kind == Kind::Bank) {
            if (auto codes = NullableText(*options, "prompt_preview_option"))
                card.prompt_preview_option = WithoutSpaces(std::move(*codes));
            if (auto codes = NullableText(*options, "responce_preview_option"))
                card.responce_preview_option = WithoutSpaces(std::move(*codes));
        }
        if (auto type = NullableText(*options, "fill_in_the_blank_type"))
            card.fill_in_the_blank_type = std::move(type);
        if (auto sentence = NullableText(*options, "text_option"))
            card.text_option = std::move(sentence);
    }
    frame.questionCardObj = std::move(prompt.card);
    if (Value* choices = Items(q, "choices")) {
        for (Value& c : *choices) {
            auto word = std::make_shared<FillInBlankOptionObj>();
            word->option_name = Text(c, "option_name");
            // A null position is accepted and leaves the record's default; any other value has to
            // convert to a 32-bit integer.
            if (Value& position = Present(c, "position"); !position.is_null())
                word->position = Int32(position, "position");
            frame.fillInBlankOptionList.push_back(std::move(word));
        }
    }
}

// Builds the prompt card, which carries both P and R when it is a bank card, and a second card
// from "response" as the reference for the recording.
void Recording(Value& q, const ExerciseContext& x, Frame& frame)
{
    Value& question = Need(q, "question");
    ReadCard prompt = ReadExerciseCard(question, Role::Prompt, BankSound::AsSent);
    if (prompt.kind == Kind::Bank) {
        prompt.card->prompt_preview_option = x.P;
        prompt.card->responce_preview_option = x.R;
        if (auto codes = GivenText(NullableObject(question, "exerciseOptions"), "prompt_preview_option"))
            prompt.card->prompt_preview_option = WithoutSpaces(std::move(*codes));
    }
    frame.questionCardObj = std::move(prompt.card);

    Value& response = Need(q, "response");
    ReadCard reference = ReadExerciseCard(response, Role::Response, BankSound::AsSent);
    if (reference.kind == Kind::Bank)
        reference.card->responce_preview_option = x.R;
    Value* responseOptions = NullableObject(response, "exerciseOptions");
    if (auto shown = GivenText(responseOptions, "response_true_false")) {
        if (reference.kind == Kind::Bank) {
            reference.card->audio_preview_option = std::move(shown);
        } else {
            Value* promptOptions = NullableObject(question, "exerciseOptions");
            if (!promptOptions)
                Fail("is null where the reference sound flag is read", "exerciseOptions");
            reference.card->audio_preview_option = Text(*promptOptions, "response_true_false");
        }
    }
    frame.respondsCardObj = std::move(reference.card);
}

using QuestionReader = void (*)(Value& q, const ExerciseContext& x, Frame& frame);

// Maps "exercise_type" to the reader that fills one frame from one question. "match-the-pair"
// gives null here as well, because it is read from the whole results object; Exercise therefore
// tests for it first.
QuestionReader PerQuestion(std::string_view type)
{
    if (type == "multiple-choice")
        return MultipleChoice;
    if (type == "truefalse")
        return TrueFalse;
    if (type == "anagram")
        return Anagram;
    if (type == "fill_in_the_blanks")
        return FillInTheBlanks;
    // Here the name means the free function above. Inside a member of LessonAnswerReader it would
    // mean the class's own Recording, which reads an upload answer.
    if (type == "recording")
        return Recording;
    return nullptr;
}

// Lesson blocks have no kind key, so their card is read as a bank card, and no preview codes are
// set; the block's is_card flags are kept beside it.
std::shared_ptr<const CardObj> LessonBlockCard(Value& details)
{
    auto card = std::make_shared<CardObj>();
    ReadBankCard(details, *card, BankSound::AsSent);
    return card;
}

// The three media addresses treat the empty text as no value, while card_id and custom_html are
// absent only through null.
std::shared_ptr<const LessonFrameBlockObj> LessonBlock(Value& object)
{
    auto block = std::make_shared<LessonFrameBlockObj>();
    block->type = Text(object, "type");
    block->card_id = NullableText(object, "card_id");
    block->is_card_veyari = Text(object, "is_card_veyari");
    block->is_card_english = Text(object, "is_card_english");
    block->is_card_audio = Text(object, "is_card_audio");
    block->is_card_video = Text(object, "is_card_video");
    block->is_card_image = Text(object, "is_card_image");
    block->custom_html = NullableText(object, "custom_html");
    block->imageUrl = TextOrAbsent(object, "ImageUrl");
    block->audioUrl = TextOrAbsent(object, "AudioUrl");
    block->videoUrl = TextOrAbsent(object, "VideoUrl");
    // The key itself is required. For the empty text cardObj stays null, so readers of a block
    // have to test it.
    Value& details = Need(object, "CardDetails");
    // The empty text stands for "no card"; anything else must be a card object.
    if (!(details.is_string() && details.get_ref<const std::string&>().empty())) {
        if (!details.is_object())
            Fail("holds neither the empty text nor a card object", "CardDetails");
        block->cardObj = LessonBlockCard(details);
    }
    return block;
}

std::shared_ptr<const LessonFrameObject> LessonFrame(Value& object)
{
    auto frame = std::make_shared<LessonFrameObject>();
    frame->lessonFrameId = Text(object, "id");
    frame->lessonFrameName = Text(object, "name");
    frame->number_of_block = Int32(Need(object, "number_of_block"), "number_of_block");
    frame->frameAudioUrl = TextOrAbsent(object, "FrameAudioUrl");
    // Stricter than the lists read through Items: a value that is not an array ends the read
    // instead of giving a frame without blocks.
    Value& blocks = Need(object, "lesson_frame_blocks");
    if (!blocks.is_array())
        Fail("holds no array", "lesson_frame_blocks");
    frame->LessonFrameBlockList.reserve(blocks.size());
    for (Value& block : blocks)
        frame->LessonFrameBlockList.push_back(LessonBlock(block));
    return frame;
}

// Fills the caller's list directly, so a fault part way leaves the entries read so far: for an
// array of one address followed by null, the list ends up with that one address.
void ReplaceList(Value& assets, std::string_view key, std::vector<std::string>& list)
{
    Value* items = Items(assets, key);
    if (!items)
        return;
    // Cleared only once the value is known to be an array. An empty array therefore empties the
    // list, while a value that is no array leaves the old entries.
    list.clear();
    list.reserve(items->size());
    for (Value& item : *items) {
        if (item.is_null())
            Fail("holds a null address", key);
        list.push_back(TakeText(item, key));
    }
}

} // namespace

bool LessonAnswerReader::HasKey(const Value* data, std::string_view key) { return data && Json::Has(*data, key); }

void LessonAnswerReader::AppendUnitSteps(Value& results, RecordList<UnitResultObj>& steps)
{
    for (Value& object : results) {
        auto step = std::make_shared<UnitResultObj>();
        step->lesson_id = NullableText(object, "lesson_id");
        step->exercise_id = NullableText(object, "exercise_id");
        step->flowtype = Text(object, "flowType");
        step->complete = Text(object, "complete");
        // Appended only after all four fields were read, so the caller's list never receives a
        // half-filled step.
        steps.push_back(std::move(step));
    }
}

std::shared_ptr<const LessonDetailsObject> LessonAnswerReader::Lesson(Value& results)
{
    auto lesson = std::make_shared<LessonDetailsObject>();
    lesson->lessonId = Text(results, "id");
    lesson->lessonName = Text(results, "name");
    lesson->isCompletedStatus = Text(NeedObject(results, "IsCompleted"), "status");
    // A lesson without a frame list is still returned, with no frames; a fault inside any frame
    // drops the whole lesson.
    if (Value* frames = Items(results, "lessonframes")) {
        lesson->LessonFrameList.reserve(frames->size());
        for (Value& frame : *frames)
            lesson->LessonFrameList.push_back(LessonFrame(frame));
    }
    return lesson;
}

// Reads the exercise's own fields first, because the face codes taken from them are the defaults
// for the cards in its frames.
std::shared_ptr<const ExerciseDetailsObject> LessonAnswerReader::Exercise(Value& results)
{
    auto exercise = std::make_shared<ExerciseDetailsObject>();
    exercise->exerciseId = Text(results, "id");
    exercise->exerciseName = Text(results, "name");
    exercise->exercise_type = Text(results, "exercise_type");
    exercise->promteresponsetype = Text(results, "promteresponsetype");
    // The response code is the last character, taken at size() - 1. On an empty text that
    // subtraction would wrap around and substr would throw std::out_of_range instead of a
    // JsonError.
    if (exercise->promteresponsetype->empty())
        Fail("is empty", "promteresponsetype");
    // Spaces are dropped so that the codes compare and join uniformly: "t, a" becomes "t,a".
    exercise->promtetype = WithoutSpaces(NullableText(results, "promotetype"));
    // A value ending in "a" gives the response code "a", whatever stands before it.
    exercise->responsetype = exercise->promteresponsetype->substr(exercise->promteresponsetype->size() - 1);
    exercise->isCompletedStatus = Text(NeedObject(results, "IsCompleted"), "status");
    exercise->exercise_instruction = NullableText(results, "instruction");
    exercise->card_type = Text(results, "card_type");

    // Holds references into the exercise record, so promtetype and responsetype have to be final
    // by now and must not be reassigned while the readers run.
    const ExerciseContext context {exercise->promtetype, exercise->responsetype, exercise->card_type == "custom"};
    const std::string& type = *exercise->exercise_type;
    // This type always yields exactly one frame, even when both of its lists are missing. The
    // others yield one frame per question, and an unknown type yields an exercise without frames
    // rather than an error.
    if (type == "match-the-pair") {
        auto frame = std::make_shared<ExerciseFrameObject>();
        MatchThePair(results, context, *frame);
        exercise->exerciseFrameList.push_back(std::move(frame));
    } else if (QuestionReader read = PerQuestion(type)) {
        if (Value* questions = Items(results, "questions")) {
            exercise->exerciseFrameList.reserve(questions->size());
            for (Value& q : *questions) {
                auto frame = std::make_shared<ExerciseFrameObject>();
                read(q, context, *frame);
                exercise->exerciseFrameList.push_back(std::move(frame));
            }
        }
    }
    return exercise;
}

// Images are replaced before sounds are read, so a fault in the sound list leaves the new images
// in place.
void LessonAnswerReader::AssetLists(Value& results, std::vector<std::string>& images, std::vector<std::string>& sounds)
{
    Value& assets = NeedObject(results, "assets");
    ReplaceList(assets, "image", images);
    ReplaceList(assets, "audio", sounds);
}

float LessonAnswerReader::Score(const Value& value)
{
    // Null, booleans, arrays and objects are turned away before the text form is taken; numbers
    // and texts then share one parsing path.
    if (value.is_null() || value.is_structured() || value.is_boolean())
        throw engine::JsonError("JSON: a score is no number: " + value.dump());
    std::string text = *Json::TextForm(value);
    float score = 0;
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end position is checked too: "12.5" passes, "12.5 pts" does not. Empty text and values
    // beyond the range of float come back as errors. The decimal point does not depend on the
    // locale.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (error != std::errc() || end != text.data() + text.size())
        throw engine::JsonError("JSON: a score is no decimal number: " + text);
    return score;
}

float LessonAnswerReader::OptionalScore(const Value* results, std::string_view key)
{
    // Only an absent key gives 0. A key that is present with null goes on to Score and throws.
    if (!HasKey(results, key))
        return 0;
    // HasKey has just shown that the member exists, so the iterator can be dereferenced.
    return Score(*results->find(key));
}

int LessonAnswerReader::TruncateToInt32(float value)
{
    // Tested first because NaN fails both range comparisons below and would otherwise reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // 2^31 is exact in float; every float below it truncates into range.
    constexpr float Limit = 2147483648.0f;
    // For example 15.9 gives 15, -15.9 gives -15 and 3e9 gives 2147483647.
    if (value >= Limit)
        return std::numeric_limits<int>::max();
    if (value <= -Limit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float LessonAnswerReader::LessonScore(const Value* results) { return OptionalScore(results, "path_score_total"); }

LessonAnswerReader::ExerciseVerdict LessonAnswerReader::Verdict(Value* results)
{
    if (!results)
        Fail("is missing", "results");
    ExerciseVerdict verdict;
    // Any other text, in any other spelling, counts as a wrong answer.
    verdict.answerType = Text(*results, "type") == "right";
    verdict.readingScore = OptionalScore(results, "reading_score");
    verdict.writingScore = OptionalScore(results, "writing_score");
    verdict.speakingScore = OptionalScore(results, "speaking_score");
    verdict.listeningScore = OptionalScore(results, "listening_score");
    verdict.bonus = OptionalScore(results, "path_score");
    return verdict;
}

// The scores accept null results and read as 0, but the completion flag does not, so a call with
// null always ends in a JsonError.
LessonAnswerReader::SetTotals LessonAnswerReader::ExerciseSetTotals(Value* results)
{
    SetTotals totals;
    totals.bonus = OptionalScore(results, "path_score_total");
    totals.total_readingScore = OptionalScore(results, "reading_score_total");
    totals.total_writingScore = OptionalScore(results, "writing_score_total");
    totals.total_speakingScore = OptionalScore(results, "speaking_score_total");
    totals.total_listeningScore = OptionalScore(results, "listening_score_total");
    if (!results)
        Fail("is missing", "results");
    // Only the exact text "False" keeps the set open; any other text counts as complete.
    totals.is_exerciseSetComplete = Text(*results, "exercise_set") != "False";
    return totals;
}

LessonAnswerReader::UnitScore LessonAnswerReader::UnitComplete(Value* results)
{
    // The parts are added as floats and truncated once at the end: 10.6 + 4.6 is 15.2 and gives
    // 15, where truncating each part first would give 14.
    float sum = 0;
    for (std::string_view key : {"path_score", "review_score", "social_score", "reading_score", "writing_score", "speaking_score", "listening_score"})
        sum += OptionalScore(results, key);
    UnitScore score;
    score.totalScore = TruncateToInt32(sum);
    if (!results)
        Fail("is missing", "results");
    // The name, message and review percentage are optional and keep their defaults when the key is
    // absent. Once "unitFire" is there, it has to be an object with "all_percentage".
    if (HasKey(results, "unitname"))
        score.unitName = Text(*results, "unitname");
    if (HasKey(results, "message"))
        score.unitCompleteMessage = Text(*results, "message");
    if (HasKey(results, "unitFire"))
        score.unitReviewPercentage = Int32(Need(NeedObject(*results, "unitFire"), "all_percentage"), "all_percentage");
    // Both times are required, unlike the fields above. Equal times count as big: 30 against 30
    // gives true, a path time of 29 gives false.
    const std::int32_t reviewTime = Int32(Need(*results, "reviewTime"), "reviewTime");
    const std::int32_t pathTime = Int32(Need(*results, "pathTime"), "pathTime");
    score.isReviewBtnBig = pathTime >= reviewTime;
    return score;
}

// Both fields are required; if the id is faulty, the link already read is dropped with the local
// struct.
LessonAnswerReader::RecordingUpload LessonAnswerReader::Recording(Value& results)
{
    RecordingUpload upload;
    upload.recordAudioLink = Text(results, "link");
    upload.audioId = Text(results, "id");
    return upload;
}
