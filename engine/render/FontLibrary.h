#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/TextMeasurer.h"

struct _TTF_Font;

namespace engine {

// The fonts the UI is drawn with (DejaVu Sans from fonts-dejavu-core, in four
// styles), opened per pixel size on first use. While it lives it is the UI's
// text measurer, so layouts match what the renderer draws.
class FontLibrary final : public TextMeasurer {
public:
    // share/tavunai/fonts beside the program (engine::Resources), else the
    // system's DejaVu folder.
    static std::filesystem::path FontFolder();

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font for a key; null when its file cannot be opened (logged once).
    _TTF_Font* Get(const FontKey& key);

    int Width(std::string_view utf8, const FontKey& font) override;
    FontMetrics Metrics(const FontKey& font) override;

private:
    std::map<std::tuple<bool, bool, int>, _TTF_Font*> m_fonts;
    ApproximateTextMeasurer m_fallback;
    bool m_ready = false;
    bool m_warned = false;
};

} // namespace engine
