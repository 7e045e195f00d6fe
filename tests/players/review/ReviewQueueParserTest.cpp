/*
 * Feeds hand-built JSON to ReviewQueueReader and checks the records that come out, with no scene
 * or server. Card, Options and Entry build a well-formed entry piece by piece, and a test
 * overrides or erases the keys it cares about; Read and FrameOf then fetch the result. Three
 * outcomes of reading an entry are kept apart: a filled record, a null pointer for an exercise
 * type the reader does not know, and an engine::JsonError for an entry it cannot use.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "players/review/ReviewQueueReader.h"

namespace {

using nlohmann::json;

// `extra` replaces or adds whole top-level keys. A null in it keeps the key present, which
// matters: {"image", nullptr} is a card without a picture, while a card lacking the key is
// rejected, so that case has to erase it.
json Card(int id, json extra = json::object())
{
    // The doubled backslashes put a real backslash before the slashes in the image address, to
    // show that the reader leaves it untouched.
    json card = {{"id", id}, {"veyari", "sela " + std::to_string(id)}, {"english", "hello"},
        {"image", {{"FullUrl", "http:\\/\\/m.test\\/img\\/a b.png"}}}, {"FullAudioUrl", "http://m.test/audio/a.ogg"}, {"video", nullptr}};
    card.update(extra);
    return card;
}

json Options(json prompt, json response, json trueFalse)
{
    return {{"prompt_preview_option", prompt}, {"responce_preview_option", response}, {"response_true_false", trueFalse},
        {"fill_in_the_blank_type", nullptr}, {"text_option", nullptr}};
}

json Entry(const char* type, json body)
{
    json entry = {{"exercise_type", type}, {"promteresponsetype", "l-e"}, {"promotetype", "l, a"}, {"responsetype", "e"}, {"instruction", "Do it."}};
    // A `{}` passed as the body arrives as a null value, which update() does not accept; such an
    // entry keeps just the common keys.
    if (body.is_object())
        entry.update(body);
    return entry;
}

// Works on its own copy, so an entry can be read and then printed or reused unchanged.
std::shared_ptr<const ExerciseDetailsObject> Read(json entry) { return ReviewQueueReader::Entry(entry); }
// The reference points into the record, so keep the shared pointer from Read in a variable while
// using it.
const ExerciseFrameObject& FrameOf(const std::shared_ptr<const ExerciseDetailsObject>& d) { return *d->exerciseFrameList.at(0); }

TEST(ReviewQueueParserTest, ARowPerType)
{
    // Multiple choice: plain cards as sent, the right option by the response's id, no face codes on the cards.
    auto mc = Read(Entry("multiple-choice", {{"question", Card(1)}, {"response", {{"id", "4"}}}, {"choices", {Card(1), Card(4)}}}));
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->promtetype, "l, a") << "\"promotetype\" keeps its spaces";
    EXPECT_EQ(mc->responsetype, "e");
    EXPECT_EQ(mc->exercise_instruction, "Do it.");
    EXPECT_FALSE(mc->exerciseId);
    const ExerciseFrameObject& choice = FrameOf(mc);
    EXPECT_EQ(choice.questionCardObj->imagePath, "http:\\/\\/m.test\\/img\\/a b.png") << "addresses as sent";
    EXPECT_FALSE(choice.questionCardObj->cardType);
    EXPECT_FALSE(choice.questionCardObj->prompt_preview_option);
    // The response's id is the text "4" and the choice's the number 4; they still match, so card 1
    // is false and card 4 true.
    ASSERT_EQ(choice.respondsOptionList.size(), 2u);
    EXPECT_FALSE(choice.respondsOptionList[0]->isTrueAnswer);
    EXPECT_TRUE(choice.respondsOptionList[1]->isTrueAnswer);

    // Match the pair: prompts with the response's id, responses with the exercise's codes.
    auto pair = Read(Entry("match-the-pair", {{"questions", {{{"question", Card(2)}, {"response", {{"id", 2}}}}}}, {"choices", {Card(2)}}}));
    EXPECT_EQ(FrameOf(pair).FirstOptionList.at(0)->respondsId, "2");
    EXPECT_EQ(FrameOf(pair).SecondOptionList.at(0)->responce_preview_option, "e");

    // True/false of kind "card": the question's codes lose their spaces; the
    // statement's come from the question's options when the response's give some.
    auto tf = Read(Entry("truefalse",
        {{"card_type", "card"}, {"question", Card(3, {{"exerciseOptions", Options("e, i", "l , a", "Y")}})},
            {"response", Card(3, {{"exerciseOptions", Options(nullptr, "x", nullptr)}})}}));
    // The question's "e, i" becomes "e,i", and its "Y" makes the statement true. The response's
    // own "x" is passed over for the question's "l , a", which becomes "l,a".
    EXPECT_EQ(tf->card_type, "card");
    EXPECT_EQ(FrameOf(tf).questionCardObj->prompt_preview_option, "e,i");
    EXPECT_TRUE(FrameOf(tf).isTrue_ForTrueFalse);
    EXPECT_EQ(FrameOf(tf).respondsCardObj->responce_preview_option, "l,a");
    auto plainTf = Read(Entry("truefalse",
        {{"card_type", "card"}, {"question", Card(3, {{"exerciseOptions", nullptr}})}, {"response", Card(3, {{"exerciseOptions", nullptr}})}}));
    // Without options the question falls back to the entry's "l, a", spaces kept, and the
    // statement to "h" rather than the entry's "e".
    EXPECT_EQ(FrameOf(plainTf).questionCardObj->prompt_preview_option, "l, a");
    EXPECT_EQ(FrameOf(plainTf).respondsCardObj->responce_preview_option, "h");
    EXPECT_FALSE(FrameOf(plainTf).isTrue_ForTrueFalse);
    // Another kind: queued without cards (nothing else is read).
    auto otherTf = Read(Entry("truefalse", {{"card_type", "custom"}}));
    ASSERT_TRUE(otherTf);
    EXPECT_FALSE(FrameOf(otherTf).questionCardObj);
    EXPECT_FALSE(FrameOf(otherTf).respondsCardObj);

    // Fill in the blanks: always typed, the bracketed text from "question"."question".
    auto fill = Read(Entry("fill_in_the_blanks",
        {{"question", Card(4, {{"question", "[Sela] [vunai]!"}})},
            {"choices", {{{"option_name", "Sela"}, {"position", 1}}, {{"option_name", "vunai"}, {"position", "2"}}, {{"option_name", "kāla"}, {"position", nullptr}}}}}));
    const CardObj& blank = *FrameOf(fill).questionCardObj;
    EXPECT_EQ(blank.fill_in_the_blank_type, "typing");
    EXPECT_EQ(blank.text_option, "[Sela] [vunai]!");
    EXPECT_EQ(blank.prompt_preview_option, "l, a");
    ASSERT_EQ(FrameOf(fill).fillInBlankOptionList.size(), 3u);
    // A position may be a number or text, so "2" gives 2; null gives 0.
    EXPECT_EQ(FrameOf(fill).fillInBlankOptionList[1]->position, 2);
    EXPECT_EQ(FrameOf(fill).fillInBlankOptionList[2]->position, 0);

    // Anagram: the one card of kind "card".
    auto anagram = Read(Entry("anagram", {{"question", Card(5)}}));
    EXPECT_EQ(FrameOf(anagram).questionCardObj->cardType, "card");
    EXPECT_EQ(FrameOf(anagram).questionCardObj->responce_preview_option, "e");

    // Recording: the prompt codes from the question's options without spaces;
    // the reference sound's flag only when the response's options hold one.
    auto rec = Read(Entry("recording",
        {{"question", Card(6, {{"exerciseOptions", Options("l, e", nullptr, nullptr)}})},
            {"response", Card(6, {{"exerciseOptions", Options(nullptr, nullptr, "Y")}})}}));
    EXPECT_EQ(FrameOf(rec).questionCardObj->prompt_preview_option, "l,e");
    EXPECT_EQ(FrameOf(rec).respondsCardObj->audio_preview_option, "Y");
    auto silent = Read(Entry("recording",
        {{"question", Card(6, {{"exerciseOptions", nullptr}})}, {"response", Card(6, {{"exerciseOptions", Options(nullptr, nullptr, nullptr)}})}}));
    EXPECT_FALSE(FrameOf(silent).respondsCardObj->audio_preview_option);

    EXPECT_FALSE(Read(Entry("video", {}))) << "an unknown type is skipped";
}

TEST(ReviewQueueParserTest, OptionalKeysAndKeysThatStopTheAnswer)
{
    // "image" null: no picture; the code keys may be absent.
    json noImage = Entry("anagram", {{"question", Card(5, {{"image", nullptr}, {"FullAudioUrl", nullptr}})}});
    noImage.erase("promotetype");
    noImage.erase("responsetype");
    auto read = Read(noImage);
    EXPECT_FALSE(FrameOf(read).questionCardObj->imagePath);
    EXPECT_FALSE(FrameOf(read).questionCardObj->soundPath);
    EXPECT_FALSE(read->promtetype);

    engine::ScopedLogCapture quiet;
    json missingImage = Entry("anagram", {{"question", Card(5)}});
    missingImage["question"].erase("image");
    json nullInstruction = Entry("anagram", {{"question", Card(5)}, {"instruction", nullptr}});
    EXPECT_FALSE(Read(nullInstruction)->exercise_instruction);
    // What stops the reader here includes a card without the "image" key, an anagram without its
    // question, a multiple choice without its response, a position that is not a number, and null
    // in place of the pairs.
    const json stops[] = {
        missingImage,
        Entry("anagram", {}),
        Entry("truefalse", {{"question", Card(3)}}),
        Entry("multiple-choice", {{"question", Card(1)}, {"choices", {Card(1)}}}),
        Entry("fill_in_the_blanks", {{"question", Card(4, {{"question", "[a]"}})}, {"choices", {{{"option_name", "a"}, {"position", "one"}}}}}),
        Entry("match-the-pair", {{"questions", nullptr}, {"choices", json::array()}}),
    };
    for (const json& entry : stops)
        EXPECT_THROW(Read(entry), engine::JsonError) << entry.dump();
    // A list that is no array gives no items.
    auto noPairs = Read(Entry("match-the-pair", {{"questions", "none"}, {"choices", {{"a", 1}}}}));
    // Null "questions" throws above, but a string there is read as an empty list.
    EXPECT_TRUE(FrameOf(noPairs).FirstOptionList.empty());
}

TEST(ReviewQueueParserTest, TheVerdictsShowModalAndTheReviewPoints)
{
    struct Case {
        json results;
        bool showModal;
        int count;
    };
    // "showModal" counts as set for the text "true" in mixed case and for a JSON true. The count
    // may be a number or text, and is 0 when absent and no modal is asked for.
    const Case cases[] = {
        {{{"type", "right"}, {"showModal", "True"}, {"review_counter", 24}}, true, 24},
        {{{"type", "right"}, {"showModal", "tRUE"}, {"review_counter", "25"}}, true, 25},
        {{{"type", "right"}, {"showModal", true}, {"review_counter", 26}}, true, 26},
        {{{"type", "right"}, {"showModal", "False"}}, false, 0},
        {{{"type", "right"}}, false, 0},
    };
    for (Case c : cases) {
        const ReviewQueueReader::Verdict v = ReviewQueueReader::ReviewVerdict(&c.results);
        EXPECT_EQ(v.showModal, c.showModal) << c.results.dump();
        EXPECT_EQ(v.reviewCount, c.count) << c.results.dump();
    }
    json scored = {{"type", "wrong"}, {"reading_score", "1.5"}, {"path_score", 2}};
    const ReviewQueueReader::Verdict v = ReviewQueueReader::ReviewVerdict(&scored);
    EXPECT_FALSE(v.answerType);
    EXPECT_FLOAT_EQ(v.readingScore, 1.5f);
    EXPECT_FLOAT_EQ(v.bonus, 2.0f);
    // Once the modal is asked for the count is required, unlike in the rows above without it.
    json noCount = {{"type", "right"}, {"showModal", "True"}};
    EXPECT_THROW(ReviewQueueReader::ReviewVerdict(&noCount), engine::JsonError) << "the verdict is dropped";

    // Totals come as numbers or text; one that is absent, or a null pointer for the whole answer,
    // gives 0.
    json points = {{"path_score_total", 3}, {"speaking_score_total", "4.5"}};
    const ReviewQueueReader::Points p = ReviewQueueReader::ReviewPoints(&points);
    EXPECT_FLOAT_EQ(p.bonus, 3.0f);
    EXPECT_FLOAT_EQ(p.total_speakingScore, 4.5f);
    EXPECT_FLOAT_EQ(p.total_readingScore, 0.0f);
    EXPECT_FLOAT_EQ(ReviewQueueReader::ReviewPoints(nullptr).bonus, 0.0f);
}

TEST(ReviewQueueParserTest, EntriesReadBeforeAFaultyOneStay)
{
    // The unknown "video" leaves no gap in the queue, so card 6 lands at index 1. The last entry
    // has no question and throws, after two records were added.
    json results = {Entry("anagram", {{"question", Card(5)}}), Entry("video", {}), Entry("anagram", {{"question", Card(6)}}), Entry("anagram", {})};
    RecordList<ExerciseDetailsObject> queue;
    EXPECT_THROW(ReviewQueueReader::AppendEntries(results, queue), engine::JsonError);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(FrameOf(queue[1]).questionCardObj->cardId, "6");
}

} // namespace
