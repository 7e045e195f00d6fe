// The stored reminder time ("userMotivationTime", any text) through the
// settings screen's reader: the labels (MotivationTimeSetup) and the
// picker's opening (MotivationTimeBtnClick), on the built "SettingScene".
// The labels must show ReminderTime::Label of the text, the picker must hold
// 12, 60 and 2 entries with each selection inside them, and a text the
// picker cannot read must leave its selection as it was.
#include <string>
#include <vector>

#include "account/settings/ReminderTime.h"
#include "account/settings/SettingScene.h"
#include "account/settings/SettingUI.h"
#include "account/settings/TimePicker.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

namespace {

// One screen for every input: the stored text is the only state the reader has.
struct Screen {
    fuzzing::FuzzApp app;
    SettingUI* ui = nullptr;
    TimePicker* picker = nullptr;

    Screen()
    {
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
        app.Engine().Scenes().AddScene(std::string(WendroConstants::SETTING_SCENE), BuildSettingScene);
        app.Engine().Scenes().LoadSceneNow(WendroConstants::SETTING_SCENE);
        app.RunFrames(1);
        ui = app.Find("Canvas")->GetComponent<SettingUI>();
        picker = ui->timePickerPanel->GetComponent<TimePicker>();
    }
};

std::vector<int> Selection(const TimePicker& picker)
{
    return {picker.hourDropdown->Value(), picker.minuteDropdown->Value(), picker.meridiemDropdown->Value()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Screen screen;
    const std::string stored(fuzzing::TextOf(data, size));
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USER_MOTIVATION_TIME, stored);

    fuzzing::AsAppCallback([&] { screen.ui->MotivationTimeSetup(); });
    if (screen.ui->motivationTimeTextL->text.Get() != ReminderTime::Label(stored) || screen.ui->motivationTimeTextP->text.Get() != ReminderTime::Label(stored))
        fuzzing::Broken("the labels do not show the stored time as read");

    const std::vector<int> before = Selection(*screen.picker);
    fuzzing::AsAppCallback([&] { screen.ui->MotivationTimeBtnClick(); });
    screen.app.RunFrames(1);
    const TimePicker& picker = *screen.picker;
    if (picker.hourDropdown->options.size() != 12 || picker.minuteDropdown->options.size() != 60 || picker.meridiemDropdown->options.size() != 2)
        fuzzing::Broken("the picker does not hold 12, 60 and 2 entries");
    const std::vector<int> after = Selection(picker);
    if (after[0] < 0 || after[0] > 11 || after[1] < 0 || after[1] > 59 || after[2] < 0 || after[2] > 1)
        fuzzing::Broken("a selection outside the picker's entries");
    if (!ReminderTime::Opening(stored) && after != before)
        fuzzing::Broken("a time the picker cannot read changed its selection");
    screen.picker->Owner().SetActive(false);
    return 0;
}
