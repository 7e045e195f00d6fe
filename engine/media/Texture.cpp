/*
 * Holds RGBA pixels that can be dropped and decoded again on demand, and samples them as colours.
 * ReleasePixels empties the buffer but keeps the size; Pixels, GetPixel and SetPixel call Restore
 * before they touch a released buffer. Sample goes through GetPixel, so it gets both that and the
 * clamping at the edges. Writing pixels does not change the version: the caller ends its edits
 * with MarkChanged.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Files.h"

namespace engine {

namespace {
// Clamps first, so values beyond 0..1 do not wrap: 1.2 gives 255, and 0.5 gives 128 (127.5 rounded
// up).
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color Mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

Texture::Texture(int width, int height, Color fill)
    : m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_rgba(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4)
{
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < m_rgba.size(); i += 4)
        std::copy(px, px + 4, m_rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_rgba(std::move(rgba))
{
    // Makes the buffer fit the size, which the pixel indexing relies on: missing bytes become 0,
    // surplus ones are cut.
    m_rgba.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
}

const std::vector<std::uint8_t>& Texture::Pixels() const
{
    if (m_released)
        Restore();
    return m_rgba;
}

std::vector<std::uint8_t>& Texture::Pixels()
{
    if (m_released)
        Restore();
    return m_rgba;
}

// Does nothing without a source, and nothing after a Restore, so a texture that is read again and
// again is not decoded each time. References from Pixels see an empty buffer afterwards.
void Texture::ReleasePixels()
{
    if (m_released || m_read || std::holds_alternative<std::monostate>(m_source))
        return;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_rgba);
    m_released = true;
}

// Runs inside const reads yet writes the buffer and both flags, so two threads must not read one
// released texture at once.
void Texture::Restore() const
{
    // Set before decoding, so a failed attempt is final too: it warns once and later reads get the
    // transparent pixels.
    m_released = false;
    m_read = true;
    Result<Texture> decoded = Result<Texture>::Failure("no source");
    if (const auto* file = std::get_if<std::string>(&m_source)) {
        auto bytes = Files::ReadBytes(*file);
        decoded = bytes ? DecodeImage(bytes.Value()) : Result<Texture>::Failure(bytes.Error());
    } else if (const auto* encoded = std::get_if<std::shared_ptr<const std::vector<std::uint8_t>>>(&m_source); encoded && *encoded) {
        decoded = DecodeImage(**encoded);
    }
    // The size must match, because callers index with the stored width and height.
    if (decoded && decoded->Width() == m_width && decoded->Height() == m_height) {
        m_rgba = std::move(decoded->m_rgba);
        return;
    }
    Log::Warning("Texture \"" + name + "\": its pixels could not be decoded again ("
        + (decoded ? std::string("the source changed size") : decoded.Error()) + "); reading it as transparent");
    m_rgba.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
}

Color Texture::GetPixel(int x, int y) const
{
    if (Empty())
        return Color::Clear();
    if (m_released)
        Restore();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color)
{
    // Unlike GetPixel, which clamps, a write outside is dropped, so shapes may overlap the edge.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (m_released)
        Restore();
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color Texture::Sample(float u, float v) const { return m_filter == FilterMode::Point ? SamplePoint(u, v) : SampleBilinear(u, v); }

Color Texture::SamplePoint(float u, float v) const
{
    // With width 4, u = 0.5 gives column 2; u = 1 gives 4, which GetPixel clamps to 3.
    return GetPixel(static_cast<int>(std::floor(u * static_cast<float>(m_width))), static_cast<int>(std::floor(v * static_cast<float>(m_height))));
}

Color Texture::SampleBilinear(float u, float v) const
{
    // Pixel centres sit at half-integer coordinates.
    float x = u * static_cast<float>(m_width) - 0.5f;
    float y = v * static_cast<float>(m_height) - 0.5f;
    // floor, not a cast, keeps the fractions in 0..1 below zero: u = 0 gives x = -0.5, x0 = -1 and
    // fx = 0.5, and both columns clamp to 0. With width 4, u = 0.5 gives x = 1.5, an even mix of
    // columns 1 and 2.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    Color top = Mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    Color bottom = Mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Mix(top, bottom, fy);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->width = texture ? texture->Width() : 0;
    sprite->height = texture ? texture->Height() : 0;
    sprite->name = texture ? texture->name : std::string();
    // Moved last, since the lines above still read the texture. A null texture gives a sprite of
    // size 0.
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    return sprite;
}

} // namespace engine
