/*
 * Silences the log around a fuzz input, takes the results object out of an answer and turns a
 * broken property into an abort that the fuzzer can catch.
 */
#include "fuzz/support/FuzzApp.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

FuzzApp::FuzzApp()
    : m_quiet([](engine::LogLevel, std::string_view) {})
{
}

std::optional<engine::Json::Value> ResultsOf(std::string_view text)
{
    auto answer = engine::Json::Parse(text);
    if (!answer || !answer.Value().is_object())
        return std::nullopt;
    engine::Json::Value& value = answer.Value();
    auto data = value.find("data");
    if (data == value.end() || !data->is_object())
        return std::nullopt;
    auto results = data->find("results");
    if (results == data->end() || !results->is_object())
        return std::nullopt;
    return std::move(*results);
}

void Broken(std::string_view what)
{
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "fuzz: broken property: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace fuzzing
