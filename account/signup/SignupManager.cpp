/*
 * Fills three drop-downs with months, days and years, and turns what they and the typed fields
 * hold into one sign-up request. Start builds the lists, so it must run before the picker or
 * NextBtnClick has entries to read. The drop-downs themselves hold the chosen date: confirming the
 * picker only copies it into the form's texts, while NextBtnClick reads the drop-downs again. The
 * request goes out through SignUpController once the local checks have passed.
 */
#include "account/signup/SignupManager.h"

#include "account/login/FormChecks.h"
#include "account/signup/SignUpController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceKeyboard.h"
#include "engine/platform/LocalDate.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

namespace {

// Counts this year too: in 2024 the list runs from 2024 down to 1925.
constexpr int YearsListed = 100;

std::string TextOf(const engine::Handle<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

// "01" to "09", then "10" and on.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The entry of `list` the drop-down has selected; empty when there is none.
const std::string& Selected(const std::vector<std::string>& list, const engine::Handle<engine::Dropdown>& dropdown)
{
    // Static, so that the reference returned for a missing entry stays valid after the call.
    static const std::string none;
    const int index = dropdown ? dropdown->Value() : 0;
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : none;
}

void Fill(const engine::Handle<engine::Dropdown>& dropdown, const std::vector<std::string>& options)
{
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->RefreshShownValue();
}

void Alert(std::string_view message) { WendroCommon::AlertShow(std::string(message)); }

} // namespace

void SignupManager::Start()
{
    // monthList and monthNumberList must keep the same order and length, as one drop-down index
    // picks from both: index 2 is "Mar" and "03".
    monthList = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    monthNumberList.clear();
    for (int month = 1; month <= 12; ++month)
        monthNumberList.push_back(TwoDigits(month));
    dayList.clear();
    for (int day = 1; day <= 31; ++day)
        dayList.push_back(TwoDigits(day));
    yearList.clear();
    const int thisYear = engine::LocalDate::Today().year;
    for (int year = thisYear; year > thisYear - YearsListed; --year)
        yearList.push_back(std::to_string(year));
    Fill(monthDropdown, monthList);
    Fill(dayDropdown, dayList);
    Fill(yearDropdown, yearList);
}

void SignupManager::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

void SignupManager::AgePickerBtnClick()
{
    if (agePickerPanel)
        agePickerPanel->SetActive(true);
}

void SignupManager::DatePickerDoneBtnClick()
{
    if (monthText)
        monthText->text = Selected(monthList, monthDropdown);
    if (dayText)
        dayText->text = Selected(dayList, dayDropdown);
    if (yearText)
        yearText->text = Selected(yearList, yearDropdown);
    DatePickerCancelBtnClick();
}

void SignupManager::DatePickerCancelBtnClick()
{
    if (agePickerPanel)
        agePickerPanel->SetActive(false);
}

void SignupManager::NextBtnClick()
{
    // Built before the checks, so dob changes even on an attempt they stop. Year first and
    // two-digit parts give, for example, "2001-03-09".
    dob = Selected(yearList, yearDropdown) + "-" + Selected(monthNumberList, monthDropdown) + "-" + Selected(dayList, dayDropdown);

    const std::string name = TextOf(nameIF);
    const std::string email = TextOf(emailIF);
    const std::string password = TextOf(passwordIF);
    // One check at a time, each ending the attempt with its message.
    if (name.empty()) {
        Alert(WendroMessage::MESSAGE_ENTER_NAME);
        return;
    }
    if (!FormChecks::EmailAccepted(email))
        return;
    if (password.empty()) {
        Alert(WendroMessage::MESSAGE_ENTER_PASSWORD);
        return;
    }
    // An empty password was turned away above, so two empty fields never count as a match.
    if (TextOf(confirmIF) != password) {
        Alert(WendroMessage::MESSAGE_ENTER_CONFIRM_PASSWORD);
        return;
    }
    if (!FormChecks::NetworkReachable())
        return;
    // When no controller is found, the click ends without a request.
    if (auto* controller = GetComponent<SignUpController>())
        controller->TavunaiSignUpHandler(email, password, name, dob);
}

void SignupManager::CancelBtnClick() { engine::Engine::Current().Scenes().LoadScene(WendroConstants::LOGIN_SCENE); }

void SignupManager::OnInputEvent()
{
    mobileKeys = engine::DeviceKeyboard::Open("", engine::DeviceKeyboard::Layout::Default, engine::DeviceKeyboard::Autocorrection::Off);
}
