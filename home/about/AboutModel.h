#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "foundation/WendroWebService.h"

namespace engine {
class Image;
}

// The content pages' model: the common request tasks (their answers go to
// the AboutController) and the download of a page's picture, which is not
// cached: it is downloaded each time its page is shown.
class AboutModel : public WendroWebService {
public:
    // Asked when a picture arrives: whether it still belongs on the screen
    // (the page it was asked for is still the one shown).
    using StillWanted = std::function<bool()>;

    // Told when a download ends: whether its picture is now shown.
    using Ended = std::function<void(bool pictureShown)>;

    // Starts ImageDownload for `image` when `address` is not empty.
    void ImageDownloadAndSave(engine::Handle<engine::Image> image, std::string address, StillWanted stillWanted, Ended then);

    // How a page's picture is sampled when drawn larger or smaller.
    static constexpr engine::FilterMode PictureFilter = engine::FilterMode::Point;

protected:
    // The busy overlay shows while the picture downloads; on success the
    // picture (sampled by PictureFilter) is shown whole on `image`, pivot in
    // the middle, unless it is no longer wanted; a failure shows nothing and
    // no alert. `then` follows in every case.
    virtual engine::Task ImageDownload(engine::Handle<engine::Image> image, std::string address, StillWanted stillWanted, Ended then);
};
