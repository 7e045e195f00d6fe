#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The phone's picture picker, in the two ways phones deliver a picked picture:
// the Android camera/gallery plug-in hands its one image callback the
// picture's encoded bytes; the iOS picker raises PickCompleted with the path
// of the picture's file. A picker closed without a picture delivers nothing.
// There is none on the desktop: DesktopPicturePicker (engine/ui) stands in
// with a file chooser, FakePicturePicker scripts it in tests. Every result
// arrives on the main thread, in a later frame than the call.
class PicturePicker {
public:
    enum class Source { Gallery, Camera };
    // The Android plug-in's image callback: a text (not used) and the bytes.
    using ImageCallback = std::function<void(const std::string& message, const std::vector<std::uint8_t>& data)>;

    virtual ~PicturePicker() = default;

    // The plug-in's one image callback slot: the last one set gets the pictures.
    virtual void SetImageCallback(ImageCallback callback) = 0;
    // Opens the plug-in's photo gallery or camera; a picked picture goes to the image callback.
    virtual void Open(Source source) = 0;
    // Shows the iOS picker with a title, the file name it writes the picture
    // to, the largest side in pixels and the source; a picked picture's path
    // goes to PickCompleted.
    virtual void Show(std::string title, std::string outputFileName, int maxSize, Source source) = 0;

    // The iOS picker's completion event: the path of the picked picture's file.
    Event<const std::string&> PickCompleted;

    // The app's picker; SetCurrent replaces it (the app sets the desktop
    // stand-in, tests a fake). Without one set, nothing is ever picked.
    static PicturePicker& Current();
    static void SetCurrent(std::unique_ptr<PicturePicker> picker);
};

} // namespace engine
