#include "foundation/DebugLog.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/Json.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end) { return text.size() >= end.size() && text.substr(text.size() - end.size()) == end; }

// Passwords, tokens and the parental-lock code, under whatever key the back end uses.
bool IsSecretKey(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return EndsWith(key, "password") || EndsWith(key, "token") || key == "parental_lock" || key == "userparentallock" || key == "secret";
}

void Mask(engine::Json::Value& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretKey(it.key()) && !it.value().is_structured())
                it.value() = "***";
            else
                Mask(it.value());
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            Mask(element);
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
