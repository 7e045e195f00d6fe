#include "engine/ui/TextMeasurer.h"

#include <cmath>

#include "engine/core/Redraw.h"
#include <cstdint>

#include "engine/core/ProcessWide.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {
ApproximateTextMeasurer g_approximate;
TextMeasurer* g_current = &g_approximate;
std::uint64_t g_generation = 1;
// Back to the stand-in advances (through SetCurrent, so that layouts made with
// the other measurer are made again).
const ProcessReset g_reset {[] { TextMeasurer::SetCurrent(nullptr); }};
} // namespace

TextMeasurer& TextMeasurer::Current() { return *g_current; }

void TextMeasurer::SetCurrent(TextMeasurer* measurer)
{
    g_current = measurer ? measurer : &g_approximate;
    ++g_generation;
    Redraw::Mark(); // every text is laid out again
}

std::uint64_t TextMeasurer::Generation() { return g_generation; }

int ApproximateTextMeasurer::Width(std::string_view utf8, const FontKey& font)
{
    double advance = font.pixelSize * (font.bold ? 0.6 : 0.55);
    return static_cast<int>(std::lround(advance * static_cast<double>(Utf8Length(utf8))));
}

FontMetrics ApproximateTextMeasurer::Metrics(const FontKey& font)
{
    int size = font.pixelSize;
    int ascent = static_cast<int>(std::lround(size * 0.93));
    int descent = static_cast<int>(std::lround(size * 0.24));
    return {ascent, descent, static_cast<int>(std::lround(size * 1.2))};
}

} // namespace engine
