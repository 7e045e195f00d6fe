#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/store/Files.h"

// The libFuzzer target of the lesson answer parser (fuzz/lesson_answer).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int Feed(const std::string& text) { return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }

// Every value of the answer in turn replaced by null, an empty object, a text and a number.
void EachReplacement(nlohmann::json& value, const std::function<void()>& feed)
{
    if (!value.is_structured())
        return;
    for (auto& item : value) {
        const nlohmann::json original = item;
        for (const nlohmann::json& other : {nlohmann::json(nullptr), nlohmann::json::object(), nlohmann::json("x"), nlohmann::json(2.5)}) {
            item = other;
            feed();
        }
        item = original;
        EachReplacement(item, feed);
    }
}

// The fuzz target's corpus, replayed whole, cut short, and with each value replaced:
// no crash, and nothing thrown but the parser's own way of ending a bad answer.
TEST(LessonAnswerFuzzReplayTest, TheCorpusAndItsVariantsParseWithoutAFault)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAVUNAI_LESSON_ANSWER_CORPUS)) {
        auto bytes = engine::Files::ReadText(entry.path().string());
        ASSERT_TRUE(bytes) << entry.path();
        const std::string text = bytes.Value();
        ++files;
        EXPECT_EQ(Feed(text), 0);
        for (std::size_t cut = 0; cut < text.size(); cut += 1 + text.size() / 40)
            Feed(text.substr(0, cut));
        nlohmann::json answer = nlohmann::json::parse(text);
        EachReplacement(answer, [&] { Feed(answer.dump()); });
    }
    EXPECT_GE(files, 20);
}

} // namespace
