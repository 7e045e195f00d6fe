/*
 * Reads the course fixture once and turns it into answers that are ready to send, then serves
 * lookups on them. Load parses the file, expands the media addresses, builds the lessons and
 * exercises from the card bank, and last reads the paths, whose unit steps must name lessons and
 * exercises already built. The helpers report a fixture mistake by throwing through Bad, and Load
 * turns that into a failed Status. The Find methods hand out pointers into the loaded course, so
 * they hold only as long as it stays unchanged.
 */
#include "devserver/Course.h"

#include <fstream>
#include <set>

#include "devserver/Fixtures.h"

namespace devserver {

using nlohmann::json;

namespace {

// A fixture mistake: the file and what is wrong, for the start-up error.
struct CourseError {
    std::string text;
};

// Being noreturn, it lets the helpers that return a value end in a call to Bad without a return
// after it.
[[noreturn]] void Bad(std::string text) { throw CourseError {std::move(text)}; }

// Takes 12 as well as "12", because ids that serve as JSON object keys arrive as text.
int IdOf(const json& value, const std::string& where)
{
    if (value.is_number_integer())
        return value.get<int>();
    if (value.is_string())
        try {
            // Text without a leading number or beyond an int's range makes stoi throw; the empty
            // catch lets control fall through to Bad below.
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
        }
    Bad(where + ": an id must be an integer");
}

std::string TextOf(const json& object, const char* key, const std::string& where)
{
    // The checks must come before the lookup: operator[] on a const object requires that the key
    // exists.
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        Bad(where + ": needs the text \"" + key + "\"");
    return object[key].get<std::string>();
}

// A card of the bank as an exercise or a lesson block sends it.
json BankCard(const json& cards, int id, const std::string& where)
{
    const std::string key = std::to_string(id);
    if (!cards.contains(key))
        Bad(where + ": no card " + key + " in the card bank");
    const json& card = cards[key];
    // The picture is wrapped as {"FullUrl": address} or stays null, while the sound goes out as a
    // bare address under "FullAudioUrl". Assets and PlainCard depend on these two shapes.
    json image = nullptr;
    if (card.contains("image") && card["image"].is_string())
        image = {{"FullUrl", card["image"]}};
    return {{"id", id}, {"veyari", TextOf(card, "veyari", "card " + key)}, {"english", TextOf(card, "english", "card " + key)}, {"image", image},
        {"FullAudioUrl", card.contains("audio") ? card["audio"] : json(nullptr)}, {"video", nullptr}};
}

// Replaces every {"card": N, ...} in an exercise by the bank card N with the
// object's other keys; a bank card's options are null unless given.
void ExpandCards(json& value, const json& cards, const std::string& where)
{
    if (value.is_object() && value.contains("card") && value["card"].is_number_integer()) {
        // The card is built apart from value because the loop below still reads the other keys
        // from value; only then does it replace value.
        json card = BankCard(cards, value["card"].get<int>(), where);
        card["exerciseOptions"] = nullptr;
        // The exercise's own keys win over the bank's: {"card": 7, "english": "x"} yields card 7
        // with "x" as its English text. "card" itself is left out, so the result no longer looks
        // like a reference.
        for (auto& [key, item] : value.items())
            if (key != "card")
                card[key] = item;
        value = std::move(card);
        return;
    }
    // Walking an object this way visits its values, so one loop serves arrays and objects.
    if (value.is_structured())
        for (json& item : value)
            ExpandCards(item, cards, where);
}

// Every picture and sound address of an answer, each once, in the order met.
struct Assets {
    std::vector<std::string> image, audio;
    // Shared by both lists, so an address already listed as a picture is not listed again as a
    // sound.
    std::set<std::string> seen;
    void Add(std::vector<std::string>& list, const json& address)
    {
        // insert().second is true only for an address not met before; null and empty addresses are
        // skipped.
        if (address.is_string() && !address.get<std::string>().empty() && seen.insert(address.get<std::string>()).second)
            list.push_back(address.get<std::string>());
    }
    void Collect(const json& value)
    {
        if (value.is_object()) {
            // Object keys come in alphabetical order, the order of nlohmann's default object type,
            // so "met" means that order within an object and the element order within an array.
            for (auto& [key, item] : value.items()) {
                // Keys decide which list an address joins. An "image" or "audio" that holds no
                // "FullUrl" object falls to the last branch, which searches it further and ignores
                // plain text.
                if (key == "image" && item.is_object() && item.contains("FullUrl"))
                    Add(image, item["FullUrl"]);
                else if (key == "audio" && item.is_object() && item.contains("FullUrl"))
                    Add(audio, item["FullUrl"]);
                else if (key == "ImageUrl")
                    Add(image, item);
                else if (key == "FullAudioUrl" || key == "AudioUrl" || key == "FrameAudioUrl")
                    Add(audio, item);
                else
                    Collect(item);
            }
        } else if (value.is_array()) {
            for (const json& item : value)
                Collect(item);
        }
    }
    json ToJson() const { return {{"image", image}, {"audio", audio}}; }
};

// The back end sends "FullUrl" addresses with a backslash before each "/".
void EscapeFullUrls(json& value)
{
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            // "media/a.png" becomes "media\/a.png" in the value itself, so writing it as JSON
            // escapes the backslash once more. Run this once per tree, as a second pass would add
            // another backslash before each slash.
            if (key == "FullUrl" && item.is_string()) {
                std::string escaped;
                for (char c : item.get<std::string>()) {
                    if (c == '/')
                        escaped += '\\';
                    escaped += c;
                }
                item = escaped;
            } else {
                EscapeFullUrls(item);
            }
        }
    } else if (value.is_array()) {
        for (json& item : value)
            EscapeFullUrls(item);
    }
}

