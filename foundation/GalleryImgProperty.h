#pragma once

#include <string>

#include "engine/core/Component.h"

// On one thumbnail of a gallery strip: which picture it shows.
class GalleryImgProperty : public engine::Cloneable<GalleryImgProperty> {
public:
    std::string id;
    std::string imageName;
    std::string imageUrl;
};
