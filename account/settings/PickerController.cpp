/*
 * Opens the app's picture picker and passes the chosen path, with the upload kind remembered from
 * the opening, to the settings screen.
 */
#include "account/settings/PickerController.h"

#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PicturePicker.h"

engine::PicturePicker& PickerController::imagePicker() { return engine::PicturePicker::Current(); }

void PickerController::Awake() { imagePicker().PickCompleted.Subscribe(*this, &PickerController::LoadImage); }

void PickerController::OnPressShowPicker(int type, const std::string& _serviceName)
{
    // Kept before the picker opens: LoadImage receives only a path and reads the kind from here,
    // so a later press replaces it.
    serviceName = _serviceName;
    imagePicker().Show("Select Image", OutputFileName, MaxSize, type == 0 ? engine::PicturePicker::Source::Gallery : engine::PicturePicker::Source::Camera);
}

void PickerController::LoadImage(const std::string& path)
{
    engine::SceneObject* screen = settingObj.Get();
    if (auto* ui = screen ? screen->GetComponent<SettingUI>() : nullptr)
        ui->LoadImageWithPath(path, serviceName);
}
