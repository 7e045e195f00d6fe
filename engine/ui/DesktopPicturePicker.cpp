/*
 * Opens the in-app file chooser and passes the choice on through PlatformCallbacks::Post, as bytes
 * from Open and as a path from Show; the source, file name and size arguments are ignored.
 */
#include "engine/ui/DesktopPicturePicker.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/store/Files.h"
#include "engine/ui/FileChooser.h"

namespace engine {

void DesktopPicturePicker::Open(Source)
{
    FileChooser::Open("Select Image", FileChooser::PicturesFolder(), Bind(this, [](DesktopPicturePicker& picker, const std::string& path) {
        // Read before posting: a file that cannot be read ends here with a warning, and the image
        // callback hears nothing.
        auto bytes = Files::ReadBytes(path);
        if (!bytes) {
            Log::Warning("PicturePicker: the picked file could not be read: " + bytes.Error());
            return;
        }
        PlatformCallbacks::Post(picker, "PicturePicker", [&picker, data = std::move(bytes).Value()] {
            // Tested at delivery, so the callback set by then is the one that gets the bytes.
            if (picker.m_imageCallback)
                picker.m_imageCallback("picked", data);
        });
    }));
}

void DesktopPicturePicker::Show(std::string title, std::string, int, Source)
{
    FileChooser::Open(std::move(title), FileChooser::PicturesFolder(), Bind(this, [](DesktopPicturePicker& picker, const std::string& path) {
        PlatformCallbacks::Post(picker, "PicturePicker", [&picker, path] { picker.PickCompleted.Raise(path); });
    }));
}

} // namespace engine
