#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/Json.h"
#include "exercises/ExerciseContent.h"

// The key readers the players' answer parsers share (the lesson answers and
// the review queue). Values are read in their text form; a key that must be
// there and is not (absent, null, or of the wrong kind: an object where a text
// is read, a text where an object is read, a number that does not parse)
// throws engine::JsonError, which ends the handling of that answer. Texts are
// moved out of the answer, which the caller owns and drops afterwards.
namespace AnswerKeys {

using Value = engine::Json::Value;

[[noreturn]] void Fail(std::string_view what, std::string_view key);

// The member `key` of `object`; none when `object` is no object or lacks it.
Value* Find(Value& object, std::string_view key);
// A key that must be present, null or not.
Value& Present(Value& object, std::string_view key);
// A key that must be present and not null.
Value& Need(Value& object, std::string_view key);
// The text form of a value that is not null; an object or array is not a text.
std::string TakeText(Value& value, std::string_view key);
std::string Text(Value& object, std::string_view key);
// A key that must be present; null gives no text.
OptionalText NullableText(Value& object, std::string_view key);
// A key that may be absent or null.
OptionalText GivenText(Value* object, std::string_view key);
Value& NeedObject(Value& object, std::string_view key);
// A key that must be present; null gives nothing, anything else must be an object.
Value* NullableObject(Value& object, std::string_view key);
// A list key: present and not null; its items only when it is an array.
Value* Items(Value& object, std::string_view key);
std::int32_t Int32(Value& value, std::string_view key);

std::string WithoutSpaces(std::string text);
OptionalText WithoutSpaces(OptionalText text);
std::string WithoutBackslashes(std::string text);
OptionalText WithoutBackslashes(OptionalText text);

// data."results" when the answer has it (and it is not null); none otherwise.
Value* OptionalResults(Value& answer);
// data."results", required.
Value& Results(Value& answer);
// data."message", required.
std::string DataMessage(Value& answer);

// Whether the addresses of a card keep the backslashes they were sent with.
enum class Backslashes { Kept, Removed };

// The "FullUrl" of a nullable address object (present; null gives none).
OptionalText FullUrl(Value& object, std::string_view key, Backslashes backslashes);

// A plain card of the card bank: "id", "veyari", "english", "image" (null or
// {"FullUrl"}), "FullAudioUrl" (may be null) and "video" (null or {"FullUrl"}),
// all six required; `pictures` applies to the image and video addresses,
// `sound` to the sound's.
void ReadPlainCard(Value& object, CardObj& card, Backslashes pictures, Backslashes sound);

} // namespace AnswerKeys