// For show "va", the letter 'v' gives "Y" and 'e' gives "N".
std::string Flag(const std::string& show, char letter) { return show.find(letter) != std::string::npos ? "Y" : "N"; }

json LessonBlock(const json& block, const json& cards, const std::string& where)
{
    const std::string type = TextOf(block, "type", where);
    // Every block carries the full set of keys with neutral values, and the branches below fill in
    // just those of its type. "is_card_video" stays "N", as no show letter stands for it.
    json out = {{"type", type}, {"card_id", nullptr}, {"is_card_veyari", "N"}, {"is_card_english", "N"}, {"is_card_audio", "N"}, {"is_card_video", "N"},
        {"is_card_image", "N"}, {"custom_html", nullptr}, {"ImageUrl", ""}, {"AudioUrl", ""}, {"VideoUrl", ""}, {"CardDetails", ""}};
    if (type == "card") {
        // A missing "card" becomes null here, which IdOf rejects with the place named in where.
        const int id = IdOf(block.value("card", json()), where);
        const std::string show = TextOf(block, "show", where); // letters: v Veyari, e English, a sound, i picture
        out["card_id"] = std::to_string(id);
        out["is_card_veyari"] = Flag(show, 'v');
        out["is_card_english"] = Flag(show, 'e');
        out["is_card_audio"] = Flag(show, 'a');
        out["is_card_image"] = Flag(show, 'i');
        out["CardDetails"] = BankCard(cards, id, where);
    } else if (type == "html") {
        out["custom_html"] = TextOf(block, "html", where);
    } else if (type == "image") {
        out["ImageUrl"] = TextOf(block, "image", where);
    } else if (type == "audio") {
        out["AudioUrl"] = TextOf(block, "audio", where);
    } else {
        // An unknown type fails the whole load, so a misspelt type shows at start-up instead of as
        // an empty block.
        Bad(where + ": unknown block type " + type);
    }
    return out;
}

