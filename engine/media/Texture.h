#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a texture is read between its pixels.
enum class FilterMode { Point, Bilinear };

// An RGBA picture in memory, 8 bits per channel, rows from the top.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::Clear());
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<std::uint8_t>& Pixels() const { return m_rgba; }
    std::vector<std::uint8_t>& Pixels() { return m_rgba; }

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
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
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
