/*
 * Fetches the app's shared sprites from SpriteLibrary by name on each call and keeps none itself;
 * Icon("check") asks for "icon_check".
 */
#include "engine/ui/Theme.h"

#include <string>

#include "engine/ui/SpriteLibrary.h"

namespace engine::Theme {

std::shared_ptr<Sprite> Rounded() { return SpriteLibrary::Get("rounded", 20); }
std::shared_ptr<Sprite> Pill() { return SpriteLibrary::Get("pill", 15); }
std::shared_ptr<Sprite> Circle() { return SpriteLibrary::Get("circle"); }
std::shared_ptr<Sprite> Icon(const char* name) { return SpriteLibrary::Get(std::string("icon_") + name); }

} // namespace engine::Theme
