#include "account/settings/TimePicker.h"

#include <algorithm>

#include "account/settings/ReminderTime.h"
#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The entries given whole, the selected index kept (clamped into them): the
// first filling, when the panel starts, comes a frame after the picker was set.
void Fill(const engine::Handle<engine::Dropdown>& dropdown, const std::vector<std::string>& entries)
{
    if (engine::Dropdown* shown = dropdown.Get()) {
        const int selected = shown->Value();
        shown->ClearOptions();
        shown->AddOptions(entries);
        shown->SetValueWithoutNotify(std::clamp(selected, 0, static_cast<int>(entries.size()) - 1));
    }
}

void Select(const engine::Handle<engine::Dropdown>& dropdown, int index, int count)
{
    if (engine::Dropdown* shown = dropdown.Get())
        shown->SetValue(std::clamp(index, 0, count - 1));
}

int Selected(const engine::Handle<engine::Dropdown>& dropdown) { return dropdown ? dropdown->Value() : 0; }

} // namespace

void TimePicker::Start() { TimePickerDataConfiguration(); }

void TimePicker::TimePickerDataConfiguration()
{
    hourList.clear();
    minuteList.clear();
    meridiemList.clear();
    for (int hour = 1; hour <= 12; ++hour)
        hourList.push_back(TwoDigits(hour));
    for (int minute = 0; minute < 60; ++minute)
        minuteList.push_back(TwoDigits(minute));
    meridiemList = {"AM", "PM"};
    Fill(hourDropdown, hourList);
    Fill(minuteDropdown, minuteList);
    Fill(meridiemDropdown, meridiemList);
}

void TimePicker::SetTimePicker(int _hour, int _minutes, const std::string& _meridiem)
{
    TimePickerDataConfiguration();
    // Clamped: a stored hour or minute outside the lists picks the nearest end
    // (the hour raised to 1 first, so that the lowest int has an index too).
    Select(hourDropdown, std::max(_hour, 1) - 1, static_cast<int>(hourList.size()));
    Select(minuteDropdown, _minutes, static_cast<int>(minuteList.size()));
    Select(meridiemDropdown, _meridiem == "AM" ? 0 : 1, static_cast<int>(meridiemList.size()));
}

void TimePicker::TimePickerDoneBtnClick()
{
    const int hour = Selected(hourDropdown), minute = Selected(minuteDropdown);
    const bool pm = Selected(meridiemDropdown) == 1;
    if (engine::SceneObject* screen = settingUIObj.Get())
        if (auto* ui = screen->GetComponent<SettingUI>())
            ui->UpdateMotivationTimeByAPI(ReminderTime::RequestText(hour, minute, pm), ReminderTime::DisplayText(hour, minute, pm));
    Owner().SetActive(false);
}

void TimePicker::TimePickerCancelBtnClick() { Owner().SetActive(false); }
