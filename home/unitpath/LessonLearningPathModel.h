#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "foundation/WendroWebService.h"

namespace engine {
class Image;
}

// The unit path's model: the common request tasks (their answers go to the
// LessonLearningPathController on the same object) and the level icons' downloads.
class LessonLearningPathModel : public WendroWebService {
public:
    // Level icons are drawn smaller than they come: smooth, not in blocks.
    static constexpr engine::FilterMode ICON_FILTER = engine::FilterMode::Bilinear;

    // Starts ImageDownload for a non-empty address; an empty one does nothing.
    void ImageDownloadAndSave(engine::Image& image, std::string address);

protected:
    // Downloads the picture (the loading panel shown meanwhile) into the
    // per-user media cache as PNG, under the file of its address, and puts it
    // on the image if the image is still there (from the cache file, as
    // LessonLearningPathController::LevelImageSet shows it). A failed download changes
    // nothing and alerts nothing. Nothing merges two downloads of one address.
    virtual engine::Task ImageDownload(engine::Handle<engine::Image> image, std::string address);
};
