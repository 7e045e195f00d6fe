#pragma once

#include <string>
#include <string_view>

// Answers written to the debug log (debug builds only), with every secret the
// back end may send ("password", "token", "parental_lock" and the like) masked.
struct DebugLog {
    static void Answer(std::string_view serviceName, std::string_view answerText);
    // The answer text with secret values replaced by "***"; an answer that is not
    // JSON is described by its length only, since it cannot be searched safely.
    static std::string Redacted(std::string_view answerText);
};
