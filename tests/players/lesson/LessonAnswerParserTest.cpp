/*
 * Feeds server answers, built as JSON, straight into LessonLearningController::ReturnResponds and
 * checks what reaches a recording UI, without any network. The builder functions make a valid
 * answer, and a test then spoils or varies one part of it. The tag passed with the text selects
 * how the results are read. Outcomes are seen in three places: the UI's list of calls, the objects
 * and lists the parser stores on the UI, and the popup on top. The calls pile up within a test, so
 * later counts include the earlier answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/LessonAnswerReader.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "tests/players/lesson/RecordingLessonUI.h"
#include "tests/support/Harness.h"

using nlohmann::json;

namespace {

// The outer "message" tells the state of the token, the one inside "data" is the server's text for
// the user. The defaults pass both checks, so a test that wants a failure overwrites one field of
// the result.
json Envelope(json results, std::string_view message = "valid token")
{
    return {{"message", message}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}};
}

// A bank card whose addresses carry backslashes: "i\j" (image), "a\b" (sound).
json BankCard(json id, std::string veyari = "ārun")
{
    // "i\\j" in C++ is i, one backslash, j. A parser that removes it yields "ij", one that keeps
    // it yields "i\j". Image and sound use different letters, so a mix-up of the two fields would
    // show as well.
    return {{"id", std::move(id)}, {"veyari", std::move(veyari)}, {"english", "water"}, {"image", {{"FullUrl", "i\\j"}}}, {"FullAudioUrl", "a\\b"},
        {"video", nullptr}};
}

// A free-form card of a prompt or a response, with a sound "f\g" and a picture "i\j".
json FreeCard(json id, bool prompt)
{
    // The kind "html" is what sets this card apart from a bank card. Its key depends on the side,
    // "PromptType" or "ResponseType", and so does the key of its content. The sound sits in a
    // nested object here, while a bank card has it in the flat "FullAudioUrl".
    return {{"id", std::move(id)}, {prompt ? "PromptType" : "ResponseType", "html"}, {prompt ? "prompt_html" : "response_html", "<b>sela</b>"},
        {"audio", {{"FullUrl", "f\\g"}}}, {"image", {{"FullUrl", "i\\j"}}}};
}

// Takes the card by value, so the caller's card stays as it was. Passing nullptr stores the key
// with a null value, which is not the same as a card without the key.
json WithOptions(json card, json options)
{
    card["exerciseOptions"] = std::move(options);
    return card;
}

// The codes are chosen to show their treatment: from "l-e" the part after the dash becomes the
// response code "e", and "l, a" loses its space and becomes "l,a". With cardType "custom" a
// multiple-choice card's own options supply the codes instead.
json Exercise(std::string type, json questions, std::string cardType = "card")
{
    return {{"id", 31}, {"name", "Greetings"}, {"exercise_type", std::move(type)}, {"promteresponsetype", "l-e"}, {"promotetype", "l, a"},
        {"card_type", std::move(cardType)}, {"IsCompleted", {{"status", "False"}}}, {"instruction", "Choose the right word."},
        {"questions", std::move(questions)}, {"assets", {{"image", json::array({"http://h/img/a.png"})}, {"audio", json::array({"http://h/audio/a.ogg"})}}}};
}

// The default for "CardDetails" is the empty text, which parses to a block without a card. Pass a
// bank card to get one.
json Block(json cardDetails = "")
{
    return {{"type", "card"}, {"card_id", 5}, {"is_card_veyari", "Y"}, {"is_card_english", "Y"}, {"is_card_audio", "N"}, {"is_card_video", "N"},
        {"is_card_image", "Y"}, {"custom_html", nullptr}, {"ImageUrl", ""}, {"AudioUrl", ""}, {"VideoUrl", ""}, {"CardDetails", std::move(cardDetails)}};
}

// The block count is json rather than int so that tests can send it as text, as a fraction or as
// null. It is independent of the array: a count of 2 with no blocks still parses.
json Frame(json numberOfBlocks, json blocks, std::string frameAudio = "")
{
    return {{"id", 7}, {"name", "Frame"}, {"number_of_block", std::move(numberOfBlocks)}, {"FrameAudioUrl", frameAudio},
        {"lesson_frame_blocks", std::move(blocks)}};
}

json Lesson(json frames, json id = 11)
{
    return {{"id", std::move(id)}, {"name", "Hello"}, {"IsCompleted", {{"status", "False"}}}, {"lessonframes", std::move(frames)},
        {"assets", {{"image", json::array()}, {"audio", json::array()}}}};
}

// Sets up one scene with the recording UI, the controller and the model on the same root object.
// Tests talk to the controller through Answer and read the effects from ui.
class LessonAnswerParserTest : public ::testing::Test, public testing_support::Harness {
protected:
    LessonAnswerParserTest()
    {
        // This builder runs when the scene is loaded, and that is where ui and controller get
        // their values. Until LoadSceneNow has run, both are null.
        Engine().Scenes().AddScene("Lesson", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Lesson");
            ui = &root.AddComponent<lesson_test::RecordingLessonUI>();
            controller = &root.AddComponent<LessonLearningController>();
            root.AddComponent<LessonLearningModel>();
        });
        Engine().Scenes().AddScene("LoginScene", [](engine::Scene& scene) { scene.CreateRoot("Login"); });
        Engine().Scenes().LoadSceneNow("Lesson");
        // These fields are static and outlive a test, the access token among them, so they are
        // reset before each test body starts.
        WendroConstants::ResetRunTimeFields();
    }

    void Answer(const json& answer, const std::string& tag) { controller->ReturnResponds(answer.dump(), tag); }

    // Parses one exercise and returns what the UI now holds. The reference is meant for use before
    // the next call, which resets the stored object.
    const ExerciseDetailsObject& ParsedExercise(const json& results)
    {
        // Without this reset, an answer that is dropped would leave the previous exercise in
        // place, and the test would go on to check the wrong one.
        ui->currentExerciseDetailsObject.reset();
        Answer(Envelope(results), "ExerciseDetailsAPI");
        EXPECT_TRUE(ui->currentExerciseDetailsObject) << results.dump();
        // Static, so that the reference returned after a failed parse stays valid. The failure is
        // already recorded by then.
        static const ExerciseDetailsObject none;
        return ui->currentExerciseDetailsObject ? *ui->currentExerciseDetailsObject : none;
    }

    lesson_test::RecordingLessonUI* ui = nullptr;
    LessonLearningController* controller = nullptr;
    // Members are initialised before the constructor's body runs, so the capture is in place when
    // the scene loads.
    engine::ScopedLogCapture quiet;
};

TEST_F(LessonAnswerParserTest, TheEnvelopeIsCheckedTokenFirstThenStatusWithTheExactDeactivationText)
{
    // A recognisable value, so that clearing the token and leaving it alone can be told apart
    // below.
    WendroConstants::ACCESS_TOKEN = "held";
    json rejected = Envelope(json::array());
    rejected["message"] = "invalid token";
    rejected["data"]["status"] = false; // the token check comes first
    Answer(rejected, "LessonDetailsAPI");
    EXPECT_EQ(WendroConstants::ACCESS_TOKEN, "");
    // The call carries the tag of the rejected request. No popup appears although the status is
    // false too, which shows that the status is not looked at after a rejected token.
    EXPECT_EQ(ui->calls, std::vector<std::string> {"InvalidAccessTokenForService LessonDetailsAPI"});
    EXPECT_FALSE(TopPopup());

    // Almost the deactivation text: an alert with the server's message, no sign-out.
    WendroConstants::ACCESS_TOKEN = "held";
    json failed = Envelope(json::array());
    // The text "False" counts as a failed status, just as the boolean does above.
    failed["data"]["status"] = "False";
    // The added space makes the text differ by one character. The comparison is exact, so this is
    // treated as an ordinary failure and the user stays signed in.
    failed["data"]["message"] = std::string(WendroMessage::MESSAGE_CHECKING_USER_DEACTIVATE) + " ";
    Answer(failed, "UnitDeatilsAPI");
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, failed["data"]["message"].get<std::string>());
    EXPECT_EQ(WendroConstants::ACCESS_TOKEN, "held");
    ASSERT_TRUE(PressPopup("OK"));

    // Stored as "true" first, so that the "false" read afterwards must come from the sign-out.
    ASSERT_TRUE(engine::PreferenceStore::Shared().SetString(WendroConstants::IS_LOGGED_IN_USER, "true"));
    failed["data"]["message"] = WendroMessage::MESSAGE_CHECKING_USER_DEACTIVATE;
    Answer(failed, "UnitDeatilsAPI");
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(WendroConstants::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(TopPopup());
    // The one call is that of the rejected token at the start of this test.
    EXPECT_EQ(ui->calls.size(), 1u) << "a failed status calls nothing back";
}

TEST_F(LessonAnswerParserTest, AnswersThatAreNotJsonOrLackTheEnvelopeEndSilently)
{
    // Seven texts with four tags give 28 answers. They fail at different depths: no JSON, an empty
    // text, an array instead of an object, one half of the envelope missing, a good envelope
    // without "results", and a null message. An exception leaving ReturnResponds would fail the
    // test as well.
    for (const std::string text : {"<html>502</html>", "", "[]", R"({"message": "valid token"})", R"({"data": {"status": true}})",
             R"({"message": "valid token", "data": {"status": true}})", R"({"message": null, "data": {}})"})
        for (const std::string tag : {"UnitDeatilsAPI", "LessonDetailsAPI", "ExerciseDetailsAPI", "unitCompleteAPI"})
            controller->ReturnResponds(text, tag);
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_FALSE(TopPopup());
}

TEST_F(LessonAnswerParserTest, UnitStepsAreAppendedUntilARequiredKeyFails)
{
    // The two steps cover the forms a value may take: a number id reads as text (1 becomes "1"), a
    // null id becomes an absent one, and the boolean true reads "True".
    json steps = json::array({{{"lesson_id", 1}, {"exercise_id", nullptr}, {"flowType", "lesson"}, {"complete", true}},
        {{"lesson_id", nullptr}, {"exercise_id", "9"}, {"flowType", "exercise"}, {"complete", "False"}}});
    Answer(Envelope(steps), "UnitDeatilsAPI");
    ASSERT_EQ(ui->unitResultList.size(), 2u);
    EXPECT_EQ(ui->unitResultList[0]->lesson_id, "1");
    EXPECT_EQ(ui->unitResultList[0]->exercise_id, std::nullopt);
    EXPECT_EQ(ui->unitResultList[0]->complete, "True");
    EXPECT_EQ(ui->unitResultList[1]->exercise_id, "9");
    EXPECT_EQ(ui->calls, (std::vector<std::string> {"UnitDetailsListing 0", "GetGlobalFireServiceCall nextuse"}));

    // A second answer appends after the first; its third step lacks "flowType".
    steps.push_back({{"lesson_id", 3}, {"exercise_id", nullptr}, {"complete", "False"}});
    // The answer now holds three steps. The first two are appended again, 2 + 2 = 4, and the third
    // fails before it is added. Steps are stored one by one and not rolled back, while the
    // callbacks wait for the whole list.
    Answer(Envelope(steps), "UnitDeatilsAPI");
    EXPECT_EQ(ui->unitResultList.size(), 4u) << "the steps before the faulty one stay";
    EXPECT_EQ(ui->calls.size(), 2u) << "no callback for the faulty answer";

    // Results that are no array are ignored, and so is a step without "lesson_id".
    Answer(Envelope(json::object()), "UnitDeatilsAPI");
    Answer(Envelope(json::array({{{"exercise_id", 4}, {"flowType", "exercise"}, {"complete", "False"}}})), "UnitDeatilsAPI");
    EXPECT_EQ(ui->unitResultList.size(), 4u);
    // The first good answer made two calls and this one makes two more. The total of 4 also shows
    // that the faulty and the ignored answers in between called nothing.
    Answer(Envelope(json::array()), "UnitDeatilsAPI");
    EXPECT_EQ(ui->calls.size(), 4u) << "an empty array is a unit without steps";
}

TEST_F(LessonAnswerParserTest, ALessonFailingInAFrameIsDroppedWholeButOneFailingInItsAssetsReplacesTheCurrentOne)
{
    json good = Lesson(json::array({Frame(2, json::array({Block(), Block(BankCard(5))}), "http://h/audio/frame.ogg")}));
    good["assets"]["image"] = json::array({"http://h/img/a.png"});
    Answer(Envelope(good), "LessonDetailsAPI");
    ASSERT_TRUE(ui->currentLessonDetailsObject);
    // Keeps its own handle on the lesson, so that later comparisons can tell whether the very same
    // object is still current.
    const auto first = ui->currentLessonDetailsObject;
    EXPECT_EQ(first->lessonId, "11");
    ASSERT_EQ(first->LessonFrameList.size(), 1u);
    const LessonFrameObject& frame = *first->LessonFrameList[0];
    EXPECT_EQ(frame.number_of_block, 2);
    EXPECT_EQ(frame.frameAudioUrl, "http://h/audio/frame.ogg");
    ASSERT_EQ(frame.LessonFrameBlockList.size(), 2u);
    EXPECT_FALSE(frame.LessonFrameBlockList[0]->cardObj) << "\"CardDetails\" the empty text: no card";
    EXPECT_EQ(frame.LessonFrameBlockList[0]->imageUrl, std::nullopt) << "\"ImageUrl\" the empty text stays absent";
    EXPECT_EQ(frame.LessonFrameBlockList[0]->custom_html, std::nullopt);
    const CardObj& card = *frame.LessonFrameBlockList[1]->cardObj;
    EXPECT_EQ(card.cardType, std::nullopt);
    EXPECT_EQ(card.veyariText, "ārun");
    // In a lesson the image address loses its backslash, while the sound address on the next line
    // keeps it.
    EXPECT_EQ(card.imagePath, "ij");
    EXPECT_EQ(card.soundPath, "a\\b");
    EXPECT_EQ(ui->imageAssetUrlList, std::vector<std::string> {"http://h/img/a.png"});
    EXPECT_EQ(ui->calls, std::vector<std::string> {"CallBack_LessonExerciseDetailsAPICall lesson"});

    json badFrame = good;
    badFrame["id"] = 12;
    // The bad frame is added after a good one, so the parse fails when part of the lesson has been
    // read. The lesson becomes current after its frames are complete, hence nothing of number 12
    // is seen.
    badFrame["lessonframes"].push_back(Frame("two", json::array()));
    Answer(Envelope(badFrame), "LessonDetailsAPI");
    EXPECT_EQ(ui->currentLessonDetailsObject, first) << "the previous lesson stays current";

    json badAssets = good;
    badAssets["id"] = 13;
    // The null entry fails while the asset lists are read, and by then the lesson has already been
    // made current. The UI therefore holds lesson 13 without having been called back, so a changed
    // lesson does not imply a callback.
    badAssets["assets"]["audio"] = json::array({"http://h/audio/a.ogg", nullptr});
    Answer(Envelope(badAssets), "LessonDetailsAPI");
    ASSERT_TRUE(ui->currentLessonDetailsObject);
    EXPECT_EQ(ui->currentLessonDetailsObject->lessonId, "13");
    EXPECT_EQ(ui->calls.size(), 1u) << "no callback without the asset lists";

    // Assets that are no array keep the lists; frames that are no array give a lesson without frames.
    json noLists = Lesson("none", 14);
    noLists["assets"] = {{"image", "none"}, {"audio", 3}};
    // A marker value: had the parser cleared or refilled the list, it would be gone.
    ui->imageAssetUrlList = {"kept"};
    Answer(Envelope(noLists), "LessonDetailsAPI");
    EXPECT_EQ(ui->currentLessonDetailsObject->lessonId, "14");
    EXPECT_TRUE(ui->currentLessonDetailsObject->LessonFrameList.empty());
    EXPECT_EQ(ui->imageAssetUrlList, std::vector<std::string> {"kept"});
    // Unlike a null inside a list, a value that is no list at all is tolerated, so this answer
    // completes and makes the second call.
    EXPECT_EQ(ui->calls.size(), 2u);
}

TEST_F(LessonAnswerParserTest, NumberOfBlocksReadsANumberOrItsText)
{
    for (json value : {json(2), json("2"), json(2.0)}) {
        Answer(Envelope(Lesson(json::array({Frame(value, json::array())}))), "LessonDetailsAPI");
        ASSERT_TRUE(ui->currentLessonDetailsObject);
        EXPECT_EQ(ui->currentLessonDetailsObject->LessonFrameList.at(0)->number_of_block, 2) << value.dump();
        // Clears the lesson so that the next value cannot pass on the strength of this one. After
        // the last round it also leaves the pointer empty for the loop below, which relies on
        // that.
        ui->currentLessonDetailsObject.reset();
    }
    // A fraction, a trailing space, a word, null and an object all end the parse of the lesson.
    // There is no fallback to 0.
    for (json value : {json(2.5), json("2 "), json("two"), json(nullptr), json::object()}) {
        Answer(Envelope(Lesson(json::array({Frame(value, json::array())}))), "LessonDetailsAPI");
        EXPECT_FALSE(ui->currentLessonDetailsObject) << value.dump();
    }
}

TEST_F(LessonAnswerParserTest, MultipleChoiceOptionsAreRightWhenTheirIdsReadAsTheResponseIdsText)
{
    // Ids are compared as text. The number 7 and the text "7" both read "7" and match the
    // response, while "07" does not, although it is the same number. Two options can thus be right
    // at once.
    json question
        = {{"question", BankCard(1)}, {"response", {{"id", "7"}}}, {"choices", json::array({BankCard(7), BankCard("7"), BankCard(8), BankCard("07")})}};
    const ExerciseDetailsObject& exercise = ParsedExercise(Exercise("multiple-choice", json::array({question})));
    ASSERT_EQ(exercise.exerciseFrameList.size(), 1u);
    const auto& options = exercise.exerciseFrameList[0]->respondsOptionList;
    ASSERT_EQ(options.size(), 4u);
    EXPECT_TRUE(options[0]->isTrueAnswer);
    EXPECT_TRUE(options[1]->isTrueAnswer);
    EXPECT_FALSE(options[2]->isTrueAnswer);
    EXPECT_FALSE(options[3]->isTrueAnswer);
    EXPECT_EQ(exercise.responsetype, "e");
    EXPECT_EQ(exercise.promtetype, "l,a");
    // A bank option carries no codes of its own here and takes the exercise's response code, the
    // "e" from "l-e".
    EXPECT_EQ(options[0]->respondsCardObj->responce_preview_option, "e");
}

// One row: an exercise answer, the value read from what it parses to, and the value expected.
struct RuleCase {
    const char* name;
    json results;
    // Picks one value out of the parsed exercise. It is called after the parse, once the frame
    // list is known to hold something.
    std::function<OptionalText(const ExerciseDetailsObject&)> read;
    OptionalText expected;
};

// at() throws when there is no frame, so a caller has to check the list first if it wants to go on
// after a failure. The card pointer itself is dereferenced without a check and must be set.
const CardObj& Question(const ExerciseDetailsObject& e) { return *e.exerciseFrameList.at(0)->questionCardObj; }
const CardObj& Response(const ExerciseDetailsObject& e) { return *e.exerciseFrameList.at(0)->respondsCardObj; }
const CardObj& Option(const ExerciseDetailsObject& e) { return *e.exerciseFrameList.at(0)->respondsOptionList.at(0)->respondsCardObj; }
// In match-the-pair both sides are lists of cards on the single frame: prompts in FirstOptionList,
// the options to match in SecondOptionList.
const CardObj& PairPrompt(const ExerciseDetailsObject& e) { return *e.exerciseFrameList.at(0)->FirstOptionList.at(0); }
const CardObj& PairOption(const ExerciseDetailsObject& e) { return *e.exerciseFrameList.at(0)->SecondOptionList.at(0); }

// The options go into "choices" at the top of the exercise, beside "questions". In Mcq they belong
// to the question, so the two builders cannot be swapped.
json Pairs(json prompt, json option)
{
    json results = Exercise("match-the-pair", json::array({{{"question", std::move(prompt)}, {"response", {{"id", 2}}}}}));
    results["choices"] = json::array({std::move(option)});
    return results;
}

json Mcq(json prompt, json option, std::string cardType = "card")
{
    return Exercise("multiple-choice",
        json::array({{{"question", std::move(prompt)}, {"response", {{"id", 2}}}, {"choices", json::array({std::move(option)})}}}), std::move(cardType));
}

// A null response leaves the key out altogether instead of sending null, which suits the types
// that are built without a response.
json Single(std::string type, json question, json response = nullptr)
{
    json q = {{"question", std::move(question)}, {"choices", json::array()}};
    if (!response.is_null())
        q["response"] = std::move(response);
    return Exercise(std::move(type), json::array({std::move(q)}));
}

TEST_F(LessonAnswerParserTest, SpacesAndBackslashesAreRemovedWhereEachTypeAndKindSays)
{
    // These codes differ from the exercise's own, so the result tells where a code came from:
    // prompts read "e,i" from here and "l,a" from the exercise, responses "l,a" from here and "e"
    // from the exercise. The spaces show which fields are stripped.
    const json codes = {{"prompt_preview_option", "e, i"}, {"responce_preview_option", "l, a"}, {"response_true_false", "Y"},
        {"fill_in_the_blank_type", " typing "}, {"text_option", "Sela [vunai] ren"}};
    // These helpers take an accessor such as Question and return a reader for one field of that
    // card. That keeps a table row to a single line.
    auto sound = [](auto card) { return [card](const ExerciseDetailsObject& e) { return card(e).soundPath; }; };
    auto image = [](auto card) { return [card](const ExerciseDetailsObject& e) { return card(e).imagePath; }; };
    auto prompts = [](auto card) { return [card](const ExerciseDetailsObject& e) { return card(e).prompt_preview_option; }; };
    auto responses = [](auto card) { return [card](const ExerciseDetailsObject& e) { return card(e).responce_preview_option; }; };
    // The general form for the remaining fields, which are named by a pointer to member.
    auto field = [](auto card, OptionalText CardObj::*member) { return [card, member](const ExerciseDetailsObject& e) { return card(e).*member; }; };

    // Bank sounds keep their backslash except for multiple-choice options and pair prompts;
    // free-form sounds lose it. The two recording flag rows differ in their source: with bank
    // cards the response's "Y" wins over the prompt's null options, with free-form cards the
    // prompt's "N" wins over the response's "Y". Changing one type's rule to match another breaks
    // a row here.
    const RuleCase cases[] = {
        {"promotetype loses its spaces", Mcq(BankCard(1), BankCard(2)), [](const ExerciseDetailsObject& e) { return e.promtetype; }, "l,a"},
        {"mcq bank prompt sound keeps backslashes", Mcq(BankCard(1), BankCard(2)), sound(Question), "a\\b"},
        {"mcq bank prompt image loses them", Mcq(BankCard(1), BankCard(2)), image(Question), "ij"},
        {"mcq bank option sound loses them", Mcq(BankCard(1), BankCard(2)), sound(Option), "ab"},
        {"mcq prompt codes are the exercise's", Mcq(BankCard(1), BankCard(2)), prompts(Question), "l,a"},
        {"mcq custom prompt codes without spaces", Mcq(WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes), "custom"), prompts(Question), "e,i"},
        {"mcq custom option codes without spaces", Mcq(WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes), "custom"), responses(Option), "l,a"},
        {"mcq custom prompt with null options has none", Mcq(WithOptions(BankCard(1), nullptr), WithOptions(BankCard(2), nullptr), "custom"),
            prompts(Question), std::nullopt},
        {"mcq free-form prompt sound loses them", Mcq(FreeCard(1, true), FreeCard(2, false)), sound(Question), "fg"},
        {"mcq free-form prompt codes", Mcq(FreeCard(1, true), FreeCard(2, false)), prompts(Question), "h,a,i"},
        {"mcq free-form option codes", Mcq(FreeCard(1, true), FreeCard(2, false)), responses(Option), "h,a,i"},
        {"pair bank prompt sound loses them", Pairs(WithOptions(BankCard(1), nullptr), BankCard(2)), sound(PairPrompt), "ab"},
        {"pair bank option sound keeps them", Pairs(WithOptions(BankCard(1), nullptr), BankCard(2)), sound(PairOption), "a\\b"},
        {"pair prompt codes overridden without spaces", Pairs(WithOptions(BankCard(1), codes), BankCard(2)), prompts(PairPrompt), "e,i"},
        {"pair option gains a sound button", Pairs(WithOptions(BankCard(1), nullptr), WithOptions(BankCard(2), codes)), responses(PairOption), "e,a"},
        {"pair free-form prompt sound loses them", Pairs(FreeCard(1, true), FreeCard(2, false)), sound(PairPrompt), "fg"},
        {"true/false bank prompt sound keeps them", Single("truefalse", WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes)), sound(Question), "a\\b"},
        {"true/false bank response sound keeps them", Single("truefalse", WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes)), sound(Response), "a\\b"},
        {"true/false response codes come from the prompt's options",
            Single("truefalse", WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes)), responses(Response), "l,a"},
        {"true/false free-form response sound loses them", Single("truefalse", WithOptions(FreeCard(1, true), codes), FreeCard(2, false)), sound(Response), "fg"},
        {"anagram sound keeps them", Single("anagram", WithOptions(BankCard(1), codes)), sound(Question), "a\\b"},
        {"anagram codes without spaces", Single("anagram", WithOptions(BankCard(1), codes)), responses(Question), "l,a"},
        {"fill-in bank sound keeps them", Single("fill_in_the_blanks", WithOptions(BankCard(1), codes)), sound(Question), "a\\b"},
        {"fill-in codes without spaces", Single("fill_in_the_blanks", WithOptions(BankCard(1), codes)), prompts(Question), "e,i"},
        {"fill-in sentence keeps its spaces", Single("fill_in_the_blanks", WithOptions(BankCard(1), codes)), field(Question, &CardObj::text_option), "Sela [vunai] ren"},
        {"fill-in type keeps its spaces", Single("fill_in_the_blanks", WithOptions(FreeCard(1, true), codes)),
            field(Question, &CardObj::fill_in_the_blank_type), " typing "},
        {"fill-in free-form response codes are the exercise's", Single("fill_in_the_blanks", WithOptions(FreeCard(1, true), codes)), responses(Question), "e"},
        {"recording bank sound keeps them", Single("recording", WithOptions(BankCard(1), codes), WithOptions(BankCard(2), codes)), sound(Response), "a\\b"},
        {"recording reference flag from the response's options", Single("recording", WithOptions(BankCard(1), nullptr), WithOptions(BankCard(2), codes)),
            field(Response, &CardObj::audio_preview_option), "Y"},
        {"recording free-form flag from the prompt's options",
            Single("recording", WithOptions(FreeCard(1, true), {{"response_true_false", "N"}}), WithOptions(FreeCard(2, false), codes)),
            field(Response, &CardObj::audio_preview_option), "N"},
        {"recording free-form sound loses them", Single("recording", WithOptions(FreeCard(1, true), codes), WithOptions(FreeCard(2, false), nullptr)),
            sound(Question), "fg"},
    };
    for (const RuleCase& c : cases) {
        const ExerciseDetailsObject& exercise = ParsedExercise(c.results);
        // Without this check the accessor's at(0) would throw and end the test, hiding the
        // remaining rows. The failure is recorded under the row's name and the loop goes on.
        if (exercise.exerciseFrameList.empty()) {
            ADD_FAILURE() << c.name << ": no frame";
            continue;
        }
        EXPECT_EQ(c.read(exercise), c.expected) << c.name;
    }
}

TEST_F(LessonAnswerParserTest, ExerciseKindsAndFramesFollowTheType)
{
    // A kind key "card" is the bank kind; an anagram never reads one.
    json prompt = BankCard(1);
    prompt["PromptType"] = "card";
    EXPECT_EQ(Question(ParsedExercise(Mcq(prompt, BankCard(2)))).cardType, "card");
    json anagram = WithOptions(BankCard(1), {{"prompt_preview_option", nullptr}, {"responce_preview_option", nullptr}});
    // "html" would make a multiple-choice prompt free-form. The anagram still yields the bank
    // text, so it did not look at the kind.
    anagram["PromptType"] = "html";
    EXPECT_EQ(Question(ParsedExercise(Single("anagram", anagram))).veyariText, "ārun");

    // Match the pair keeps an "a" option as it is and always has one frame.
    json pairs = Pairs(WithOptions(BankCard(1), nullptr), WithOptions(BankCard(2), {{"responce_preview_option", "a"}}));
    pairs["promteresponsetype"] = "l-a";
    EXPECT_EQ(PairOption(ParsedExercise(pairs)).responce_preview_option, "a");
    json empty = Exercise("match-the-pair", "none");
    empty["choices"] = nullptr;
    // Done by hand rather than through ParsedExercise, because that helper records a failure when
    // nothing was parsed, and here nothing should be.
    ui->currentExerciseDetailsObject.reset();
    Answer(Envelope(empty), "ExerciseDetailsAPI");
    EXPECT_FALSE(ui->currentExerciseDetailsObject) << "\"choices\" is a list key: null ends the parse";
    // A text in place of the list is treated as an empty one, unlike null. The single frame exists
    // even without questions and options.
    empty["choices"] = "none";
    EXPECT_EQ(ParsedExercise(empty).exerciseFrameList.size(), 1u);

    // True/false: the statement is true when the prompt's options say "Y".
    json tf = Single("truefalse", WithOptions(BankCard(1), {{"response_true_false", "Y"}}), WithOptions(BankCard(2), nullptr));
    EXPECT_TRUE(ParsedExercise(tf).exerciseFrameList.at(0)->isTrue_ForTrueFalse);
    // Without options there is no "Y", and the statement counts as false instead of ending the
    // parse.
    tf["questions"][0]["question"]["exerciseOptions"] = nullptr;
    EXPECT_FALSE(ParsedExercise(tf).exerciseFrameList.at(0)->isTrue_ForTrueFalse);

    // Fill in the blanks: a null position is 0; a one-letter promteresponsetype is its own response code.
    json fill = Single("fill_in_the_blanks", WithOptions(BankCard(1), nullptr));
    // With no dash to split at, the whole text "l" becomes the response code.
    fill["promteresponsetype"] = "l";
    fill["questions"][0]["choices"] = json::array({{{"option_name", "vunai"}, {"position", "2"}}, {{"option_name", "ren"}, {"position", nullptr}}});
    const ExerciseDetailsObject& parsed = ParsedExercise(fill);
    EXPECT_EQ(parsed.responsetype, "l");
    // Refers into the parsed exercise, so it is used up before the next ParsedExercise call below
    // resets that object.
    const auto& words = parsed.exerciseFrameList.at(0)->fillInBlankOptionList;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0]->position, 2);
    EXPECT_EQ(words[1]->position, 0);

    // An unknown type has no frames; an empty "promteresponsetype" ends the parse.
    EXPECT_TRUE(ParsedExercise(Single("video", BankCard(1))).exerciseFrameList.empty());
    json noResponse = Single("anagram", BankCard(1));
    noResponse["promteresponsetype"] = "";
    ui->currentExerciseDetailsObject.reset();
    Answer(Envelope(noResponse), "ExerciseDetailsAPI");
    EXPECT_FALSE(ui->currentExerciseDetailsObject);
}

TEST_F(LessonAnswerParserTest, ScoresAreSummedInSinglePrecisionAndTruncated)
{
    // 10.6 + 20.6 is 31.2, which is cut to 31; one score is a number and the other a text. The
    // recorded line shows three spaces in a row because the missing unit name and message are
    // written as empty texts.
    Answer(Envelope({{"path_score", 10.6}, {"listening_score", "20.6"}, {"reviewTime", 5}, {"pathTime", "5"}}), "unitCompleteAPI");
    // Review time 6 against path time 5 gives false at the end of the line, while the equal times
    // in the other answers give true.
    Answer(Envelope({{"unitname", "Greetings"}, {"message", "Kāla!"}, {"unitFire", {{"all_percentage", "45"}}}, {"reviewTime", 6}, {"pathTime", 5}}), "unitCompleteAPI");
    // The sum is far beyond the int range and ends at the largest int, 2147483647, instead of
    // wrapping.
    Answer(Envelope({{"path_score", 1e30}, {"social_score", 1e30}, {"reviewTime", 1}, {"pathTime", 1}}), "unitCompleteAPI");
    Answer(Envelope({{"path_score", "nan"}, {"reviewTime", 1}, {"pathTime", 1}}), "unitCompleteAPI");
    Answer(Envelope({{"path_score", "1,5"}, {"reviewTime", 1}, {"pathTime", 1}}), "unitCompleteAPI"); // no locale's comma
    Answer(Envelope({{"reviewTime", 1}}), "unitCompleteAPI");
    // Six answers lead to four calls. The last three answers make one call between them, with a
    // score of 0.
    EXPECT_EQ(ui->calls,
        (std::vector<std::string> {"CallBack_UnitCompleteAPI 31   0 true", "CallBack_UnitCompleteAPI 0 Greetings Kāla! 45 false",
            "CallBack_UnitCompleteAPI 2147483647   0 true", "CallBack_UnitCompleteAPI 0   0 true"}));
}

TEST_F(LessonAnswerParserTest, ScoreAnswersReadOptionalScoresAndTheirFlags)
{
    Answer(Envelope({{"path_score_total", "12.5"}}), "lessonCompleteUpdateAPI");
    Answer(Envelope(json::array()), "lessonCompleteUpdateAPI"); // results no object: 0
    // The recorded line has a fixed order of scores with 0 for a missing one: reading 2 comes
    // first and path 0.5 fifth. The last word is true for the exact type "right"; "Right" gives
    // false.
    Answer(Envelope({{"type", "right"}, {"reading_score", 2}, {"path_score", 0.5}}), "ExerciseFrameCompleteUpdateAPICall");
    Answer(Envelope({{"type", "Right"}}), "ExerciseFrameCompleteUpdateAPICall");
    Answer(Envelope({{"reading_score", 2}}), "ExerciseFrameCompleteUpdateAPICall"); // "type" required
    // Just the exact text "False" gives false. The small-letter "false" is not recognised and
    // counts as true, like "True".
    for (const char* flag : {"False", "false", "True"})
        Answer(Envelope({{"exercise_set", flag}, {"path_score_total", 3}}), "ExerciseSetCompleteUpdateAPICall");
    Answer(Envelope({{"exercise_set", false}}), "ExerciseSetCompleteUpdateAPICall"); // a boolean reads "False"
    EXPECT_EQ(ui->calls,
        (std::vector<std::string> {
            "LessonComplete_Updated_Successfully 12.5",
            "LessonComplete_Updated_Successfully 0",
            "ExerciseComplete_Updated_Successfully 2 0 0 0 0.5 true",
            "ExerciseComplete_Updated_Successfully 0 0 0 0 0 false",
            "ExerciseSetComplete_Updated_Successfully 0 0 0 0 3 false",
            "ExerciseSetComplete_Updated_Successfully 0 0 0 0 3 true",
            "ExerciseSetComplete_Updated_Successfully 0 0 0 0 3 true",
            "ExerciseSetComplete_Updated_Successfully 0 0 0 0 0 false",
        }));
}

TEST_F(LessonAnswerParserTest, StreakRecordingAndShareAnswersCallTheirCallbacks)
{
    // The streak callback comes without data, so an empty array is enough as its results.
    Answer(Envelope(json::array()), "globalFireServiceAPI");
    Answer(Envelope({{"haveReviewExercise", "False"}}), "getReviewHaveOrNot");
    Answer(Envelope({{"haveReviewExercise", true}, {"FireData", {{"fire_days", "5"}}}}), "getReviewHaveOrNot");
    Answer(Envelope({{"haveReviewExercise", "True"}}), "getReviewHaveOrNot"); // no "FireData": dropped
    Answer(Envelope({{"link", "http://h/audio/r.wav"}, {"id", 4}}), "RecordAudioSave_APICall_AfterSubmitBtnClick");
    // The same results as the line before: the tag alone decides the last word of the call, false
    // after submitting and true for sharing.
    Answer(Envelope({{"link", "http://h/audio/r.wav"}, {"id", 4}}), "RecordAudioSave_APICall_AfterShareBtnClick");
    json shared = Envelope(json::array());
    // The share callbacks pass on this text from the envelope and do not need anything from the
    // results.
    shared["data"]["message"] = "Shared.";
    Answer(shared, "EmailShareAPI");
    Answer(shared, "ForumShareAPI");
    // This tag and the two after it end without a callback, the unknown one included. Eleven
    // answers therefore give seven calls, the fourth silent one being the review answer without
    // its "FireData".
    Answer(shared, "lessonFrameCompleteUpdateAPI");
    Answer(shared, "AddProgressTimerAPI");
    Answer(shared, "SomethingElse");
    EXPECT_EQ(ui->calls,
        (std::vector<std::string> {
            "CallBack_GlobalFireService_Complete",
            "CallBack_ReviewHaveOrNotService_Complete 0",
            "CallBack_ReviewHaveOrNotService_Complete 5",
            "CallBack_SaveRecordAudioAPI http://h/audio/r.wav 4 false",
            "CallBack_SaveRecordAudioAPI http://h/audio/r.wav 4 true",
            "CallBack_EmailShare Shared.",
            "CallBack_ForumShare Shared.",
        }));
}

TEST(LessonAnswerReaderTest, TruncationClampsToTheIntRange)
{
    // Converting a float outside the int range is undefined in C++, so the range has to be tested
    // before the cast. Fractions are cut toward zero, -7.5 to -7. 2147483520 is 2^31 - 128, the
    // largest float below 2^31, and must come through unchanged; 3e9 and infinity stop at the int
    // limits, and a NaN gives 0.
    const std::pair<float, int> cases[] = {
        {31.2f, 31},
        {-0.9f, 0},
        {-7.5f, -7},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {2147483520.0f, 2147483520},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {std::nanf(""), 0},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(LessonAnswerReader::TruncateToInt32(value), expected) << value;
}

TEST(LessonAnswerReaderTest, TheKeyTestAsksObjectsOnly)
{
    // The key exists although its value is null, and that counts as having it. Callers that need a
    // value must test for null separately.
    const json object = {{"a", nullptr}};
    EXPECT_TRUE(LessonLearningController::HasKey(&object, "a"));
    EXPECT_FALSE(LessonLearningController::HasKey(&object, "b"));
    EXPECT_FALSE(LessonLearningController::HasKey(nullptr, "a"));
    // The array and the text both contain "a", yet neither is an object, so the answer is no. A
    // null pointer is accepted too and gives false.
    for (const json& other : {json::array({"a"}), json("a"), json(1)})
        EXPECT_FALSE(LessonLearningController::HasKey(&other, "a"));
}

} // namespace
