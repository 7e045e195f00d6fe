/*
 * Reads JSON and looks up values in two styles: Parse, ToInt32 and the Has/Is functions answer
 * with a result, an empty optional or false, while the Require functions throw JsonError naming
 * the key. Lookups go through Find, and conversions build on TextForm, so numbers may arrive as
 * JSON numbers or as strings.
 */
#include "engine/store/Json.h"

#include <charconv>
#include <limits>

namespace engine::Json {

namespace {
std::string PlainDecimal(double value)
{
    char buffer[400]; // enough for any double in fixed notation
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Returns a pointer into `object`, valid only while that value lives unchanged; null means a
// missing key or a value that is no object.
const Value* Find(const Value& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }
} // namespace

// Counts open brackets in one pass without recursion, so hostile depth costs no stack. With limit
// 1, "[[1]]" is refused at the second bracket, while "[\"[[\"]" passes because brackets inside
// strings do not count.
bool NestsDeeperThan(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            if (depth == 0)
                return false; // a parser stops here
            --depth;
        }
    }
    return false;
}

Result<Value> Parse(std::string_view text)
{
    // Has to come before the parser, which would otherwise build the deep value first.
    if (NestsDeeperThan(text, MaxDepth))
        return Result<Value>::Failure("JSON parse: nested deeper than " + std::to_string(MaxDepth) + " levels");
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) { // a syntax error, or a number out of a double's range
        return Result<Value>::Failure(std::string("JSON parse: ") + e.what());
    }
}

// Gives no value only for null; RequireText relies on that. Booleans read "True" and "False" with
// a capital, floats never use an exponent, and arrays and objects come out as JSON text.
std::optional<std::string> TextForm(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::null: return std::nullopt;
    case Value::value_t::string: return value.get_ref<const std::string&>();
    case Value::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Value::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float: return PlainDecimal(value.get<double>());
    default: return value.dump();
    }
}

std::optional<std::int32_t> ToInt32(const Value& value)
{
    std::string text;
    // Unsigned numbers count as integers here too; null, booleans, arrays and objects end in the
    // last branch.
    if (value.is_number_integer() || value.is_string())
        text = *TextForm(value);
    else if (value.is_number_float())
        text = PlainDecimal(value.get<double>()); // 3.0 reads "3", 3.5 stays "3.5"
    else
        return std::nullopt;
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand; without this check
        // "+-5" would then read as -5.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9')
            return std::nullopt;
    }
    std::int32_t result = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The whole text must be used: "3.5" stops at the point and fails, as do an empty string, a
    // leading space, and 2147483648, which is one above the range.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return result;
}

bool Has(const Value& object, std::string_view key) { return Find(object, key) != nullptr; }

// False for a missing key, whereas Has is true for a key whose value is null.
bool IsNull(const Value& object, std::string_view key)
{
    const Value* value = Find(object, key);
    return value && value->is_null();
}

bool IsArray(const Value& object, std::string_view key)
{
    const Value* value = Find(object, key);
    return value && value->is_array();
}

bool IsObject(const Value& object, std::string_view key)
{
    const Value* value = Find(object, key);
    return value && value->is_object();
}

// The reference points into `object`, so it must not outlive it. The three failures are told apart
// so the message says what was wrong.
const Value& Require(const Value& object, std::string_view key)
{
    if (!object.is_object())
        throw JsonError("JSON: looked for key " + Quoted(key) + " in a value that is not an object");
    const Value* value = Find(object, key);
    if (!value)
        throw JsonError("JSON: missing key " + Quoted(key));
    if (value->is_null())
        throw JsonError("JSON: key " + Quoted(key) + " is null");
    return *value;
}

// The dereference cannot meet an empty optional, because Require has already thrown on null.
std::string RequireText(const Value& object, std::string_view key) { return *TextForm(Require(object, key)); }

std::int32_t RequireInt32(const Value& object, std::string_view key)
{
    const Value& value = Require(object, key);
    if (auto number = ToInt32(value))
        return *number;
    // The message includes the offending value as JSON, so a string "12a" shows with its quotes.
    throw JsonError("JSON: key " + Quoted(key) + " is not a 32-bit integer: " + value.dump());
}

} // namespace engine::Json
