// The lesson screen's rich-text sizes (a lesson's html block, as the back end
// sends it): the size tags taken off, and the sizes scaled by the factors a
// fitted text gives. Properties: taking the tags off never adds text,
// scaling keeps every character that is not part of a size, and a factor of 1
// changes a size's writing at most once (leading zeros go).
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzApp.h"
#include "players/lesson/RichTextSizes.h"

namespace {

// The text with every run of digits taken out: scaling only ever changes those.
std::string WithoutDigits(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c < '0' || c > '9')
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html = fuzzing::TextOf(data, size);
    if (RichTextSizes::WithoutSizeTags(html).size() > html.size())
        fuzzing::Broken("taking the size tags off made the text longer");
    const std::string once = RichTextSizes::Scaled(html, 1);
    if (RichTextSizes::Scaled(once, 1) != once)
        fuzzing::Broken("a factor of 1 changed the text twice");
    for (const int factor : {1, 2, 3, 1000})
        if (WithoutDigits(RichTextSizes::Scaled(html, factor)) != WithoutDigits(html))
            fuzzing::Broken("scaling changed more than the sizes");
    if (RichTextSizes::HasSizeTags(html) != (html.find("<size=") != std::string_view::npos))
        fuzzing::Broken("HasSizeTags disagrees with the text");
    return 0;
}