CourseLesson ReadLesson(int id, const json& lesson, const json& cards)
{
    const std::string where = "lesson " + std::to_string(id);
    CourseLesson out;
    json frames = json::array();
    for (const json& frame : lesson.value("frames", json::array())) {
        const int frameId = IdOf(frame.value("id", json()), where);
        const std::string at = where + " frame " + std::to_string(frameId);
        json blocks = json::array();
        for (const json& block : frame.value("blocks", json::array()))
            blocks.push_back(LessonBlock(block, cards, at));
        // Braced lists are evaluated left to right, so blocks.size() is read before the last entry
        // moves blocks away. Keep the move last. A "number_of_block" given in the fixture
        // overrides the count.
        frames.push_back({{"id", frameId}, {"name", TextOf(frame, "name", at)},
            {"number_of_block", frame.value("number_of_block", json(static_cast<int>(blocks.size())))}, {"FrameAudioUrl", frame.value("audio", "")},
            {"lesson_frame_blocks", std::move(blocks)}});
        out.frameIds.push_back(frameId);
    }
    out.results = {{"id", id}, {"name", TextOf(lesson, "name", where)}, {"IsCompleted", {{"status", "False"}}}, {"lessonframes", std::move(frames)}};
    Assets assets;
    // Collect must run before EscapeFullUrls, so that "assets" lists plain addresses. The escaping
    // leaves them alone, since they sit in arrays and not under a "FullUrl" key.
    assets.Collect(out.results);
    out.results["assets"] = assets.ToJson();
    EscapeFullUrls(out.results);
    return out;
}

