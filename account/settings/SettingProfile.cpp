// The settings screen's Profile tab: name, about-me and location from the
// stored record, the profile picture from the media cache, the badges, and
// the gallery strip.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "account/SocialPointTiers.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingModel.h"
#include "account/settings/SettingUI.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/GalleryImgProperty.h"
#include "foundation/ScreenShape.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "widgets/FireDayTiers.h"
#include "widgets/UiBuilder.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

// Resets the colour along with the sprite, so a placeholder's tint does not remain on the picture.
void ShowPicture(engine::Image& image, std::shared_ptr<engine::Sprite> picture)
{
    image.SetSprite(std::move(picture));
    image.color = engine::Color::White();
}

// The media cache's file of an address; none for an address that is empty,
// not absolute or without a plain file name.
std::optional<std::string> CacheFile(std::string_view address)
{
    // PathFor throws for such an address. The exception ends here, so that one bad address in the
    // stored record does not stop the rest of the tab from being set up.
    try {
        return UserMediaCache::PathFor(address);
    } catch (const std::invalid_argument&) {
        engine::Log::Warning("SettingUI: a picture address that is not absolute is not shown");
        return std::nullopt;
    }
}

} // namespace

// Fills the whole tab from the stored record and can run again after the record changes. The name
// has to be set first, because the default about-me text reads it back from the landscape label.
void SettingUI::ProfileSettingSetup()
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    OrientationTwin(userNameTextL, userNameTextP).SetText(preferences.GetString(WC::USERNAME));

    const std::string aboutMe = preferences.GetString(WC::USER_ABOUT_ME_TEXT);
    if (engine::Text* label = aboutMeTextL.Get())
        label->text = aboutMe.empty() ? "Hi, I am " + (userNameTextL ? userNameTextL->text.Get() : std::string()) + ". I am interested to learn veyari language"
                                      : aboutMe;
    // The portrait label takes its text from the landscape one, so both show the same default.
    // Without a landscape label the portrait one keeps its text.
    if (aboutMeTextL && aboutMeTextP)
        aboutMeTextP->text = aboutMeTextL->text.Get();

    // "Add location" stands in for an empty location in the same way, on the labels only.
    const std::string location = preferences.GetString(WC::USER_LOCATION_TEXT);
    if (engine::Text* label = LocationTextL.Get())
        label->text = location.empty() ? std::string("Add location") : location;
    if (LocationTextL && LocationTextP)
        LocationTextP->text = LocationTextL->text.Get();

    // The cached picture only, decoded on the picture worker: nothing is downloaded here.
    if (auto file = CacheFile(preferences.GetString(WC::USER_PROFILE_IMG_URL)); file && engine::Files::IsRegularFile(*file))
        UserMediaCache::LoadCachedImage(*this, *file, PictureFilter, engine::Bind(this, &SettingUI::UserProfileImgUpdate));

    // The folder must exist before the gallery is set up, because GalleryFile gives no file
    // without it and the thumbnails would then be downloaded without being kept. A failure is only
    // logged, since the pictures can still be shown.
    if (auto created = engine::Files::CreateFolders(WendroCommon::GetUserFolderPath() + "/" + SettingModel::GalleryFolder); !created)
        engine::Log::Warning("SettingUI: the gallery folder could not be made: " + created.Error());
    UserImageGallerySetup();
    DrawBadges();
}

void SettingUI::DrawBadges()
{
    // Only ever shown, never hidden: the panel starts with them hidden.
    PreferenceStore& preferences = PreferenceStore::Shared();
    if (const int fireDays = preferences.GetInt(WC::USER_FIRE_DAY); fireDays >= 1) {
        OrientationTwin(fireBadgeImgL, fireBadgeImgP).SetActive(true);
        OrientationTwin(fireBadgeImgL, fireBadgeImgP).Each([&](engine::Image& image) { SetFireCampImage_BaseOnFireDays(image, fireDays); });
    }
    // Below the last entry of Badges the social badge stays as the panel has it.
    if (const int points = preferences.GetInt(WC::USER_SOCIAL_POINT); points >= SocialPointTiers::Badges.back()) {
        OrientationTwin(socialBadgeImgL, socialBadgeImgP).SetActive(true);
        OrientationTwin(socialBadgeImgL, socialBadgeImgP).Each([&](engine::Image& image) { SetSocialBadge_BaseOnSocialPoint(image, points); });
    }
    if (const std::string address = preferences.GetString(WC::USER_LEVEL_BADGE_IMG_URL); !address.empty()) {
        OrientationTwin(levelBadgeImgL, levelBadgeImgP).SetActive(true);
        // Both copies ask for the same address. If the picture is not cached, the model's waiting
        // list turns the two calls into one download.
        OrientationTwin(levelBadgeImgL, levelBadgeImgP).Each([&](engine::Image& image) { ImgSetup(image, address); });
    }
}

