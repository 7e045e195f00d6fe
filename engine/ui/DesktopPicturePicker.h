#pragma once

#include "engine/core/Handle.h"
#include "engine/platform/PicturePicker.h"

namespace engine {

// The desktop's stand-in for the phone's picture picker: both ways open the
// in-app file chooser (FileChooser) on the desktop user's pictures folder, the
// gallery and the camera alike (a desktop has no camera to pick from). A
// picked file goes to PickCompleted as its path (Show), or is read and its
// bytes go to the image callback (Open), a frame after the choice.
class DesktopPicturePicker final : public PicturePicker, public Object {
public:
    void SetImageCallback(ImageCallback callback) override { m_imageCallback = std::move(callback); }
    void Open(Source source) override;
    void Show(std::string title, std::string outputFileName, int maxSize, Source source) override;

private:
    ImageCallback m_imageCallback;
};

} // namespace engine
