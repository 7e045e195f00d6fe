#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

// Thrown by the Json::Require... reads. Handlers let it escape: the engine's
// callback guard ends the handler there and logs the message.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading back-end answers. Values are compared in their text form: a string as
// it is, an integer in plain decimal, a float in plain decimal without exponent
// ("0.5", "100000000000000000000"), true and false as "True" and "False".
namespace Json {

using Value = nlohmann::json;

// Arrays and objects nested deeper than this are refused by Parse: every
// recursive walk of a parsed value (a dump, a copy, a comparison) then stays
// far within the stack, whatever an answer holds.
inline constexpr std::size_t MaxDepth = 256;

// Parses a whole answer; the error names where it stopped. A text nested
// deeper than MaxDepth is refused before it is parsed, as text that is not JSON.
Result<Value> Parse(std::string_view text);
// Whether the arrays and objects of a JSON text nest deeper than `limit`
// (strings are skipped; on text that is no JSON, at least as deep as a parser gets).
bool NestsDeeperThan(std::string_view text, std::size_t limit);

// The text form of a value; no value for null. Arrays and objects give their JSON text.
std::optional<std::string> TextForm(const Value& value);
// A signed 32-bit integer from a number whose text form is a whole decimal, or from
// a text of decimal digits with an optional sign; none for 3.5, the texts "1e3",
// " 7" and "True", a boolean, or a value out of range.
std::optional<std::int32_t> ToInt32(const Value& value);

// Tests on `object`'s key; each is false when `object` is not an object.
bool Has(const Value& object, std::string_view key);
bool IsNull(const Value& object, std::string_view key);
bool IsArray(const Value& object, std::string_view key);
bool IsObject(const Value& object, std::string_view key);

// The value under `key`, which must be present and not null; throws JsonError otherwise.
const Value& Require(const Value& object, std::string_view key);
// Its text form; throws where Require does.
std::string RequireText(const Value& object, std::string_view key);
// Its 32-bit integer (ToInt32); throws also when it has none.
std::int32_t RequireInt32(const Value& object, std::string_view key);

} // namespace Json

} // namespace engine
