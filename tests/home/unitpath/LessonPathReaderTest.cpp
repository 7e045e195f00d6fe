/*
 * Feeds hand-built JSON to LessonPathReader and ReviewAvailability and checks the values read, the
 * success results and the failures. The helpers build a well-formed unit or level, and a case then
 * replaces or removes one part, so a failure points at that part. The level cases sit in a table
 * that a single loop runs, comparing the outcome, the number of levels appended and, where a row
 * asks for it, their contents. The second test calls the time and review readers directly, without
 * a table.
 */
#include "home/unitpath/LessonPathReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "players/ReviewAvailability.h"

using engine::JsonError;
using nlohmann::json;

namespace {

// The parameters are json rather than text or int so that a case can pass a wrong type, such as
// 45.5 or "abc", where a number is expected.
json Unit(json id = "11", json percentage = 40)
{
    // A braced list becomes a JSON object only while each entry is a pair starting with a string;
    // one entry of another shape turns the whole list into an array. The five percentages under
    // unitFire all differ, so two swapped fields would fail the checks.
    return {{"id", std::move(id)}, {"name", "Greetings"}, {"description", "Hello"}, {"enable", "True"}, {"unitPercentage", std::move(percentage)},
        {"unitFire", {{"reding_percentage", 1}, {"writing_percentage", 2}, {"listening_percentage", 3}, {"speaking_percentage", 4}, {"all_percentage", 5}}}};
}
// The default image is a key that is present with a null value, which the table treats differently
// from a missing key: null gives a level without an icon, missing throws.
json Level(json id = 1, json image = nullptr, json enable = "True", json units = json::array({Unit()}))
{
    return {{"id", std::move(id)}, {"name", "First"}, {"description", "About"}, {"image", std::move(image)}, {"enable", std::move(enable)},
        {"units", std::move(units)}};
}

// Takes the object by value, so the erase changes only this copy.
json Without(json object, const char* key)
{
    object.erase(key);
    return object;
}

struct ReadCase {
    const char* name;
    json results;
    bool throws;        // the handling stops
    bool built;         // AppendLevels says the levels were read
    // With a good level followed by one whose percentage is 45.5, the call throws but this is 1,
    // because the first level stays in the list.
    std::size_t levels; // appended, also when it throws
    // Left empty with {} in rows that have no contents to inspect.
    std::function<void(const LessonPathReader::LevelList&)> check;
};

TEST(LessonPathReaderTest, ThePathDetailsReadAsTheTableSays)
{
    // The first rows separate three outcomes for "levels": an empty array succeeds with nothing
    // appended, a text returns false, and null or a missing key throws.
    const ReadCase cases[] = {
        {"levels []", {{"levels", json::array()}}, false, true, 0, {}},
        {"levels no array", {{"levels", "none"}}, false, false, 0, {}},
        {"levels null", {{"levels", nullptr}}, true, false, 0, {}},
        {"levels missing", json::object(), true, false, 0, {}},
        {"the table's values", {{"levels", {Level("4", {{"ResizeImageUrl", "http://x/a.png"}})}}}, false, true, 1,
            [](const auto& levels) {
                const LessonLevelObject& level = *levels[0];
                EXPECT_EQ(level.levelId, "4");
                EXPECT_EQ(level.levelName, "First");
                EXPECT_EQ(level.levelDescription, "About");
                EXPECT_EQ(level.levelIconUrl, "http://x/a.png");
                EXPECT_EQ(level.levelEnable, "True");
                // Guards the index below. Inside a lambda a failed ASSERT leaves only the lambda,
                // so the loop goes on to the next row.
                ASSERT_EQ(level.levelUnitList.size(), 1u);
                const LessonLevelUnitObject& unit = level.levelUnitList[0];
                EXPECT_EQ(unit.unitId, "11");
                EXPECT_EQ(unit.unitName, "Greetings");
                EXPECT_EQ(unit.unitDescription, "Hello");
                EXPECT_EQ(unit.unitEnable, "True");
                EXPECT_EQ(unit.unitCompletePercentage, 40);
                EXPECT_EQ(unit.readingPercentage, 1);
                EXPECT_EQ(unit.writingPercentage, 2);
                EXPECT_EQ(unit.listeningPercentage, 3);
                EXPECT_EQ(unit.speakingPercentage, 4);
                EXPECT_EQ(unit.allSkillPercentage, 5);
            }},
        {"image null: no icon, not the empty address", {{"levels", {Level()}}}, false, true, 1,
            [](const auto& levels) { EXPECT_FALSE(levels[0]->levelIconUrl.has_value()); }},
        {"a numeric id and a numeric percentage text", {{"levels", {Level(7, nullptr, "True", {Unit(12, "45")})}}}, false, true, 1,
            [](const auto& levels) {
                // Numeric ids come out as text, 7 as "7", while the percentage text "45" comes out
                // as the number 45.
                EXPECT_EQ(levels[0]->levelId, "7");
                EXPECT_EQ(levels[0]->levelUnitList[0].unitId, "12");
                EXPECT_EQ(levels[0]->levelUnitList[0].unitCompletePercentage, 45);
            }},
        {"enable true and 1", {{"levels", {Level(1, nullptr, true), Level(2, nullptr, 1)}}}, false, true, 2,
            [](const auto& levels) {
                // A JSON true is stored as "True", the same spelling as the text form, but the
                // number 1 keeps its digit.
                EXPECT_EQ(levels[0]->levelEnable, "True");
                EXPECT_EQ(levels[1]->levelEnable, "1");
            }},
        {"units no array: a level without units", {{"levels", {Level(1, nullptr, "True", "none")}}}, false, true, 1,
            [](const auto& levels) { EXPECT_TRUE(levels[0]->levelUnitList.empty()); }},
        {"units null", {{"levels", {Level(1, nullptr, "True", nullptr)}}}, true, false, 0, {}},
        {"image missing", {{"levels", {Without(Level(), "image")}}}, true, false, 0, {}},
        {"image without ResizeImageUrl", {{"levels", {Level(1, json::object())}}}, true, false, 0, {}},
        {"45.5 after a good level: the good one stays", {{"levels", {Level(1), Level(2, nullptr, "True", {Unit("1", 45.5)})}}}, true, false, 1,
            [](const auto& levels) { EXPECT_EQ(levels[0]->levelId, "1"); }},
        {"abc", {{"levels", {Level(1, nullptr, "True", {Unit("1", "abc")})}}}, true, false, 0, {}},
        {"beyond 32 bits", {{"levels", {Level(1, nullptr, "True", {Unit("1", 2147483648LL)})}}}, true, false, 0, {}},
        {"a unit without unitFire", {{"levels", {Level(1, nullptr, "True", {Without(Unit(), "unitFire")})}}}, true, false, 0, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        json results = c.results;
        LessonPathReader::LevelList levels;
        // When the call throws, the assignment never happens and this stays false, so every
        // throwing row expects built to be false.
        bool built = false;
        if (c.throws)
            EXPECT_THROW(built = LessonPathReader::AppendLevels(results, levels), JsonError);
        else
            EXPECT_NO_THROW(built = LessonPathReader::AppendLevels(results, levels));
        EXPECT_EQ(built, c.built);
        // Must come before the check, which indexes into the list. A failure here ends the whole
        // test, so later rows don't run.
        ASSERT_EQ(levels.size(), c.levels);
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.check)
            c.check(levels);
    }
}

TEST(LessonPathReaderTest, TheMinutesLeftAndTheReviewAvailabilityWithItsRequiredMinutes)
{
    // Zero is an ordinary value here, while a missing key or a fraction such as 1.5 throws instead
    // of giving a default or a rounded number.
    EXPECT_EQ(LessonPathReader::TimeRemaining({{"time_remaining", 0}}), 0);
    EXPECT_EQ(LessonPathReader::TimeRemaining({{"time_remaining", "15"}}), 15);
    EXPECT_THROW((void)LessonPathReader::TimeRemaining(json::object()), JsonError);
    EXPECT_THROW((void)LessonPathReader::TimeRemaining({{"time_remaining", 1.5}}), JsonError);

    using Progress = ReviewAvailability::Progress;
    // The by-value json parameter lets each call pass a braced object directly and gives Read a
    // named object to work on.
    auto read = [](json results) { return ReviewAvailability::Read(results, Progress::Required); };
    auto none = read({{"haveReviewExercise", "False"}});
    ASSERT_TRUE(none) << "\"False\" reads neither the fire days nor the minutes";
    EXPECT_FALSE(none->haveReviewExercise);
    EXPECT_EQ(none->fire_days, 0);
    // reviewTimeMinute is 0 on purpose: the read succeeds because the key is present, and the next
    // call, which differs only in leaving it out, yields no result.
    auto some = read({{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 13}}}, {"progressData", {{"pathTimeMinute", 4}, {"reviewTimeMinute", 0}}}});
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->haveReviewExercise);
    EXPECT_EQ(some->fire_days, 13);
    EXPECT_FALSE(read({{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 13}}}, {"progressData", {{"pathTimeMinute", 4}}}}))
        << "\"True\" without reviewTimeMinute";
    EXPECT_FALSE(read({{"haveReviewExercise", "True"}, {"progressData", {{"pathTimeMinute", 4}, {"reviewTimeMinute", 0}}}}))
        << "\"True\" without FireData";
}

} // namespace
