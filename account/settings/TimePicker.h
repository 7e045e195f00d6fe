#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Dropdown;
class SceneObject;
} // namespace engine

// The reminder-time picker, on its panel of the settings screen: an hour
// ("01" to "12"), a minute ("00" to "59") and "AM"/"PM" drop-down. Done sends
// the picked time through the settings screen and hides the panel; Cancel
// only hides it.
class TimePicker : public engine::Component {
public:
    engine::Handle<engine::SceneObject> settingUIObj;
    engine::Handle<engine::Dropdown> hourDropdown;
    engine::Handle<engine::Dropdown> minuteDropdown;
    engine::Handle<engine::Dropdown> meridiemDropdown;
    std::vector<std::string> hourList;
    std::vector<std::string> minuteList;
    std::vector<std::string> meridiemList;

    // Refills the entries, then selects hour `_hour` - 1, minute `_minutes`
    // (each clamped into its list) and "AM" for "AM", else "PM".
    void SetTimePicker(int _hour, int _minutes, const std::string& _meridiem);
    // The three lists from empty, each given whole to its drop-down.
    void TimePickerDataConfiguration();
    void TimePickerDoneBtnClick();
    void TimePickerCancelBtnClick();

protected:
    // The entries, when the panel shows for the first time.
    void Start() override;
};
