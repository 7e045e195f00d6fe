#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A font at one pixel size and style.
struct FontKey {
    std::string family = "DejaVuSans";
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontKey&) const = default;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0; // below the baseline, positive
    int lineSkip = 0;
};

// Measures text for layout. The renderer installs one backed by the real fonts;
// until then (headless tests) an approximation with fixed advances stands in,
// which keeps layouts deterministic.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int Width(std::string_view utf8, const FontKey& font) = 0;
    virtual FontMetrics Metrics(const FontKey& font) = 0;

    static TextMeasurer& Current();
    // Installs `measurer` (null: the approximation); the caller keeps it alive.
    static void SetCurrent(TextMeasurer* measurer);
    // Changes whenever the measurer does, so cached layouts know they are stale.
    static std::uint64_t Generation();
};

// Fixed advances: 0.55 of the size per character (0.6 bold), lines of 1.2 sizes.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    int Width(std::string_view utf8, const FontKey& font) override;
    FontMetrics Metrics(const FontKey& font) override;
};

} // namespace engine
