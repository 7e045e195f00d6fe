#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"

// The app's own pictures under assets/sprites, loaded once and shared.
// The folder is $TAVUNAI_ASSETS when set, else the program's share/tavunai/assets
// (engine::Resources).
class SpriteLibrary {
public:
    static std::filesystem::path AssetsFolder();
    // "button" reads assets/sprites/button.png; `border` pixels on every side
    // make it a nine-slice sprite. Null (with one warning) when it is missing.
    static std::shared_ptr<engine::Sprite> Get(std::string_view name, float border = 0);
    static void Clear();
};
