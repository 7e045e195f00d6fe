#pragma once

#include <string>
#include <string_view>

// Answers written to the debug log (debug builds only), with every secret the
// back end may send ("password", "token", "parental_lock" and the like) masked.
struct DebugLog {
    static void Answer(std::string_view serviceName, std::string_view answerText);
    // The answer text with secret values replaced by "***", wherever they sit (in
    // arrays and objects under a secret key too); an answer that is not JSON (or
    // is nested deeper than Json::MaxDepth) is described by its length only, since
    // it cannot be searched safely.
    static std::string Redacted(std::string_view answerText);
};
