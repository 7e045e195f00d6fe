// The forum screen's social half: friends and their topics, the search for
// new friends, public profiles with their gallery, the keyboard hooks and the
// shared sounds.
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipLoader.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "forum/ForumController.h"
#include "forum/ForumModel.h"
#include "forum/ForumRowParts.h"
#include "forum/ForumUI.h"
#include "foundation/GalleryImgProperty.h"
#include "foundation/MoveTo.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/ForumKeyboardController.h"
#include "widgets/ListRows.h"

using namespace ForumRowParts;
using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;

namespace {

// Fills the friend list, the user search and the public profile from data the controller has
// fetched, and plays shared recordings. Clicks go out as requests through the ForumController on
// the same object; lists and profile are then built here from friendList, the passed users and
// currentUserProfileObj. A friend change shows at once and leaves an undo record in
// m_friendChanges, which the confirming or the failing answer takes off the front.
// imageGalleryIndex and the strip's position move together by one picture. Sounds run as tasks
// that wait for the download, load the clip, play it and watch for its end, all on the one player
// object.
constexpr RowSpacing FriendRowSpacing {-75, 135};
// The margin set here is also the height of the user list when a search finds nobody.
constexpr RowSpacing UserRows {-50, 100, 40};
// The gallery's pictures stand this far apart on its strip.
constexpr float GalleryStep = 500;
// A sound's end is looked for again this often once its length has passed.
constexpr engine::Seconds EndCheckRepeat {0.5};

// The image of a picture button (its first child's).
Image* PictureOf(Button* button)
{
    // A null button, a button without a child and a child without an Image all end in null, so
    // callers need one test.
    SceneObject* child = button ? button->Owner().Child(0) : nullptr;
    return child ? child->GetComponent<Image>() : nullptr;
}

// The label of a button (its first child's text).
Text* LabelOf(Button* button)
{
    SceneObject* child = button ? button->Owner().Child(0) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

// A topic count in its text form as a whole number; none for null or text that is no number.
std::optional<int> WholeNumber(const std::optional<std::string>& text)
{
    // Examples: "12" gives 12, while "12a" stops at the letter and gives none. " 12" and "+12"
    // give none too, since from_chars skips neither blanks nor a plus sign, and a number too large
    // for int comes back as an error. "-3" is a whole number here; the caller decides what to do
    // with it.
    int number = 0;
    if (!text || text->empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // The end must be the end of the text, or "12a" would pass as 12.
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return number;
}

void SetInteractable(const engine::Handle<Button>& button, bool interactable)
{
    if (Button* b = button.Get())
        b->SetInteractable(interactable);
}

} // namespace

// ---- Friends

void ForumUI::FriendListSetup()
{
    // Landscape and portrait have a list each, and both are filled, so turning the device shows
    // the same friends.
    FriendRows(friendPanelScrollViewContentL.Get());
    FriendRows(friendPanelScrollViewContentP.Get());
}

// Rebuilds one list from friendList: old rows go, then each friend gets a copy of the template. A
// missing content or template leaves the list as it was.
void ForumUI::FriendRows(SceneObject* content)
{
    SceneObject* rowTemplate = friendTemplate.Get();
    if (!content || !rowTemplate)
        return;
    // With no friends the list is only emptied and keeps its height.
    DestroyRows(*content);
    engine::Engine::ConstructionScope scope(engine::Engine::Current());
    for (std::size_t i = 0; i < friendList.size(); ++i) {
        const std::shared_ptr<FriendObj>& user = friendList[i];
        SceneObject& row = SceneObject::Instantiate(*rowTemplate, content);
        row.SetName("FriendRow" + std::to_string(i));
        row.SetActive(true);
        row.Rect().SetLocalPosition(FriendRowSpacing.Position(i));
        // The height grows with each row, so it fits the rows made so far: after row 0 it is
        // Height(1), after row 1 Height(2).
        content->Rect().SetSizeDelta({0, FriendRowSpacing.Height(i + 1)});
        if (auto* name = ComponentOf<Text>(&row, "UserNameText"))
            name->text = Or(user->name);
        auto* picture = ComponentOf<Button>(&row, "UserImgBtn");
        if (Image* image = PictureOf(picture); image && user->imageUrl && !user->imageUrl->empty())
            UserImgSetup(*image, *user->imageUrl);
        // The id is copied into the handler, so a later change of friendList does not alter whose
        // profile this row opens.
        OnlyClick(picture, *this, [this, id = Or(user->id)] { UserPublicProfile(id); });
        auto* topics = ComponentOf<Button>(&row, "PostBtn");
        if (!topics)
            continue;
        // Hidden first and shown again below only for a count above 0, so whatever state the
        // template's button has does not matter.
        topics->Owner().SetActive(false);
        // A count that is null or no number shows no button; the list goes on.
        if (const std::optional<int> count = WholeNumber(user->post_counter); count && *count > 0) {
            // The label takes the server's own text, not the parsed number: "3" reads "3 Topics".
            // "0" and "-2" parse but fail the test above, so their button stays hidden.
            if (Text* label = LabelOf(topics))
                label->text = *user->post_counter + " Topics";
            OnlyClick(topics, *this, [this, id = Or(user->id)] { FriendPostListAPICall(id); });
            topics->Owner().SetActive(true);
        }
    }
}

void ForumUI::FriendPostListAPICall(const std::string& userId)
{
    // Remembers whose topics are asked for; the request itself starts at page "1".
    m_pagedFriendId = userId;
    if (auto* controller = GetComponent<ForumController>())
        controller->FriendPostListAPICall(userId, "", "1", "", ForumController::FriendPostListTag);
}

// ---- Finding friends

void ForumUI::FriendSearchBtnClick() { FindFriendBtnCall(friendSearchIF ? friendSearchIF->GetText() : std::string()); }

void ForumUI::FindFriendBtnCall(const std::string& userSearch)
{
    // The panel opens before the request goes out, so it is on screen when the answer fills it. An
    // empty search text is sent as it is.
    if (SceneObject* panel = findFriendPanel.Get())
        panel->SetActive(true);
    if (auto* controller = GetComponent<ForumController>())
        controller->GetUserForFriendsAPICall(userSearch, ForumController::GetUserForFriendsTag);
}

// Builds the rows of the search result. Unlike the friend list, the height is set back to the
// margin first, so an empty result shrinks the list instead of keeping the old height.
void ForumUI::UserListSetupForFriend(const std::vector<std::shared_ptr<FriendObj>>& _userForFriendList)
{
    SceneObject* content = userPanelForFriendScrollViewContent.Get();
    SceneObject* rowTemplate = friendListObjTemplate.Get();
    if (!content || !rowTemplate)
        return;
    DestroyRows(*content);
    content->Rect().SetSizeDelta({0, UserRows.margin});
    engine::Engine::ConstructionScope scope(engine::Engine::Current());
    for (std::size_t i = 0; i < _userForFriendList.size(); ++i) {
        const std::shared_ptr<FriendObj>& user = _userForFriendList[i];
        SceneObject& row = SceneObject::Instantiate(*rowTemplate, content);
        row.SetName("UserRow" + std::to_string(i));
        row.SetActive(true);
        row.Rect().SetLocalPosition(UserRows.Position(i));
        content->Rect().SetSizeDelta({0, UserRows.Height(i + 1)});
        // The table points at the user's own fields, so nothing is copied; the pointers hold
        // because the vector keeps the user alive during this pass.
        const std::pair<const char*, const std::optional<std::string>*> texts[]
            = {{"UserNameText", &user->name}, {"DescriptionText", &user->profile_desc}, {"LocationText", &user->location}};
        for (const auto& [child, value] : texts)
            if (auto* text = ComponentOf<Text>(&row, child))
                text->text = Or(*value);
        auto* picture = ComponentOf<Button>(&row, "UserImgBtn");
        if (Image* image = PictureOf(picture); image && user->imageUrl && !user->imageUrl->empty())
            UserImgSetup(*image, *user->imageUrl);
        OnlyClick(picture, *this, [this, id = Or(user->id)] { UserPublicProfile(id); });
        if (auto* type = ComponentOf<Image>(&row, "UserTypeIconImg")) {
            // No picture shows nothing (an image without one would draw a plain square).
            type->SetSprite(nullptr);
            // The match is exact: "fb" and "google" get their icons, and any other type, null
            // included, keeps the empty sprite set above.
            if (Or(user->user_type) == "fb")
                type->SetSprite(facebookIconSpt);
            else if (Or(user->user_type) == "google")
                type->SetSprite(googleIconSpt);
            // Tested after the choice, so an icon that was never assigned in the scene hides the
            // image as well.
            type->SetEnabled(type->sprite != nullptr);
        }
        auto* add = ComponentOf<Button>(&row, "AddFriendBtn");
        // The click rewrites the label, so without one the button gets no handler. The handler
        // shares ownership of the user but holds the label by handle, as the row may be destroyed
        // by the next search while the user lives on.
        if (Text* label = LabelOf(add))
            OnlyClick(add, *this, [this, user, text = engine::Handle<Text>(label)] {
                if (text)
                    FriendAddOrRemoveBtnClick(user, *text);
            });
    }
}

// Shows the change before the server has answered. Both the label and the sent flag are chosen
// from the old status, so the flip comes last. Example: status false gives the label "Friends",
// sends "1" and ends as true; status true gives "Add Friend", sends "0" and ends as false.
void ForumUI::FriendAddOrRemoveBtnClick(const std::shared_ptr<FriendObj>& friendObj, Text& btnText)
{
    // The old status and the old label are recorded before either is touched;
    // FriendChangeNotConfirmed puts exactly these back.
    m_friendChanges.push_back({friendObj, &btnText, friendObj->friend_tatus, btnText.text});
    btnText.text = friendObj->friend_tatus ? "Add Friend" : "Friends";
    if (auto* controller = GetComponent<ForumController>())
        controller->FriendInviteOrDeleteAPICall(StoredUserId(), friendObj->friend_tatus ? "0" : "1", Or(friendObj->id), ForumController::AddOrRemoveFriendTag);
    friendObj->friend_tatus = !friendObj->friend_tatus;
}

void ForumUI::CallBack_addOrRemoveFriendAPICall(const std::string& msg)
{
    // The change is confirmed, so its undo record is dropped. Records are taken from the front,
    // oldest first, so each answer has to belong to the oldest change still waiting.
    if (!m_friendChanges.empty())
        m_friendChanges.pop_front();
    // The post list is refreshed when the user presses OK, not when the answer arrives.
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), msg, {{"OK", [this] { SelectedForumPostListUpdate(); }}});
}

