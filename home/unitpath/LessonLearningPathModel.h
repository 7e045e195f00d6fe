#pragma once

#include <map>
#include <string>
#include <vector>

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
    static constexpr engine::FilterMode IconFilter = engine::FilterMode::Bilinear;

    // Starts ImageDownload for a non-empty address; an empty one does nothing.
    // An address already being downloaded is not asked for again: the image
    // waits for that download and gets the same picture.
    void ImageDownloadAndSave(engine::Image& image, std::string address);

protected:
    // Downloads the picture (the loading panel shown meanwhile) into the
    // per-user media cache as PNG, under the file of its address, and puts it
    // on every image that waits for the address and is still there, drawn
    // smoothly (IconFilter) as LessonLearningPathController::LevelImageSet
    // shows the cache file. A failed download changes nothing and alerts nothing.
    engine::Task ImageDownload(std::string address);

private:
    // The images waiting for each address under way.
    std::map<std::string, std::vector<engine::Handle<engine::Image>>, std::less<>> m_waiting;
};
