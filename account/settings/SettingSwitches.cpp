// The settings screen's switches, drawn from the stored record, and the
// reminder time's labels.
#include <string>
#include <vector>

#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

void SetFace(const OrientationTwin<engine::Button>& buttons, const std::shared_ptr<engine::Sprite>& face)
{
    buttons.Each([&](engine::Button& button) {
        if (auto* image = button.GetComponent<engine::Image>())
            image->SetSprite(face);
    });
}

std::vector<std::string> SplitAtColons(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t colon = text.find(':', from);
        parts.push_back(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
        if (colon == std::string::npos)
            return parts;
        from = colon + 1;
    }
}

} // namespace

bool SettingUI::DrawSwitch(std::string_view key, const engine::Handle<engine::Button>& landscape, const engine::Handle<engine::Button>& portrait,
    const std::shared_ptr<engine::Sprite>& onFace, const std::shared_ptr<engine::Sprite>& offFace)
{
    const bool on = PreferenceStore::Shared().GetString(key) == "1";
    SetFace(OrientationTwin(landscape, portrait), on ? onFace : offFace);
    return on;
}

void SettingUI::PushNotificationSwitchUISetup() { DrawSwitch(WC::USER_PUSH_NOTI_STATUS, pushSwitchBtnL, pushSwitchBtnP, switchOnSpt, switchOffSpt); }

void SettingUI::EmailNotificationSwitchUISetup()
{
    DrawSwitch(WC::USER_EMAIL_NOTI_STATUS, emailSwitchBtnL, emailSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::MotivationSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_MOTIVATION_STATUS, motivationSwitchBtnL, motivationSwitchBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(motivationTimePanelL, motivationTimePanelP).SetActive(on);
}

void SettingUI::NewsEventSwitchUISetup()
{
    DrawSwitch(WC::USER_NEWS_EVENT_STATUS, newsEventSwitchBtnL, newsEventSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::Over18SwitchUISetup()
{
    const bool over18 = DrawSwitch(WC::USER_AGE_OVER_18_STATUS, over18SwitchBtnL, over18SwitchBtnP, switchYesSpt, switchNoSpt);
    // The public switches keep their stored states and faces; only over 18 may press them.
    for (const OrientationTwin<engine::Button>& buttons :
        {OrientationTwin(publicProfileSwitchBtnL, publicProfileSwitchBtnP), OrientationTwin(leaderBoardSwitchBtnL, leaderBoardSwitchBtnP)})
        buttons.SetInteractable(over18);
}

void SettingUI::ParentLockSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_PARENTAL_LOCK_STATUS, parentalLockSwitchBtnL, parentalLockSwitchBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(parentLockEditBtnObjL, parentLockEditBtnObjP).SetActive(on);
}

void SettingUI::PublicProfileSwitchUISetup()
{
    DrawSwitch(WC::USER_PUBLIC_PROFILE_STATUS, publicProfileSwitchBtnL, publicProfileSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::LeaderboardSwitchUISetup()
{
    DrawSwitch(WC::USER_PUBLIC_LEADERBOARD_STATUS, leaderBoardSwitchBtnL, leaderBoardSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::AudioArchivingSwitchUISetup()
{
    DrawSwitch(WC::USER_AUDIO_ARCHIVE_STATUS, audioArchivingSwitchBtnL, audioArchivingSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::HeaingSwitchUISetup() { SetFace(OrientationTwin(hearingSwitchBtnL, hearingSwitchBtnP), switchOffSpt); }

void SettingUI::HearingToggleBtnClick() {}

void SettingUI::GoogleSwitchUISetup() { DrawSwitch(WC::USER_GOOGLE_STATUS, linkWithGoogleBtnL, linkWithGoogleBtnP, switchOnSpt, switchOffSpt); }

void SettingUI::FacebookSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_FACEBOOK_STATUS, linkWithFacebookBtnL, linkWithFacebookBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(fbInviteBtnObjL, fbInviteBtnObjP).SetActive(on);
}

void SettingUI::MotivationTimeSetup()
{
    const std::string stored = PreferenceStore::Shared().GetString(WC::USER_MOTIVATION_TIME);
    std::string shown = ".. : .. : ..";
    if (!stored.empty()) {
        // The hour, ":", the minutes, a blank, then every further part as it is.
        const std::vector<std::string> parts = SplitAtColons(stored);
        shown = parts[0] + ":" + (parts.size() > 1 ? parts[1] : std::string()) + " ";
        for (std::size_t i = 2; i < parts.size(); ++i)
            shown += parts[i];
    }
    OrientationTwin(motivationTimeTextL, motivationTimeTextP).SetText(shown);
}

void SettingUI::ResetPasswordBtnUISetup()
{
    // Visible for everyone; only an e-mail user can press them.
    const bool site = PreferenceStore::Shared().GetString(WC::USERTYPEKEY) == WC::UserTypeName(WC::UserType::site);
    OrientationTwin(resetPasswordBtnL, resetPasswordBtnP).SetInteractable(site);
}
