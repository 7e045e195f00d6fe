#pragma once

#include <string_view>

#include "engine/media/Texture.h"
#include "foundation/WendroWebService.h"
#include "players/MediaDownloads.h"

namespace engine {
class Image;
}

// The progress screen's transport: the common request tasks (their answers go
// to the ProgressController on the same object) and the pictures' downloads.
class ProgressModel : public WendroWebService {
public:
    // Path, badge and learners' pictures are drawn smaller than they come: smooth, not in blocks.
    static constexpr engine::FilterMode PictureFilter = engine::FilterMode::Bilinear;

    // Shows the picture of `address` on `image`: from the UserMediaCache at
    // once, else once downloaded (the loading panel shown meanwhile; one
    // download per address) and kept there as PNG. A failed download leaves
    // the image as it was, silently; an empty address does nothing.
    void WebServiceCallGETForTexture(engine::Image* image, std::string_view address);

private:
    MediaDownloads m_media {*this, loadingPanel, PictureFilter};
};
