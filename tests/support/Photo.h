#pragma once

#include <stb_image_write.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/media/Texture.h"

namespace testing_support {

// A 1024x768 photo-like picture: smooth colour, texture and sensor noise, so a
// JPEG of it is about the size of a camera's (some 140 KB at quality 85).
inline engine::Texture Photo()
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0, 0.03f);
    engine::Texture photo(1024, 768);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            float fx = static_cast<float>(x) / 1024, fy = static_cast<float>(y) / 768;
            float wave = 0.1f * std::sin(fx * 40) * std::cos(fy * 30);
            photo.SetPixel(x, y, {0.25f + 0.5f * fx + wave + noise(random), 0.35f + 0.4f * fy + noise(random), 0.6f - 0.3f * fx * fy - wave + noise(random), 1});
        }
    return photo;
}

inline std::string Jpeg(const engine::Texture& picture, int quality = 85)
{
    std::string out;
    auto write = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    stbi_write_jpg_to_func(write, &out, picture.Width(), picture.Height(), 4, picture.Pixels().data(), quality);
    return out;
}

} // namespace testing_support
