// The settings screen's new pictures: the choice of the photo gallery or the
// camera, the two deliveries of a picked picture (its bytes from the Android
// plug-in, a file path from the iOS picker or the desktop's file chooser),
// then its scaling, PNG and Base64 text for the upload.
#include <algorithm>
#include <string>

#include "account/settings/PickerController.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/platform/Device.h"
#include "engine/platform/PicturePicker.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

void SettingUI::ProfileImgBtnClick() { OpenOptionForUploadImage(ProfileImg); }

void SettingUI::GalleryImageBtnClick() { OpenOptionForUploadImage(GalleryImg); }

void SettingUI::OpenOptionForUploadImage(const std::string& serviceName)
{
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_CHOOSE_OPTIONS),
        {{std::string(WendroMessage::OPTIONS_PHOTO_GALLERY), engine::Bind(this, [serviceName](SettingUI& ui) { ui.OpenPhotoGallery(serviceName); })},
            {std::string(WendroMessage::OPTIONS_CAMERA), engine::Bind(this, [serviceName](SettingUI& ui) { ui.OpenCamera(serviceName); })},
            {std::string(WendroMessage::OPTIONS_CANCEL), {}}});
}

void SettingUI::OpenPhotoGallery(const std::string& serviceName) { OpenPicker(serviceName, engine::PicturePicker::Source::Gallery); }

void SettingUI::OpenCamera(const std::string& serviceName) { OpenPicker(serviceName, engine::PicturePicker::Source::Camera); }

void SettingUI::OpenPicker(const std::string& serviceName, engine::PicturePicker::Source source)
{
    if (engine::Device::Platform() == engine::PlatformId::Android) {
        // The kind of the last started pick goes with whatever picture arrives next.
        serviceName_for_android_camera = serviceName;
        engine::PicturePicker::Current().Open(source);
        return;
    }
    // The iOS picker; on the desktop its stand-in, the file chooser, for the
    // gallery and the camera alike (a desktop has no camera).
    engine::SceneObject* picker = pickerObj.Get();
    if (auto* controller = picker ? picker->GetComponent<PickerController>() : nullptr)
        controller->OnPressShowPicker(source == engine::PicturePicker::Source::Gallery ? 0 : 1, serviceName);
}

void SettingUI::imageHandle(const std::string& message, const std::vector<std::uint8_t>& data)
{
    (void)message;
    auto picture = engine::DecodeImage(data);
    if (!picture) {
        // Nothing to show or send: the handling ends here.
        engine::Log::Warning("SettingUI: the picked picture does not decode: " + picture.Error());
        return;
    }
    UploadPicture(picture.Value(), serviceName_for_android_camera);
}

void SettingUI::LoadImageWithPath(const std::string& path, const std::string& serviceName) { StartTask(GetLoadImage(path, serviceName)); }

engine::Task SettingUI::GetLoadImage(std::string path, std::string serviceName)
{
    // The picked file itself: requests speak only http and https.
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes) {
        engine::Log::Warning("SettingUI: the picked file could not be read: " + bytes.Error());
        co_return;
    }
    auto picture = engine::DecodeImage(bytes.Value());
    if (!picture) {
        engine::Log::Warning("SettingUI: the picked file is no picture: " + picture.Error());
        co_return;
    }
    UploadPicture(picture.Value(), serviceName);
}

void SettingUI::UploadPicture(const engine::Texture& picture, const std::string& kind)
{
    auto* controller = GetComponent<SettingController>();
    if (kind == ProfileImg) {
        // Stretched to the square, shown at once, then sent.
        auto scaled = std::make_shared<engine::Texture>(WendroCommon::ScaleTexture(picture, ProfileSize, ProfileSize));
        const std::string text = UploadText(*scaled);
        scaled->SetFilter(PictureFilter);
        UserProfileImgUpdate(engine::Sprite::FromTexture(scaled));
        if (controller && !text.empty())
            controller->ImageUploadAPICall("profile_picture", text, SettingController::ProfileImgUpdateTag);
    } else if (kind == GalleryImg) {
        // Nothing shows until the answer rebuilds the strip.
        const auto [width, height] = GalleryImageSize(picture.Width(), picture.Height());
        const std::string text = UploadText(WendroCommon::ScaleTexture(picture, width, height));
        if (controller && !text.empty())
            controller->GalleryImageUploadAPICall("image", text, SettingController::GalleryImgUpdateTag);
    }
}

std::pair<int, int> SettingUI::GalleryImageSize(int width, int height)
{
    // The ratio in single precision, truncated; never under a pixel a side (an empty texture).
    const float side = static_cast<float>(GallerySide);
    if (width > height)
        return {GallerySide, std::max(1, static_cast<int>(static_cast<float>(height) / static_cast<float>(width) * side))};
    return {std::max(1, static_cast<int>(static_cast<float>(width) / static_cast<float>(height) * side)), GallerySide};
}

std::string SettingUI::UploadText(const engine::Texture& picture)
{
    auto png = engine::EncodePng(picture);
    if (!png) {
        engine::Log::Warning("SettingUI: the picture could not be encoded: " + png.Error());
        return {};
    }
    return engine::Base64::Encode(png.Value());
}