// Undoes the oldest unanswered change. ForumModel reports a failed transfer of this request to the
// controller instead of passing on an answer, so this and the confirming callback each use up one
// record.
void ForumUI::FriendChangeNotConfirmed()
{
    if (m_friendChanges.empty())
        return;
    // Moved out before the pop, which destroys the element at the front.
    FriendChange change = std::move(m_friendChanges.front());
    m_friendChanges.pop_front();
    if (change.user)
        change.user->friend_tatus = change.friendBefore;
    // The label may have gone with its row after a new search; the user's status above is restored
    // all the same.
    if (Text* label = change.label.Get())
        label->text = change.labelBefore;
}

void ForumUI::FindFrindBackBtnClick()
{
    if (SceneObject* panel = findFriendPanel.Get())
        panel->SetActive(false);
    // Both the posts and the friends are asked for again, since friendships may have changed while
    // the panel was open.
    SelectedForumPostListUpdate();
    GetFriendListAPICall();
}

// ---- Public profiles

void ForumUI::UserPublicProfile(const std::string& userId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->GetUserDetailsAPICall(userId, ForumController::PublicUserDetailsTag);
}

// Shows currentUserProfileObj. Each part of the panel is looked up by itself, so a missing widget
// leaves out that part and the rest is still filled.
void ForumUI::ProfileSetup()
{
    // A copy of the shared pointer keeps this profile alive even if the member is replaced during
    // the setup.
    const std::shared_ptr<UserProfileObj> profile = currentUserProfileObj;
    if (!profile)
        return;
    // Tested before the panel opens: a profile that is not shared gives an alert and nothing else.
    // Only the exact text "0" counts as not shared, so a null setting goes on to the display.
    if (Or(profile->public_profile) == "0") {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_FOR_USER_NOT_SHARE_PUBLIC_PROFILE));
        return;
    }
    if (SceneObject* panel = profilePanel.Get())
        panel->SetActive(true);
    if (Text* name = userNameText.Get())
        name->text = Or(profile->name);
    if (Text* about = aboutMeText.Get()) {
        const std::string shownName = userNameText ? std::string(userNameText->text.Get()) : Or(profile->name);
        // An empty description becomes a greeting built with the shown name; a null one does not,
        // because the test asks for a description that is present and empty.
        about->text = profile->profile_description && profile->profile_description->empty() ? "Hi, I am " + shownName + ". I am interested to learn veyari language"
                                                                                            : Or(profile->profile_description);
    }
    if (Text* location = LocationText.Get())
        location->text = Or(profile->location);
    if (Image* picture = profileImg.Get()) {
        // The default picture goes on first, so a profile without an address, or one whose
        // download fails, does not keep the previous user's face.
        picture->SetSprite(defaultSpt);
        if (profile->profile_img_url && !profile->profile_img_url->empty())
            UserImgSetup(*picture, *profile->profile_img_url);
    }
    const std::string gallery = WendroCommon::GetUserFolderPath() + "/" + std::string(UserMediaCache::GalleryFolder);
    // The folder is made before the gallery is set up, because the pictures are downloaded into
    // it. If it cannot be made, the profile is still shown and the failure is only logged.
    if (!engine::Files::IsDirectory(gallery)) {
        engine::Log::Debug("Foloder Name:" + gallery);
        if (engine::Status created = engine::Files::CreateFolders(gallery); !created)
            engine::Log::Warning("ForumUI: the gallery's folder cannot be made: " + created.Error());
    }
    UserImageGallerySetup(profile->userImgList);
    if (Image* fire = fireBadgeImg.Get()) {
        // The badge starts at one fire day. Its object is switched either way, so a badge left
        // from the profile shown before disappears at 0.
        fire->Owner().SetActive(profile->fire_day >= 1);
        if (profile->fire_day >= 1)
            SetFireCampImage_BaseOnFireDays(*fire, profile->fire_day);
    }
    if (Image* social = socialBadgeImg.Get()) {
        // The social badge starts at 5 points: 4 hides it, 5 shows it.
        social->Owner().SetActive(profile->social_point >= 5);
        if (profile->social_point >= 5)
            SetSocialBadge_BaseOnSocialPoint(*social, profile->social_point);
    }
    if (Image* level = levelBadgeImg.Get()) {
        // Null (no badge) and empty (none earned) both hide the image.
        const bool shown = profile->level_badge_img_url && !profile->level_badge_img_url->empty();
        level->Owner().SetActive(shown);
        if (shown)
            UserImgSetup(*level, *profile->level_badge_img_url);
    }
}

