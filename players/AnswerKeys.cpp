/*
 * Looks up keys in a parsed answer in layers: Find tolerates absence, Present demands the key,
 * Need also rejects null, and the readers above them turn the value into a text, an object, a list
 * or an integer. Each failure raised here goes through Fail, so the exception names the key.
 * Because texts are moved out and not copied, a string value can be read only once; a second read
 * meets a moved-from string.
 */
#include "players/AnswerKeys.h"

#include <algorithm>

namespace AnswerKeys {

namespace Json = engine::Json;

void Fail(std::string_view what, std::string_view key) { throw engine::JsonError("JSON: key \"" + std::string(key) + "\" " + std::string(what)); }

Value* Find(Value& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

Value& Present(Value& object, std::string_view key)
{
    if (!object.is_object())
        Fail("looked for in a value that is not an object", key);
    Value* value = Find(object, key);
    if (!value)
        Fail("is missing", key);
    return *value;
}

Value& Need(Value& object, std::string_view key)
{
    Value& value = Present(object, key);
    if (value.is_null())
        Fail("is null", key);
    return value;
}

std::string TakeText(Value& value, std::string_view key)
{
    if (value.is_string())
        return std::move(value.get_ref<std::string&>());
    if (value.is_structured())
        Fail("holds an object or array where a text is read", key);
    // Numbers and booleans end up here. Null has to be ruled out by the caller: Text does it
    // through Need, NullableText and GivenText test for it first.
    return *Json::TextForm(value);
}

std::string Text(Value& object, std::string_view key) { return TakeText(Need(object, key), key); }

OptionalText NullableText(Value& object, std::string_view key)
{
    Value& value = Present(object, key);
    if (value.is_null())
        return std::nullopt;
    return TakeText(value, key);
}

OptionalText GivenText(Value* object, std::string_view key)
{
    // A null `object` counts as an absent key, so the result of NullableObject can be passed
    // straight in.
    Value* value = object ? Find(*object, key) : nullptr;
    if (!value || value->is_null())
        return std::nullopt;
    return TakeText(*value, key);
}

Value& NeedObject(Value& object, std::string_view key)
{
    Value& value = Need(object, key);
    if (!value.is_object())
        Fail("holds no object", key);
    return value;
}

Value* NullableObject(Value& object, std::string_view key)
{
    Value& value = Present(object, key);
    if (value.is_null())
        return nullptr;
    if (!value.is_object())
        Fail("holds no object", key);
    return &value;
}

Value* Items(Value& object, std::string_view key)
{
    Value& value = Need(object, key);
    // An object or text under a list key gives nullptr and no exception, so callers skip the list;
    // an absent or null key has already thrown in Need.
    return value.is_array() ? &value : nullptr;
}

std::int32_t Int32(Value& value, std::string_view key)
{
    if (auto number = Json::ToInt32(value))
        return *number;
    Fail("holds no 32-bit integer", key);
}

Value* OptionalResults(Value& answer)
{
    // Find gives nullptr for a "data" that is no object, so such an answer counts as one without
    // results.
    Value* data = Find(answer, "data");
    Value* results = data ? Find(*data, "results") : nullptr;
    return results && !results->is_null() ? results : nullptr;
}

Value& Results(Value& answer)
{
    Value* results = OptionalResults(answer);
    if (!results)
        Fail("is missing or null", "results");
    return *results;
}

// Present is enough for "data": a null there fails in the inner lookup, because null is not an
// object, and the exception then names "message".
std::string DataMessage(Value& answer) { return Text(Present(answer, "data"), "message"); }

namespace {
std::string Without(std::string text, char removed)
{
    // std::remove only shifts the kept characters forward and returns their new end; erase cuts
    // the rest, so "h, a" without spaces becomes "h,a".
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

OptionalText Without(OptionalText text, char removed)
{
    if (text)
        *text = Without(std::move(*text), removed);
    return text;
}

} // namespace

std::string WithoutSpaces(std::string text) { return Without(std::move(text), ' '); }
OptionalText WithoutSpaces(OptionalText text) { return Without(std::move(text), ' '); }
std::string WithoutBackslashes(std::string text) { return Without(std::move(text), '\\'); }
OptionalText WithoutBackslashes(OptionalText text) { return Without(std::move(text), '\\'); }

OptionalText FullUrl(Value& object, std::string_view key, Backslashes backslashes)
{
    Value* address = NullableObject(object, key);
    if (!address)
        return std::nullopt;
    // Null in place of the address object means no address, but an object whose "FullUrl" is
    // absent or null throws.
    std::string url = Text(*address, "FullUrl");
    return backslashes == Backslashes::Removed ? Without(std::move(url), '\\') : url;
}

void ReadPlainCard(Value& object, CardObj& card, Backslashes pictures, Backslashes sound)
{
    card.cardId = Text(object, "id");
    card.veyariText = Text(object, "veyari");
    card.englishText = Text(object, "english");
    card.imagePath = FullUrl(object, "image", pictures);
    card.soundPath = NullableText(object, "FullAudioUrl");
    if (sound == Backslashes::Removed)
        card.soundPath = WithoutBackslashes(std::move(card.soundPath));
    card.videoPath = FullUrl(object, "video", pictures);
}

} // namespace AnswerKeys