// An id as text, as the app compares them.
std::string IdText(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Whether a review card carries its "exerciseOptions".
enum class CardOptions { Left, Kept };

// A card as the review queue sends it: {"id", "veyari", "english", "image",
// "FullAudioUrl", "video"}. A free-form card gives its html as the Veyari
// text, its picture and its sound; `options` Kept adds its "exerciseOptions".
json PlainCard(const json& card, CardOptions options, std::set<std::string>& ids)
{
    json plain;
    // The "veyari" key tells a bank card from a free-form one. Cards written out by BankCard have
    // all the keys read here, which the const lookups need; a free-form card may lack some, so its
    // branch uses defaults.
    if (card.contains("veyari")) {
        plain = {{"id", card["id"]}, {"veyari", card["veyari"]}, {"english", card["english"]}, {"image", card["image"]},
            {"FullAudioUrl", card["FullAudioUrl"]}, {"video", card["video"]}};
    } else {
        // The prompt's html goes before the response's, and a card with neither gets an empty
        // text.
        const json html = card.contains("prompt_html") ? card["prompt_html"] : card.value("response_html", json(""));
        const json audio = card.value("audio", json(nullptr));
        plain = {{"id", card.value("id", json(0))}, {"veyari", html}, {"english", ""}, {"image", card.value("image", json(nullptr))},
            {"FullAudioUrl", audio.is_object() ? audio.value("FullUrl", json(nullptr)) : json(nullptr)}, {"video", nullptr}};
    }
    if (options == CardOptions::Kept)
        plain["exerciseOptions"] = card.value("exerciseOptions", json(nullptr));
    // Recording the id here puts each card that passes through into the exercise's reviewCardIds;
    // a free-form card without an id is recorded as "0".
    ids.insert(IdText(plain["id"]));
    return plain;
}

// The exercise as one entry of the review queue (its first question; match
// the pair: every pair), from its results with the bank cards written out.
json ReviewEntry(const json& results, std::set<std::string>& ids)
{
    const std::string type = results["exercise_type"];
    const std::string codes = results["promteresponsetype"];
    // The response type is the part after the first dash: for "ab-cd" find gives 2 and substr(3)
    // gives "cd". Without a dash, npos + 1 wraps to 0 and the whole text is kept.
    json entry = {{"exercise_type", type}, {"promteresponsetype", codes}, {"responsetype", codes.substr(codes.find('-') + 1)},
        {"instruction", results["instruction"]}};
    // A null "promotetype" is left out of the entry instead of being sent as null.
    if (results["promotetype"].is_string())
        entry["promotetype"] = results["promotetype"];
    const json& questions = results["questions"];
    if (type == "match-the-pair") {
        entry["questions"] = json::array();
        for (const json& q : questions) {
            // The pair's response is sent as an id alone; the cards to choose from follow under
            // "choices", which this type keeps on the exercise and not on the question.
            entry["questions"].push_back({{"question", PlainCard(q["question"], CardOptions::Left, ids)}, {"response", {{"id", q["response"]["id"]}}}});
            ids.insert(IdText(q["response"]["id"]));
        }
        entry["choices"] = json::array();
        for (const json& c : results.value("choices", json::array()))
            entry["choices"].push_back(PlainCard(c, CardOptions::Left, ids));
        return entry;
    }
    // An exercise without questions still gives an entry, holding just the keys set above.
    if (questions.empty())
        return entry;
    const json& q = questions[0];
    const CardOptions cardOptions = type == "truefalse" || type == "recording" ? CardOptions::Kept : CardOptions::Left;
    entry["question"] = PlainCard(q["question"], cardOptions, ids);
    if (q.contains("response")) {
        // Multiple choice names its right answer by id only, as the card is to be found among the
        // choices; the other types send the response card in full.
        if (type == "multiple-choice") {
            entry["response"] = {{"id", q["response"]["id"]}};
            ids.insert(IdText(q["response"]["id"]));
        } else {
            entry["response"] = PlainCard(q["response"], cardOptions, ids);
        }
    }
    if (type == "truefalse")
        entry["card_type"] = "card";
    if (type == "fill_in_the_blanks") {
        // Read from the source question q, because PlainCard dropped "exerciseOptions" for this
        // type. Options that are no object give an empty text.
        const json& options = q["question"]["exerciseOptions"];
        entry["question"]["question"] = options.is_object() ? options.value("text_option", json("")) : json("");
    }
    if (type == "multiple-choice") {
        entry["choices"] = json::array();
        for (const json& c : q.value("choices", json::array()))
            entry["choices"].push_back(PlainCard(c, CardOptions::Left, ids));
    } else if (type == "fill_in_the_blanks") {
        // These choices are passed on as they stand, not as plain cards, and their ids are not
        // added to ids.
        entry["choices"] = q.value("choices", json::array());
    }
    return entry;
}

CourseExercise ReadExercise(int id, const json& exercise, const json& cards)
{
    const std::string where = "exercise " + std::to_string(id);
    CourseExercise out;
    out.type = TextOf(exercise, "exercise_type", where);
    json results = {{"id", id}, {"name", TextOf(exercise, "name", where)}, {"exercise_type", out.type},
        {"promteresponsetype", TextOf(exercise, "promteresponsetype", where)}, {"promotetype", exercise.value("promotetype", json(nullptr))},
        {"card_type", exercise.value("card_type", "card")}, {"IsCompleted", {{"status", "False"}}},
        {"instruction", exercise.value("instruction", json(nullptr))}, {"questions", exercise.value("questions", json::array())}};
    // "choices" is present in the results only if the fixture has it at exercise level; choices
    // inside a question come along with "questions".
    if (exercise.contains("choices"))
        results["choices"] = exercise["choices"];
    // The order from here on matters. ReviewEntry needs the cards written out, so expansion comes
    // first. It must also copy its addresses before EscapeFullUrls changes them, because the
    // review entry keeps plain ones.
    ExpandCards(results["questions"], cards, where);
    if (results.contains("choices"))
        ExpandCards(results["choices"], cards, where);
    out.reviewEntry = ReviewEntry(results, out.reviewCardIds);
    Assets assets;
    assets.Collect(results);
    results["assets"] = assets.ToJson();
    EscapeFullUrls(results);
    out.results = std::move(results);
    return out;
}

CourseUnit ReadUnit(const json& unit)
{
    CourseUnit out;
    out.id = IdOf(unit.value("id", json()), "a unit");
    const std::string where = "unit " + std::to_string(out.id);
    out.name = TextOf(unit, "name", where);
    out.description = TextOf(unit, "description", where);
    // Steps keep the fixture's order. A step naming both a lesson and an exercise counts as a
    // lesson. Whether the id exists is checked in Load, not here.
    for (const json& step : unit.value("steps", json::array())) {
        if (step.contains("lesson"))
            out.steps.push_back({true, IdOf(step["lesson"], where)});
        else if (step.contains("exercise"))
            out.steps.push_back({false, IdOf(step["exercise"], where)});
        else
            Bad(where + ": a step names a lesson or an exercise");
    }
    return out;
}

} // namespace