void ForumUI::ProfileBackBtn()
{
    if (SceneObject* panel = profilePanel.Get())
        panel->SetActive(false);
}

// ---- The gallery

void ForumUI::UserImageGallerySetup(const std::vector<UserImgObj>& userImgList)
{
    // Reset together with the strip's position below: index k belongs to the strip standing at
    // -500 * k, and the two arrow handlers rely on that pairing.
    imageGalleryIndex = 0;
    SceneObject* strip = galleryImgPanel.Get();
    if (!strip)
        return;
    DestroyRows(*strip);
    // A new gallery opens on its first picture.
    strip->Rect().SetLocalPosition({0, 0});
    if (userImgList.empty()) {
        SetInteractable(gallerNextBtn, false);
    } else {
        ImageGalleryListSetup(*strip, userImgList);
        // With one picture there is nowhere to go, so the next button needs at least two. The
        // previous button starts disabled, as the gallery opens at index 0.
        SetInteractable(gallerNextBtn, userImgList.size() > 1);
    }
    SetInteractable(galleryPreviousBtn, false);
}

// Lays the thumbnails out from left to right, picture k at 500 * k, so moving the strip left by
// one step brings the next one into view. Without a controller the thumbnails are made but no
// picture is loaded.
void ForumUI::ImageGalleryListSetup(SceneObject& ImgParentObj, const std::vector<UserImgObj>& userImgList)
{
    SceneObject* thumbnailTemplate = galleryImgTemplate.Get();
    if (!thumbnailTemplate)
        return;
    DestroyRows(ImgParentObj);
    auto* controller = GetComponent<ForumController>();
    engine::Engine::ConstructionScope scope(engine::Engine::Current());
    for (std::size_t k = 0; k < userImgList.size(); ++k) {
        const UserImgObj& picture = userImgList[k];
        SceneObject& thumbnail = SceneObject::Instantiate(*thumbnailTemplate, &ImgParentObj);
        thumbnail.SetName("GalleryImg" + std::to_string(k));
        thumbnail.SetActive(true);
        thumbnail.Rect().SetLocalPosition({GalleryStep * static_cast<float>(k), 0});
        if (auto* property = thumbnail.GetComponent<GalleryImgProperty>()) {
            property->id = picture.id;
            property->imageName = picture.imageName;
            property->imageUrl = picture.imageUrl;
        }
        // From the gallery's cache file when there is one, else downloaded into it.
        if (controller)
            controller->UserGalleryImageLoadFromURL(picture.imageUrl, ForumController::UserGalleryImageTag, thumbnail);
    }
}

