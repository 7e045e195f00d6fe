#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class PicturePicker;
class SceneObject;
} // namespace engine

// Drives the image picker that hands a picked picture over as a file path
// (the iOS picker; on the desktop the file chooser stands in): it shows the
// picker for an upload kind and hands the picked path with that kind to the
// settings screen.
class PickerController : public engine::Component {
public:
    // The object of the settings screen (SettingUI).
    engine::Handle<engine::SceneObject> settingObj;
    // The upload kind of the pending pick ("profileImg", "GalleryImg").
    std::string serviceName;

    static constexpr const char* OutputFileName = "PickedImage.png";
    static constexpr int MaxSize = 512;

    // The picker it drives: the app's (engine::PicturePicker::Current()).
    static engine::PicturePicker& imagePicker();

    // Keeps the kind, then shows the picker: type 0 the photo gallery, 1 the camera.
    void OnPressShowPicker(int type, const std::string& _serviceName);
    // The picker's completion: the path goes to SettingUI::LoadImageWithPath with the kind.
    void LoadImage(const std::string& path);

protected:
    // Subscribes LoadImage to the picker's completion.
    void Awake() override;
};
