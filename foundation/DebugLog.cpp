#include "foundation/DebugLog.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Json.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end) { return text.size() >= end.size() && text.substr(text.size() - end.size()) == end; }

// Passwords, tokens and the parental-lock code, under whatever key the back end uses.
bool IsSecretKey(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (EndsWith(key, "s"))
        key.pop_back(); // "tokens", "passwords"
    return EndsWith(key, "password") || EndsWith(key, "token") || key == "parental_lock" || key == "userparentallock" || key == "secret";
}

// Replaces every value under a secret key by "***": a text or number itself, or
// each one inside an array or object held there. A walk with its own stack, so
// no nesting of an answer can overflow the thread's.
void Mask(engine::Json::Value& root)
{
    struct Item {
        engine::Json::Value* value;
        bool secret;
    };
    std::vector<Item> pending {{&root, false}};
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        engine::Json::Value& value = *item.value;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it)
                pending.push_back({&it.value(), item.secret || IsSecretKey(it.key())});
        } else if (value.is_array()) {
            for (auto& element : value)
                pending.push_back({&element, item.secret});
        } else if (item.secret && !value.is_null()) {
            value = "***";
        }
    }
}

} // namespace

std::string DebugLog::Redacted(std::string_view answerText)
{
    auto parsed = engine::Json::Parse(answerText);
    if (!parsed)
        return "(" + std::to_string(answerText.size()) + " bytes, not JSON)";
    Mask(parsed.Value());
    return parsed->dump();
}

void DebugLog::Answer(std::string_view serviceName, std::string_view answerText)
{
    if (!engine::Log::DebugEnabled())
        return;
    engine::Log::Debug(std::string(serviceName) + ": " + Redacted(answerText));
}