// Moves on by one picture. With three pictures, the first tap makes the index 1 and slides the
// strip from 0 to -500 with both buttons usable; the second makes it 2, slides to -1000 and
// disables next.
void ForumUI::GalleryNextBtnClick()
{
    SceneObject* strip = galleryImgPanel.Get();
    if (!strip || !currentUserProfileObj)
        return;
    const int count = static_cast<int>(currentUserProfileObj->userImgList.size());
    // The target is one step from where the strip stands, with the fraction cut off towards zero:
    // -500.25 counts as -500.
    const float x = std::trunc(strip->Rect().LocalPosition().x);
    SetInteractable(gallerNextBtn, false);
    ++imageGalleryIndex;
    StartTask(MoveTo(strip->Rect().LocalPosition(), {x - GalleryStep, 0}, SlideTime, strip));
    SetInteractable(gallerNextBtn, true);
    if (imageGalleryIndex == count - 1) {
        SetInteractable(gallerNextBtn, false);
        SetInteractable(galleryPreviousBtn, true);
    } else if (imageGalleryIndex < count - 1) {
        SetInteractable(gallerNextBtn, true);
        SetInteractable(galleryPreviousBtn, true);
    }
}

// The mirror of the next button: the index goes down and the strip moves right by one step. With
// three pictures, going from index 2 to 1 leaves both buttons usable, and going to 0 disables
// previous.
void ForumUI::GalleryPreviousBtnClick()
{
    SceneObject* strip = galleryImgPanel.Get();
    if (!strip || !currentUserProfileObj)
        return;
    const int count = static_cast<int>(currentUserProfileObj->userImgList.size());
    const float x = std::trunc(strip->Rect().LocalPosition().x);
    SetInteractable(galleryPreviousBtn, false);
    --imageGalleryIndex;
    StartTask(MoveTo(strip->Rect().LocalPosition(), {x + GalleryStep, 0}, SlideTime, strip));
    SetInteractable(galleryPreviousBtn, true);
    if (imageGalleryIndex == 0 && count >= 2) {
        SetInteractable(gallerNextBtn, true);
        SetInteractable(galleryPreviousBtn, false);
    } else if (imageGalleryIndex < count - 1) {
        SetInteractable(gallerNextBtn, true);
        SetInteractable(galleryPreviousBtn, true);
    }
}

