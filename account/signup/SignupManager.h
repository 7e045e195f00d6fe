#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class DeviceKeyboard;
class Dropdown;
class InputField;
class SceneObject;
class Text;
} // namespace engine

// The sign-up screen's form: the date-of-birth picker (three drop-downs), the
// checks run one at a time before the sign-up request, and the way back to
// the login screen.
class SignupManager : public engine::Component {
public:
    engine::Handle<engine::Dropdown> monthDropdown;
    engine::Handle<engine::Dropdown> dayDropdown;
    engine::Handle<engine::Dropdown> yearDropdown;
    // The chosen date as the form shows it (set when the picker is confirmed).
    engine::Handle<engine::Text> monthText;
    engine::Handle<engine::Text> dayText;
    engine::Handle<engine::Text> yearText;
    engine::Handle<engine::SceneObject> agePickerPanel;
    // Filled when the screen starts: "Jan" to "Dec" with "01" to "12" beside
    // them, "01" to "31", and this year down to 99 years before it.
    std::vector<std::string> monthList;
    std::vector<std::string> monthNumberList;
    std::vector<std::string> dayList;
    std::vector<std::string> yearList;
    engine::Handle<engine::InputField> nameIF;
    // The date of birth last built ("YYYY-MM-DD").
    std::string dob;
    engine::Handle<engine::InputField> emailIF;
    engine::Handle<engine::InputField> passwordIF;
    engine::Handle<engine::InputField> confirmIF;
    // The device keyboard the form last opened.
    std::shared_ptr<engine::DeviceKeyboard> mobileKeys;

    void AgePickerBtnClick();
    void DatePickerDoneBtnClick();
    void DatePickerCancelBtnClick();
    // The date of birth from the drop-downs (confirmed or not), the checks in
    // order, then the sign-up request.
    void NextBtnClick();
    void CancelBtnClick();
    // A field of the form took the focus: the device's keyboard opens.
    void OnInputEvent();

protected:
    void Start() override;
    void Update() override;
};