void SettingUI::SetFireCampImage_BaseOnFireDays(engine::Image& img, int fireDay)
{
    // Points at one of the sprite members, so the shared pointer is copied only once, on the
    // assignment at the end.
    const std::shared_ptr<engine::Sprite>* picture = nullptr;
    switch (FireDayTiers::For(fireDay)) {
    case Tier::ultra: picture = &ultraRevwSpt_no_bg; break;
    case Tier::high: picture = &highRevwSpt_no_bg; break;
    case Tier::medium: picture = &mediumRevwSpt_no_bg; break;
    case Tier::low: picture = &lowRevwSpt_no_bg; break;
    case Tier::dead: return; // no picture: it stays as it is
    }
    // Every case above either sets `picture` or returns. A tier added to the enum needs its own
    // case, or a null pointer is dereferenced here.
    img.SetSprite(*picture);
}

void SettingUI::SetSocialBadge_BaseOnSocialPoint(engine::Image& socialBadgeImg, int social_point)
{
    const std::optional<int> badge = SocialPointTiers::Highest(social_point);
    if (!badge)
        return;
    // The starting value is also the fallback: a result of 250 picks social_badge_spt_250, while a
    // result without a case of its own keeps social_badge_spt_5. A new tier therefore needs a case
    // here to get its own picture.
    const std::shared_ptr<engine::Sprite>* picture = &social_badge_spt_5;
    switch (*badge) {
    case 5000: picture = &social_badge_spt_5000; break;
    case 1000: picture = &social_badge_spt_1000; break;
    case 250: picture = &social_badge_spt_250; break;
    case 100: picture = &social_badge_spt_100; break;
    default: break;
    }
    socialBadgeImg.SetSprite(*picture);
}

// Receives the decoded cache file from ProfileSettingSetup and the freshly scaled picture from
// UploadPicture. A null picture leaves the present one in place.
void SettingUI::UserProfileImgUpdate(std::shared_ptr<engine::Sprite> tex)
{
    if (!tex)
        return;
    // `tex` is copied for each image and not moved, since a move would leave the second copy of
    // the screen without a picture.
    OrientationTwin(profileImgP, profileImgL).Each([&](engine::Image& image) { ShowPicture(image, tex); });
}

void SettingUI::ShowCached(engine::Image& img, const std::string& file)
{
    // Decoding ends some time after this call, and a gallery rebuild may have destroyed the image
    // by then. The handle tells, where a plain reference would dangle.
    UserMediaCache::LoadCachedImage(*this, file, PictureFilter, [shown = engine::Handle<engine::Image>(&img)](std::shared_ptr<engine::Sprite> picture) {
        if (shown)
            ShowPicture(*shown, std::move(picture));
    });
}

// Prefers the cached file and otherwise lets the model download the picture into the media cache,
// so a later setup finds it there.
void SettingUI::ImgSetup(engine::Image& img, const std::string& address)
{
    const std::optional<std::string> file = CacheFile(address);
    if (file && engine::Files::IsRegularFile(*file)) {
        // Decoded on the picture worker; a cached file that does not decode leaves the picture as it was.
        ShowCached(img, *file);
        return;
    }
    if (auto* model = GetComponent<SettingModel>())
        model->GetMethodForImg(address, &img);
}

