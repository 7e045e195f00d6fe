/*
 * Takes the parsed answer apart into level and unit objects, moving texts out as it goes.
 * AppendLevels runs ReadLevel for each entry, which runs ReadUnit for each unit, and an exception
 * from either passes straight up to the caller. Since texts are moved, the same answer cannot be
 * read a second time.
 */
#include "home/unitpath/LessonPathReader.h"

namespace Json = engine::Json;

namespace {

// object.key, which must be there and not null (Json::Require throws otherwise).
Json::Value& Need(Json::Value& object, std::string_view key)
{
    (void)Json::Require(object, key);
    // Require has thrown if the key is absent, so find cannot return the end here. The second
    // lookup gives a reference that can be changed.
    return *object.find(key);
}

// The text form of object.key, moved out of the answer when it is a text.
std::string TakeText(Json::Value& object, std::string_view key)
{
    Json::Value& value = Need(object, key);
    // The move leaves the answer's own string in an unspecified state, so each key is read once.
    if (value.is_string())
        return std::move(value.get_ref<std::string&>());
    return *Json::TextForm(value);
}

LessonLevelUnitObject ReadUnit(Json::Value& unit)
{
    LessonLevelUnitObject read;
    read.unitId = TakeText(unit, "id");
    read.unitName = TakeText(unit, "name");
    read.unitDescription = TakeText(unit, "description");
    read.unitEnable = TakeText(unit, "enable");
    read.unitCompletePercentage = Json::RequireInt32(unit, "unitPercentage");
    // Only integers are read from this part, so a const reference is enough.
    const Json::Value& fire = Json::Require(unit, "unitFire");
    read.readingPercentage = Json::RequireInt32(fire, "reding_percentage");
    read.writingPercentage = Json::RequireInt32(fire, "writing_percentage");
    read.listeningPercentage = Json::RequireInt32(fire, "listening_percentage");
    read.speakingPercentage = Json::RequireInt32(fire, "speaking_percentage");
    read.allSkillPercentage = Json::RequireInt32(fire, "all_percentage");
    return read;
}

std::shared_ptr<const LessonLevelObject> ReadLevel(Json::Value& level)
{
    auto read = std::make_shared<LessonLevelObject>();
    read->levelId = TakeText(level, "id");
    read->levelName = TakeText(level, "name");
    read->levelDescription = TakeText(level, "description");
    // Checked apart from null, because null is an accepted value that leaves levelIconUrl unset,
    // while an absent key is an error.
    if (!Json::Has(level, "image"))
        throw engine::JsonError("JSON: missing key \"image\"");
    if (!Json::IsNull(level, "image"))
        read->levelIconUrl = TakeText(Need(level, "image"), "ResizeImageUrl");
    read->levelEnable = TakeText(level, "enable");
    Json::Value& units = Need(level, "units");
    if (units.is_array()) {
        read->levelUnitList.reserve(units.size());
        for (Json::Value& unit : units)
            read->levelUnitList.push_back(ReadUnit(unit));
    }
    return read;
}

} // namespace

bool LessonPathReader::AppendLevels(Json::Value& results, LevelList& levels)
{
    Json::Value& list = Need(results, "levels");
    if (!list.is_array())
        return false;
    // ReadLevel finishes before push_back, so a throw in the third level leaves the first two in
    // the list and nothing of the third.
    for (Json::Value& level : list)
        levels.push_back(ReadLevel(level));
    return true;
}

int LessonPathReader::TimeRemaining(const Json::Value& results) { return Json::RequireInt32(results, "time_remaining"); }