// ---- The keyboard

void ForumUI::VirtualKeyboardOpen(Text& inputText, Text& placeHolderText)
{
    SceneObject* keyboard = keyboardObj.Get();
    auto* host = keyboard ? keyboard->GetComponent<ForumKeyboardController>() : nullptr;
    if (!host)
        return;
    keyboard->SetActive(true);
    host->Text = &inputText;
    host->PlaceHolder = &placeHolderText;
    host->KeyboardAdjust();
}

void ForumUI::VirtualKeyboardOpenForReplyPost(Text& inputText, Text& placeHolderText)
{
    // Opens the keyboard for the reply, then hides the submit button and resizes the details
    // panel; VirtualKeyboardDismiss brings the button back.
    VirtualKeyboardOpen(inputText, placeHolderText);
    if (SceneObject* submit = replySubmitBtn.Get())
        submit->SetActive(false);
    ResizeDetailsPannel();
}

void ForumUI::VirtualKeyboardDismiss()
{
    SceneObject* keyboard = keyboardObj.Get();
    auto* host = keyboard ? keyboard->GetComponent<ForumKeyboardController>() : nullptr;
    // Only the reply field changed the page, so a keyboard writing to another field has nothing to
    // undo. The extra test of replyText matters when both are null: they would compare equal and
    // pass for the reply.
    if (!host || host->Text.Get() != replyText.Get() || !replyText)
        return;
    if (SceneObject* submit = replySubmitBtn.Get())
        submit->SetActive(true);
    // Only the height is put back; the horizontal position stays.
    if (SceneObject* details = detailsPostPanel.Get())
        details->Rect().SetLocalPosition({details->Rect().LocalPosition().x, -1});
}