engine::Status Course::Load(const std::filesystem::path& file, const std::string& mediaRoot)
{
    std::ifstream in(file);
    if (!in)
        return engine::Status::Failure("cannot open fixture file " + file.string());
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches together with valid JSON that is no object.
    json course = json::parse(in, nullptr, false);
    if (course.is_discarded() || !course.is_object())
        return engine::Status::Failure(file.string() + " is not a JSON object");
    // Expanding the tree before anything is read from it means the copies made below already hold
    // full addresses.
    Fixtures::ExpandMedia(course, mediaRoot);
    try {
        const json cards = course.value("cards", json::object());
        const json lessons = course.value("lessons", json::object());
        const json exercises = course.value("exercises", json::object());
        // Lessons and exercises must be in their maps before the paths are read, as the step check
        // below looks them up.
        for (const auto& [key, lesson] : lessons.items())
            m_lessons.emplace(IdOf(key, "a lesson"), ReadLesson(IdOf(key, "a lesson"), lesson, cards));
        for (const auto& [key, exercise] : exercises.items())
            m_exercises.emplace(IdOf(key, "an exercise"), ReadExercise(IdOf(key, "an exercise"), exercise, cards));
        for (const json& path : course.value("paths", json::array())) {
            // The reference stays valid through the loop body because m_paths does not grow again
            // until the next path; the same holds for l and u within their loops.
            CoursePath& p = m_paths.emplace_back();
            p.id = IdOf(path.value("id", json()), "a path");
            p.label = TextOf(path, "label", "path " + std::to_string(p.id));
            p.description = TextOf(path, "description", "path " + std::to_string(p.id));
            // A picture is optional: without one the path's image stays empty and the level's
            // stays unset.
            if (path.contains("image") && path["image"].is_string())
                p.image = path["image"].get<std::string>();
            for (const json& level : path.value("levels", json::array())) {
                CourseLevel& l = p.levels.emplace_back();
                l.id = IdOf(level.value("id", json()), "a level");
                l.name = TextOf(level, "name", "level " + std::to_string(l.id));
                l.description = TextOf(level, "description", "level " + std::to_string(l.id));
                if (level.contains("image") && level["image"].is_string())
                    l.image = level["image"].get<std::string>();
                for (const json& unit : level.value("units", json::array())) {
                    CourseUnit& u = l.units.emplace_back(ReadUnit(unit));
                    // Each step is looked up by its kind, so a unit naming a lesson that exists
                    // only as an exercise fails the load.
                    for (const CourseStep& step : u.steps)
                        if (step.isLesson ? !FindLesson(step.id) : !FindExercise(step.id))
                            Bad("unit " + std::to_string(u.id) + ": no " + (step.isLesson ? "lesson " : "exercise ") + std::to_string(step.id));
                }
            }
        }
    } catch (const CourseError& error) {
        return engine::Status::Failure(file.string() + ": " + error.text);
    }
    // Kept as raw JSON, and set only once the course itself has loaded.
    m_initialProgress = course.value("progress", json::object());
    return {};
}

// Without a pathId all paths are searched and the first match in course order wins. The pointers
// returned refer into m_paths.
std::optional<UnitPlace> Course::FindUnit(std::optional<int> pathId, int levelId, int unitId) const
{
    for (const CoursePath& path : m_paths) {
        if (pathId && path.id != *pathId)
            continue;
        for (const CourseLevel& level : path.levels) {
            if (level.id != levelId)
                continue;
            for (const CourseUnit& unit : level.units)
                if (unit.id == unitId)
                    return UnitPlace {&path, &level, &unit};
        }
    }
    return std::nullopt;
}

// Returns null for an unknown id, which Load's step check uses as its test.
const CourseLesson* Course::FindLesson(int id) const
{
    auto it = m_lessons.find(id);
    return it == m_lessons.end() ? nullptr : &it->second;
}

const CourseExercise* Course::FindExercise(int id) const
{
    auto it = m_exercises.find(id);
    return it == m_exercises.end() ? nullptr : &it->second;
}

// Kind and id must both match, because lessons and exercises are numbered apart: lesson 3 is not
// exercise 3.
bool Course::HasStep(const CourseUnit& unit, CourseStep step)
{
    for (const CourseStep& s : unit.steps)
        if (s.isLesson == step.isLesson && s.id == step.id)
            return true;
    return false;
}

// If several units hold the exercise, the first in course order is returned.
const CourseUnit* Course::UnitOfExercise(int exerciseId) const
{
    for (const CoursePath& path : m_paths)
        for (const CourseLevel& level : path.levels)
            for (const CourseUnit& unit : level.units)
                if (HasStep(unit, {false, exerciseId}))
                    return &unit;
    return nullptr;
}

} // namespace devserver
