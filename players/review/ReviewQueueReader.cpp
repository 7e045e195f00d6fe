/*
 * Turns the JSON of review answers into exercise records, a verdict and point totals. Entry picks
 * a reader function by the exercise type, fills the details record first and then hands it over
 * with an empty frame, because the readers take the default option codes from the details.
 * AppendEntries runs Entry over an array and drops the entries that give null. The verdict and the
 * points take their scores through LessonAnswerReader. The functions share no state; what they
 * produce goes into the returned records or the queue passed in.
 */
#include "players/review/ReviewQueueReader.h"

#include <algorithm>
#include <cctype>

#include "players/AnswerKeys.h"
#include "players/LessonAnswerReader.h"

using namespace AnswerKeys;
using Value = ReviewQueueReader::Value;

namespace {

// Every card of the queue is a plain card; its addresses stay as sent.
std::shared_ptr<CardObj> PlainCard(Value& object)
{
    auto card = std::make_shared<CardObj>();
    ReadPlainCard(object, *card, Backslashes::Kept, Backslashes::Kept);
    return card;
}

using Frame = ExerciseFrameObject;
using Details = ExerciseDetailsObject;

// Builds the question card and one option per choice, in the order sent. When Items gives no
// choices, the frame keeps its question and no options.
void MultipleChoice(Value& entry, Details&, Frame& frame)
{
    frame.questionCardObj = PlainCard(Need(entry, "question"));
    Value* choices = Items(entry, "choices");
    if (!choices)
        return;
    OptionalText rightId;
    for (Value& choice : *choices) {
        // The right answer's id is read at the first choice and not before the loop, so an entry
        // with an empty choice list needs no "response". With the id "12" and the choices "11" and
        // "12", only the second option becomes the true answer.
        if (!rightId)
            rightId = Text(NeedObject(entry, "response"), "id");
        auto option = std::make_shared<ResponsCardObj>();
        option->respondsCardObj = PlainCard(choice);
        option->isTrueAnswer = option->respondsCardObj->cardId == rightId;
        frame.respondsOptionList.push_back(std::move(option));
    }
}

// Fills two lists that are read independently. A prompt knows its partner by the id in respondsId,
// so the choices may come in another order than the questions.
void MatchThePair(Value& entry, Details& d, Frame& frame)
{
    if (Value* questions = Items(entry, "questions")) {
        for (Value& pair : *questions) {
            std::shared_ptr<CardObj> prompt = PlainCard(Need(pair, "question"));
            prompt->respondsId = Text(NeedObject(pair, "response"), "id");
            frame.FirstOptionList.push_back(std::move(prompt));
        }
    }
    if (Value* choices = Items(entry, "choices")) {
        for (Value& choice : *choices) {
            std::shared_ptr<CardObj> response = PlainCard(choice);
            response->responce_preview_option = d.responsetype;
            frame.SecondOptionList.push_back(std::move(response));
        }
    }
}

// The card type goes into the details, so it is known even when the early return leaves the frame
// without cards.
void TrueFalse(Value& entry, Details& d, Frame& frame)
{
    d.card_type = Text(entry, "card_type");
    if (d.card_type != "card")
        return; // a statement of another kind has no cards here
    Value& question = Need(entry, "question");
    std::shared_ptr<CardObj> prompt = PlainCard(question);
    // The entry-wide code is the default. The question's own options replace it only when they
    // hold a text, and only that replacement loses its spaces.
    prompt->prompt_preview_option = d.promtetype;
    Value* qEO = NullableObject(question, "exerciseOptions");
    if (qEO) {
        if (OptionalText codes = NullableText(*qEO, "prompt_preview_option"))
            prompt->prompt_preview_option = WithoutSpaces(std::move(*codes));
        // Just the exact text "Y" makes the statement true. Without an options object the frame
        // keeps its initial value.
        frame.isTrue_ForTrueFalse = Text(*qEO, "response_true_false") == "Y";
    }
    frame.questionCardObj = std::move(prompt);

    Value& response = Need(entry, "response");
    std::shared_ptr<CardObj> statement = PlainCard(response);
    // Unlike the other readers, the default here is a fixed code and not d.responsetype.
    statement->responce_preview_option = "h";
    Value* rEO = NullableObject(response, "exerciseOptions");
    // The test is made on the response's options, the codes come from the question's.
    if (rEO && NullableText(*rEO, "responce_preview_option")) {
        // Fail must not return here, since the next line dereferences qEO.
        if (!qEO)
            Fail("is null where the statement's codes are read", "exerciseOptions");
        statement->responce_preview_option = WithoutSpaces(Text(*qEO, "responce_preview_option"));
    }
    frame.respondsCardObj = std::move(statement);
}

void FillInTheBlanks(Value& entry, Details& d, Frame& frame)
{
    Value& question = Need(entry, "question");
    std::shared_ptr<CardObj> card = PlainCard(question);
    card->prompt_preview_option = d.promtetype;
    card->responce_preview_option = d.responsetype;
    card->fill_in_the_blank_type = "typing"; // the review shows every fill-in question typed
    // The text sits one level deeper than the card: it is the "question" key inside the entry's
    // "question" object.
    card->text_option = Text(question, "question");
    frame.questionCardObj = std::move(card);
    if (Value* choices = Items(entry, "choices")) {
        for (Value& choice : *choices) {
            auto word = std::make_shared<FillInBlankOptionObj>();
            word->option_name = Text(choice, "option_name");
            // A null position leaves the word's initial position untouched; any other value goes
            // through Int32.
            if (Value& position = Present(choice, "position"); !position.is_null())
                word->position = Int32(position, "position");
            frame.fillInBlankOptionList.push_back(std::move(word));
        }
    }
}

void Anagram(Value& entry, Details& d, Frame& frame)
{
    std::shared_ptr<CardObj> card = PlainCard(Need(entry, "question"));
    // Overwrites whatever card type PlainCard read, so an anagram's question is handled as a plain
    // "card".
    card->cardType = "card";
    card->prompt_preview_option = d.promtetype;
    card->responce_preview_option = d.responsetype;
    frame.questionCardObj = std::move(card);
}

// Reads two cards: the prompt, whose code the question's own options may replace, and the
// reference, which keeps the entry-wide response code.
void Recording(Value& entry, Details& d, Frame& frame)
{
    Value& question = Need(entry, "question");
    std::shared_ptr<CardObj> prompt = PlainCard(question);
    prompt->prompt_preview_option = d.promtetype;
    prompt->responce_preview_option = d.responsetype;
    if (Value* qEO = NullableObject(question, "exerciseOptions"))
        if (OptionalText codes = NullableText(*qEO, "prompt_preview_option"))
            prompt->prompt_preview_option = WithoutSpaces(std::move(*codes));
    frame.questionCardObj = std::move(prompt);

    Value& response = Need(entry, "response");
    std::shared_ptr<CardObj> reference = PlainCard(response);
    reference->responce_preview_option = d.responsetype;
    // The reference sound's flag is read where it is tested, on the response's
    // own options (as the lesson answers' plain cards are read).
    if (Value* rEO = NullableObject(response, "exerciseOptions"))
        reference->audio_preview_option = NullableText(*rEO, "response_true_false");
    frame.respondsCardObj = std::move(reference);
}

using EntryReader = void (*)(Value& entry, Details& d, Frame& frame);

// Matches the type exactly, with its letter case and its mix of hyphens and underscores. A null
// result is how Entry learns that an entry is to be skipped.
EntryReader ReaderOf(std::string_view type)
{
    if (type == "multiple-choice")
        return MultipleChoice;
    if (type == "match-the-pair")
        return MatchThePair;
    if (type == "truefalse")
        return TrueFalse;
    if (type == "fill_in_the_blanks")
        return FillInTheBlanks;
    if (type == "anagram")
        return Anagram;
    if (type == "recording")
        return Recording;
    return nullptr;
}

// Compares whole texts: "TRUE" passes, while "true " fails because the lengths differ. An empty
// optional reads as false. The cast to unsigned char is needed because tolower is undefined for
// negative char values.
bool ReadsTrue(const OptionalText& text)
{
    constexpr std::string_view Truth = "true";
    return text && std::equal(text->begin(), text->end(), Truth.begin(), Truth.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::shared_ptr<const ExerciseDetailsObject> ReviewQueueReader::Entry(Value& entry)
{
    auto d = std::make_shared<ExerciseDetailsObject>();
    d->exercise_type = Text(entry, "exercise_type");
    const EntryReader read = ReaderOf(*d->exercise_type);
    if (!read)
        return nullptr;
    // The three code keys may be absent; "promotetype" keeps its spaces.
    d->promteresponsetype = GivenText(&entry, "promteresponsetype");
    d->promtetype = GivenText(&entry, "promotetype");
    d->responsetype = GivenText(&entry, "responsetype");
    d->exercise_instruction = NullableText(entry, "instruction");
    auto frame = std::make_shared<ExerciseFrameObject>();
    read(entry, *d, *frame);
    d->exerciseFrameList.push_back(std::move(frame));
    return d;
}

void ReviewQueueReader::AppendEntries(Value& results, RecordList<ExerciseDetailsObject>& queue)
{
    // Reserves for the case that no entry is skipped, so the loop does not reallocate the queue.
    queue.reserve(queue.size() + results.size());
    for (Value& entry : results)
        if (std::shared_ptr<const ExerciseDetailsObject> d = Entry(entry))
            queue.push_back(std::move(d));
}

ReviewQueueReader::Verdict ReviewQueueReader::ReviewVerdict(Value* results)
{
    const LessonAnswerReader::ExerciseVerdict scores = LessonAnswerReader::Verdict(results);
    // The braces fill Verdict by position, so this order must follow the struct's members. Two
    // swapped scores would still compile, as they share a type.
    Verdict verdict {scores.readingScore, scores.writingScore, scores.speakingScore, scores.listeningScore, scores.bonus, scores.answerType};
    if (ReadsTrue(GivenText(results, "showModal"))) {
        verdict.showModal = true;
        // Dereferencing results is reached only after a "showModal" text was found in it.
        // Otherwise the count stays 0 and the key is not asked for.
        verdict.reviewCount = Int32(Need(*results, "review_counter"), "review_counter");
    }
    return verdict;
}

ReviewQueueReader::Points ReviewQueueReader::ReviewPoints(Value* results)
{
    Points points;
    // The bonus total comes from the path score; the other four keys match their fields by name.
    points.bonus = LessonAnswerReader::OptionalScore(results, "path_score_total");
    points.total_readingScore = LessonAnswerReader::OptionalScore(results, "reading_score_total");
    points.total_writingScore = LessonAnswerReader::OptionalScore(results, "writing_score_total");
    points.total_speakingScore = LessonAnswerReader::OptionalScore(results, "speaking_score_total");
    points.total_listeningScore = LessonAnswerReader::OptionalScore(results, "listening_score_total");
    return points;
}
