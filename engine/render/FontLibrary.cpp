/*
 * Turns a font key into an opened SDL_ttf font and answers the UI's questions about text size from
 * it. Get looks in the cache and opens a file on a miss; Width and Metrics go through it and turn
 * to the approximate measurer when it yields null, which is also how a failed TTF_Init is
 * survived.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

FontLibrary::FontLibrary()
{
    m_ready = TTF_Init() == 0; // counted: each library quits its own
    if (!m_ready)
        Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
    TextMeasurer::SetCurrent(this);
}

FontLibrary::~FontLibrary()
{
    // Another measurer may have been set since; that one stays in place.
    if (&TextMeasurer::Current() == this)
        TextMeasurer::SetCurrent(nullptr);
    // Fonts have to close before TTF_Quit; files that failed to open are null here.
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    if (m_ready)
        TTF_Quit();
}

std::filesystem::path FontLibrary::FontFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path own = Resources::Folder("fonts");
        return own.empty() ? std::filesystem::path("/usr/share/fonts/truetype/dejavu") : own;
    }();
    return folder;
}

TTF_Font* FontLibrary::Get(const FontKey& key)
{
    if (!m_ready)
        return nullptr;
    // Sizes out of range share the font of the nearest bound: 0 gives 1, 900 gives 512.
    int size = std::clamp(key.pixelSize, 1, 512);
    auto id = std::make_tuple(key.bold, key.italic, size);
    if (auto it = m_fonts.find(id); it != m_fonts.end())
        return it->second;
    // One family ships with the app; other names fall back to it.
    const char* file = key.bold ? (key.italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf") : (key.italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
    std::string path = (FontFolder() / file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !m_warned) {
        m_warned = true;
        Log::Error("FontLibrary: cannot open \"" + path + "\" (install fonts-dejavu-core): " + TTF_GetError());
    }
    // A null is kept too, so a missing file is tried once per style and size, not at each
    // measurement.
    m_fonts.emplace(id, font);
    return font;
}

int FontLibrary::Width(std::string_view utf8, const FontKey& key)
{
    TTF_Font* font = Get(key);
    if (!font)
        return m_fallback.Width(utf8, key);
    // A view need not end in a zero, which SDL_ttf relies on.
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return m_fallback.Width(utf8, key);
    return w;
}

FontMetrics FontLibrary::Metrics(const FontKey& key)
{
    TTF_Font* font = Get(key);
    if (!font)
        return m_fallback.Metrics(key);
    // SDL_ttf counts the descent below the baseline as negative: -4 becomes 4.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

} // namespace engine