// Rebuilds both strips from WendroCommon::userImgList and sets the upload and pager buttons to
// match the number of pictures.
void SettingUI::UserImageGallerySetup()
{
    // The strips start at their first page again, so the index, the strips
    // and the pager buttons agree after a rebuild.
    imageGalleryIndex = 0;
    OrientationTwin(galleryImgPanelL, galleryImgPanelP).Each([](engine::SceneObject& strip) { strip.Rect().SetLocalPosition({0, 0}); });
    auto upload = OrientationTwin(imgUploadBtnL, imgUploadBtnP);
    auto next = OrientationTwin(gallerNextBtnL, gallerNextBtnP);
    const std::size_t count = WendroCommon::userImgList.size();
    if (count == 0) {
        upload.SetActive(true);
        next.SetInteractable(false);
    } else {
        // The upload button is for an empty gallery only. Once there are pictures, a tap on a
        // thumbnail offers the upload instead.
        upload.SetActive(false);
        if (engine::SceneObject* strip = galleryImgPanelL.Get())
            ImageGalleryListSetup(*strip);
        if (engine::SceneObject* strip = galleryImgPanelP.Get())
            ImageGalleryListSetup(*strip);
        // One picture leaves nothing to page to, so the next button needs at least two. The
        // previous button is off in either case, as the strips start at index 0.
        next.SetInteractable(count >= 2);
    }
    OrientationTwin(galleryPreviousBtnL, galleryPreviousBtnP).SetInteractable(false);
}

// Runs once per strip, so each picture has a thumbnail in both the landscape and the portrait
// copy.
void SettingUI::ImageGalleryListSetup(engine::SceneObject& ImgParentObj)
{
    for (std::size_t i = 0; i < ImgParentObj.ChildCount(); ++i)
        engine::SceneObject::Destroy(ImgParentObj.Child(i));
    engine::SceneObject* thumbnailTemplate = galleryImgTemplate.Get();
    if (!thumbnailTemplate)
        return;
    auto* controller = GetComponent<SettingController>();
    const std::vector<UserImgObj> images = WendroCommon::userImgList;
    UiBuilder::Rows(
        ImgParentObj, *thumbnailTemplate, static_cast<int>(images.size()),
        [](int i) {
            // Thumbnail i stands i pages to the right, so picture 2 is at 2 * GalleryPage and
            // shows once the strip has moved two pages to the left.
            return engine::Vec2 {GalleryPage * static_cast<float>(i), 0};
        },
        [&](engine::SceneObject& thumbnail, int i) {
            const UserImgObj& picture = images[static_cast<std::size_t>(i)];
            if (auto* property = thumbnail.GetComponent<GalleryImgProperty>()) {
                property->id = picture.id;
                property->imageName = picture.imageName;
                property->imageUrl = picture.imageUrl;
            }
            // A thumbnail's tap asks for a new gallery picture; it does not show that one.
            if (auto* button = thumbnail.GetComponent<engine::Button>()) {
                // Any handler the thumbnail already has is removed, so that one tap opens the
                // choice of source once.
                button->OnClick.Clear();
                button->OnClick.Subscribe(*this, &SettingUI::GalleryImageBtnClick);
            }
            // The model works out its download target with the same function, so a picture kept by
            // an earlier download is found here. An address that yields no file is downloaded
            // again at each rebuild.
            const std::optional<std::string> file = SettingModel::GalleryFile(picture.imageUrl);
            if (file && engine::Files::IsRegularFile(*file)) {
                if (auto* image = thumbnail.GetComponent<engine::Image>())
                    ShowCached(*image, *file);
            } else if (controller) {
                controller->UserGalleryImageLoadFromURL(picture.imageUrl, SettingController::UserGalleryImageTag, thumbnail);
            }
        });
}

namespace {

// An edit field opens with the text its label shows, in the label's place.
void OpenEditing(const engine::Handle<engine::Text>& label, const engine::Handle<engine::InputField>& field)
{
    // Both parts are needed before anything changes; otherwise the label could be hidden with no
    // field to take its place.
    if (!label || !field)
        return;
    label->Owner().SetActive(false);
    // The field takes over what the label shows, default text included. With no location stored it
    // opens with "Add location", and saving without an edit sends those words.
    field->SetText(label->text.Get());
    field->Owner().SetActive(true);
}

// What is typed in the copy the learner sees goes into the other copy's field.
void CopyTyping(const engine::Handle<engine::InputField>& landscape, const engine::Handle<engine::InputField>& portrait)
{
    // The field in view is the source and the hidden one the target: on a wide screen landscape is
    // copied to portrait, otherwise portrait to landscape.
    engine::InputField* from = (ScreenShape::IsWide() ? landscape : portrait).Get();
    engine::InputField* to = (ScreenShape::IsWide() ? portrait : landscape).Get();
    // The other field is set without a notification, because its own change handler would lead
    // back here. Equal texts are left alone.
    if (from && to && to->GetText() != from->GetText())
        to->SetTextWithoutNotify(from->GetText());
}

} // namespace

