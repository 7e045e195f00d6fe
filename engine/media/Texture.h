#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a texture is read between its pixels.
enum class FilterMode { Point, Bilinear };

// An RGBA picture in memory, 8 bits per channel, rows from the top.
//
// A picture that was decoded from a file or from downloaded bytes can say so
// (SetPixelSource); the renderer then lets its pixels go once its own copy
// holds them (ReleasePixels), so a shown picture is not held twice. Reading
// the pixels afterwards (Pixels, GetPixel, Sample: scaling, sampling, saving)
// decodes them again from the source and keeps them from then on.
class Texture {
public:
    // Where the pixels can be decoded from again: a picture file, or the encoded bytes.
    using PixelSource = std::variant<std::monostate, std::string, std::shared_ptr<const std::vector<std::uint8_t>>>;

    Texture() = default;
    Texture(int width, int height, Color fill = Color::Clear());
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<std::uint8_t>& Pixels() const;
    std::vector<std::uint8_t>& Pixels();

    // The file or bytes this picture was decoded from; set before it is shared.
    void SetPixelSource(PixelSource source) { m_source = std::move(source); }
    // Frees the pixels when they can be decoded again and nothing has read them
    // since they were decoded; the renderer calls it once it holds a copy.
    void ReleasePixels();
    bool HoldsPixels() const { return !m_released; }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter) { m_filter = filter; }
    std::string name;

    // The pixel at (x, y), x and y clamped into the picture; (0, 0) is the top-left pixel.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // The colour at normalised coordinates (0..1, v = 0 at the top) with this
    // texture's filter; coordinates outside are clamped to the edge.
    Color Sample(float u, float v) const;
    Color SampleBilinear(float u, float v) const;
    Color SamplePoint(float u, float v) const;

    // Changes the content version; renderers re-upload a texture whose version changed.
    void MarkChanged() { ++m_version; }
    std::uint64_t Version() const { return m_version; }

private:
    // Decodes released pixels again and keeps them: something reads them.
    void Restore() const;

    int m_width = 0;
    int m_height = 0;
    mutable std::vector<std::uint8_t> m_rgba;
    PixelSource m_source;
    mutable bool m_released = false;
    mutable bool m_read = false;
    FilterMode m_filter = FilterMode::Bilinear;
    std::uint64_t m_version = 0;
};

// A part of a texture drawn as a picture: the rectangle in pixels (from the
// texture's top-left) and the pivot as a fraction of that rectangle.
struct Sprite {
    std::shared_ptr<Texture> texture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vec2 pivot {0.5f, 0.5f};
    // Nine-slice borders in pixels (left, bottom, right, top); all zero for a plain sprite.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f});
};

} // namespace engine