// ---- Shared sounds

void ForumUI::StopSound()
{
    SceneObject* player = objAudioPlay.Get();
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    if (!source)
        return;
    // The clip is let go as well as stopped, so the player holds no recording between plays.
    source->SetClip(nullptr);
    source->Stop();
    if (auto* icons = player->GetComponent<ActiveSoundObj>())
        icons->SoundBtnIconChange(false);
}

// One tap either stops or starts, never both: while sound A plays, a tap on B's button stops A,
// and B needs a second tap.
void ForumUI::PlaySoundFromURL(const std::string& soundPath, Button& btn)
{
    SceneObject* player = objAudioPlay.Get();
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    if (source && source->IsPlaying()) {
        StopSound(); // any sound button stops the sound that plays
        return;
    }
    StartTask(PlaySound(soundPath, &btn));
}

// The address and the button are taken by value, because the task goes on after the caller's
// references may have ended. The handle lets the button vanish with its row in the meantime.
engine::Task ForumUI::PlaySound(std::string soundPath, engine::Handle<Button> btn)
{
    const std::optional<std::string> file = UserMediaCache::PathFor(soundPath);
    if (!file)
        co_return; // no address that names a file: nothing to play
    if (!engine::Files::IsRegularFile(*file)) {
        // The row's download when it is still under way, else one of its own; a failure ends the try.
        auto* model = GetComponent<ForumModel>();
        if (!model)
            co_return;
        // Joins a download of the same file that is already running, so it is not fetched twice.
        engine::Task download = model->SoundDownload(soundPath);
        co_await download;
        // The download task ends after a failure as well, so the file's presence tells whether it
        // worked.
        if (!engine::Files::IsRegularFile(*file)) {
            if (SceneObject* player = objAudioPlay.Get())
                if (auto* icons = player->GetComponent<ActiveSoundObj>())
                    icons->SoundBtnIconChange(false);
            co_return;
        }
    }
    // Another sound may have started while the download was awaited, so the player is asked again
    // before this one takes over.
    if (SceneObject* player = objAudioPlay.Get(); player && player->GetComponent<engine::AudioSource>()->IsPlaying())
        StopSound();
    engine::ClipLoad load = engine::LoadClip("file://" + *file);
    engine::ClipResult clip = co_await load;
    // The player is looked up anew after the wait, since scene objects can be destroyed while the
    // task is suspended.
    SceneObject* player = objAudioPlay.Get();
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    auto* icons = player ? player->GetComponent<ActiveSoundObj>() : nullptr;
    if (!source || !icons)
        co_return;
    if (!clip) {
        icons->SoundBtnIconChange(false); // a clip that does not load ends the try
        co_return;
    }
    source->SetClip(clip.Value());
    source->SetVolume(1.0f);
    source->Play();
    icons->currentPlayAudioBtnL = btn;
    icons->SoundBtnIconChange(true);
    // The watch starts with the clip's full length: a 3.2 second recording is first checked after
    // 3.2 seconds, then every half second.
    StartTask(SoundEndCheck(engine::Seconds {source->LengthSeconds()}));
}

// Sets the icon back once nothing plays. The length is only the first wait; a player still busy
// then, through a late end or a newer sound, is checked again until it is quiet.
engine::Task ForumUI::SoundEndCheck(engine::Seconds delay)
{
    engine::Seconds wait = delay;
    while (true) {
        const engine::WaitForSeconds pause {wait};
        co_await pause;
        SceneObject* player = objAudioPlay.Get();
        auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
        // A player that has gone ends the watch too, or the loop would run on without anything to
        // wait for.
        if (!source || !source->IsPlaying())
            break;
        wait = EndCheckRepeat;
    }
    if (SceneObject* player = objAudioPlay.Get())
        if (auto* icons = player->GetComponent<ActiveSoundObj>())
            icons->SoundBtnIconChange(false);
}