// Opens both copies, so the edit can go on in the other one if the device is turned.
void SettingUI::AboutMeEditBtnClick()
{
    OpenEditing(aboutMeTextL, aboutMeIFL);
    OpenEditing(aboutMeTextP, aboutMeIFP);
}

void SettingUI::AboutMeInputTextUpdate() { CopyTyping(aboutMeIFL, aboutMeIFP); }

void SettingUI::AboutMeSaveBtnClick()
{
    // The fields stay open until the answer shows the labels again.
    if (auto* controller = GetComponent<SettingController>(); controller && aboutMeIFL)
        controller->UserUpdateSettingAPICall("profile_desc", aboutMeIFL->GetText(), SettingController::AboutMeUpdateTag, WC::USER_ABOUT_ME_TEXT);
}

void SettingUI::LocationEditBtnClick()
{
    OpenEditing(LocationTextL, locationIFL);
    OpenEditing(LocationTextP, locationIFP);
}

void SettingUI::LocationInputTextUpdate() { CopyTyping(locationIFL, locationIFP); }

void SettingUI::LocationSaveBtnClick()
{
    // As with the about-me text, the landscape field speaks for both copies, so
    // LocationInputTextUpdate must have copied any portrait typing into it.
    if (auto* controller = GetComponent<SettingController>(); controller && locationIFL)
        controller->UserUpdateSettingAPICall("location", locationIFL->GetText(), SettingController::LocationUpdateTag, WC::USER_LOCATION_TEXT);
}

// `step` is the direction the strip moves, not the index: -1 shifts it one page left to the next
// picture, 1 shifts it right to the previous one.
void SettingUI::SlideGallery(float step)
{
    // From where each strip is, to the page beside it: a tap during a slide goes on from there.
    OrientationTwin(galleryImgPanelL, galleryImgPanelP).Each([&](engine::SceneObject& strip) {
        const engine::Vec2 from = strip.Rect().LocalPosition();
        // Only the target is built from the whole number; the slide itself starts at the exact
        // position. From x = -300.4 with step -1 the target is -300 - GalleryPage, so fractions do
        // not add up over many slides.
        StartTask(MoveTo(from, {std::trunc(from.x) + step * GalleryPage, 0}, SideMenuMove, &strip));
    });
}

// The index is not clamped here. It stays in range because the next button is off at the last
// picture, so the button states set below are part of the paging itself.
void SettingUI::GalleryNextBtnClick()
{
    ++imageGalleryIndex;
    SlideGallery(-1);
    // The size is converted to int before the subtraction, so an empty list gives -1 and not a
    // huge unsigned number.
    const int last = static_cast<int>(WendroCommon::userImgList.size()) - 1;
    auto next = OrientationTwin(gallerNextBtnL, gallerNextBtnP);
    auto previous = OrientationTwin(galleryPreviousBtnL, galleryPreviousBtnP);
    // With three pictures `last` is 2: going from 0 to 1 leaves both buttons on, and going from 1
    // to 2 switches next off.
    if (imageGalleryIndex == last) {
        next.SetInteractable(false);
        previous.SetInteractable(true);
    } else if (imageGalleryIndex < last) {
        next.SetInteractable(true);
        previous.SetInteractable(true);
    }
}

// Mirrors GalleryNextBtnClick and likewise relies on its button being off at index 0 to keep the
// index from going negative.
void SettingUI::GalleryPreviousBtnClick()
{
    --imageGalleryIndex;
    SlideGallery(1);
    const int count = static_cast<int>(WendroCommon::userImgList.size());
    auto next = OrientationTwin(gallerNextBtnL, gallerNextBtnP);
    auto previous = OrientationTwin(galleryPreviousBtnL, galleryPreviousBtnP);
    // The first picture has to be tested before the general case. With three pictures index 0 is
    // also below count - 1 = 2, so the second branch would leave the previous button on.
    if (imageGalleryIndex == 0 && count >= 2) {
        next.SetInteractable(true);
        previous.SetInteractable(false);
    } else if (imageGalleryIndex < count - 1) {
        next.SetInteractable(true);
        previous.SetInteractable(true);
    }
}
