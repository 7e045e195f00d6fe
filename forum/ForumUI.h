#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "forum/ForumListObj.h"
#include "forum/ForumPostListObj.h"
#include "forum/ForumPostListPageInfo.h"
#include "forum/FriendObj.h"
#include "forum/PostDetailsObj.h"
#include "forum/UserProfileObj.h"
#include "foundation/ScreenShape.h"
#include "foundation/TokenRenewalRetry.h"
#include "widgets/ForumKeyboardScreen.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class SceneObject;
class Scrollbar;
class Text;
} // namespace engine

// The forum ("ForumScene", the village): the forums of the learner's path,
// level or unit, each forum's posts in pages with search, the moderators'
// reported posts, the post pages with replies and the post actions, the
// friends with their topics, a search for new friends, other users' public
// profiles, and the recordings shared in posts. Both layouts hold a forum
// list, a post list, a friend list and a search field, built together from the
// same records; in portrait the forums and the friends sit in one side panel
// that slides between three stops. The post pages, the panels of the post
// actions, the find-friend panel, the profile and the keyboard exist once.
//
// The screen's parts: ForumUI.cpp (start, forums, post lists, paging, search,
// side panels, pictures and badges), ForumPosts.cpp (the post page and the
// post actions), ForumFriends.cpp (friends, profiles, the keyboard hooks and
// the shared sounds).
class ForumUI : public engine::Component, public ForumKeyboardScreen {
public:
    // ---- State
    std::vector<std::shared_ptr<ForumListObj>> forumList;
    // The posts shown, accumulated over the pages of the list.
    std::vector<std::shared_ptr<ForumPostListObj>> forumPostList;
    ForumPostListPageInfo currentForumPostListPageInfo {1, 0};
    // The selected forum; none until a forum is selected. Its null id marks the reported posts.
    std::shared_ptr<ForumListObj> currentForumListObj;
    // Paging's guard: set by a passing page request, cleared when a post list is laid out.
    bool isLoadingPosts = false;
    std::vector<std::shared_ptr<FriendObj>> friendList;
    std::vector<std::shared_ptr<FriendObj>> userForFriendList;
    std::shared_ptr<PostDetailsObj> currentPostDetailsObj;
    std::shared_ptr<UserProfileObj> currentUserProfileObj;
    int imageGalleryIndex = 0;
    // The details panel's layout at start, put back by ResetDetalsPannel.
    engine::Vec2 oldDetailsPannelOffsetMin, oldDetailsPannelOffsetMax, oldDetailsPannelPosition, oldDetailsPannelScale;

    // ---- The forums and the post lists, per layout
    engine::Handle<engine::SceneObject> forumBtnTemplateL, forumBtnTemplateP;
    engine::Handle<engine::SceneObject> forumBtnScrollViewContentL, forumBtnScrollViewContentP;
    engine::Handle<engine::SceneObject> newTopicBtnObjL, newTopicBtnObjP;
    engine::Handle<engine::SceneObject> forumPostPanelTemplateL, forumPostPanelTemplateP;
    engine::Handle<engine::SceneObject> forumPostPanelScrollViewContentL, forumPostPanelScrollViewContentP;
    engine::Handle<engine::SceneObject> noPostLableObjL, noPostLableObjP;
    engine::Handle<engine::Scrollbar> verticalScrollBarL, verticalScrollBarP;
    engine::Handle<engine::InputField> searchIFL, searchIFP;
    // The selected forum button's colour.
    engine::Color selectColor;

    // ---- The post page and the panels of the post actions (one for both layouts)
    engine::Handle<engine::SceneObject> detailsPostPanel, createNewPostPanel, editPostPanel, reportPanel;
    engine::Handle<engine::SceneObject> childPostsScrollViewContent;
    // The post lists' areas, which the post page covers whole: not drawn while it shows.
    engine::Handle<engine::SceneObject> postAreaL, postAreaP;
    engine::Handle<engine::SceneObject> forumReplyTemplate;
    engine::Handle<engine::Text> replyText;
    engine::Handle<engine::SceneObject> replySubmitBtn;
    engine::Handle<engine::Text> forumCreateTitleText, forumCreateDetailsText;
    engine::Handle<engine::Text> editForumTitleText, editForumDetailsText;
    engine::Handle<engine::Dropdown> reportOptions_dropdown;
    engine::Handle<engine::InputField> OtherExplainReportIF;
    // The forum's on-screen keyboard (its ForumKeyboardController sits on it).
    engine::Handle<engine::SceneObject> keyboardObj;
    engine::Handle<engine::SceneObject> canvasTransform;

    // ---- Friends, the find-friend panel, profiles and the gallery
    engine::Handle<engine::SceneObject> friendTemplate;
    engine::Handle<engine::SceneObject> friendPanelScrollViewContentL, friendPanelScrollViewContentP;
    engine::Handle<engine::SceneObject> findFriendPanel;
    engine::Handle<engine::InputField> friendSearchIF;
    engine::Handle<engine::SceneObject> friendListObjTemplate;
    engine::Handle<engine::SceneObject> userPanelForFriendScrollViewContent;
    std::shared_ptr<engine::Sprite> facebookIconSpt, googleIconSpt;
    engine::Handle<engine::SceneObject> profilePanel;
    engine::Handle<engine::Text> userNameText, aboutMeText, LocationText;
    engine::Handle<engine::Image> profileImg;
    std::shared_ptr<engine::Sprite> defaultSpt;
    engine::Handle<engine::Image> fireBadgeImg, socialBadgeImg, levelBadgeImg;
    // The fire pictures by tier, without their round background.
    std::shared_ptr<engine::Sprite> ultraRevwSpt_no_bg, highRevwSpt_no_bg, mediumRevwSpt_no_bg, lowRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> social_badge_spt_5000, social_badge_spt_1000, social_badge_spt_250, social_badge_spt_100, social_badge_spt_5;
    engine::Handle<engine::SceneObject> galleryImgTemplate, galleryImgPanel;
    engine::Handle<engine::Button> gallerNextBtn, galleryPreviousBtn;

    // ---- The side panels. Portrait: one strip stopping at x = -300 (the
    // friends shown), -100 (neither) and 110 (the forums shown); landscape: the
    // friends' panel at x = 0 (hidden) or -140 (shown).
    engine::Handle<engine::SceneObject> swipePanelForPortrait;
    // The tab that opens the forums in portrait: hidden while they are shown.
    engine::Handle<engine::SceneObject> swipeBtn;
    engine::Handle<engine::SceneObject> panelForLockPostScroll;
    engine::Handle<engine::SceneObject> swipePanelForLandscape;
    // The friends' buttons; their image shows expandSpt or collapseSpt.
    engine::Handle<engine::Image> forumFriendSwipeBtnL, forumFriendSwipeBtnP;
    std::shared_ptr<engine::Sprite> expandSpt, collapseSpt;

    // The screen's one sound player (an AudioSource and an ActiveSoundObj on it).
    engine::Handle<engine::SceneObject> objAudioPlay;

    // A rejected token renews it; only the forum list is asked for again, 2 s later.
    TokenRenewalRetry renewal {*this};

    static constexpr float PortraitPanelY = -65.2f;
    static constexpr float FriendsShownX = -300, PanelsClosedX = -100, ForumsShownX = 110;
    static constexpr engine::Vec2 LandscapeFriendsShown {-140, 0};
    static constexpr engine::Vec2 LandscapeFriendsHidden {0, 0};
    static constexpr engine::Seconds SlideTime {0.25};

    // ---- Start, forums and post lists
    void ForumListSetupWithAccessTokenCheck();
    void GetForumListFromServer();
    void ValidAccessTokenRetrieve();
    void GetFriendListAPICall();
    // Both forum lists from forumList; each selects its first forum.
    void ForumListSetup();
    void ForumBtnClick(const std::shared_ptr<ForumListObj>& forumListObj, engine::Button& _selectBtn, engine::Text& _selctBtnText,
        engine::SceneObject& _parentObj, bool isLandscape);
    void ForumListAPICallFunction(const ForumListObj& forumListObj);
    // Both post lists from the accumulated posts.
    void ForumPostListSetup(const std::vector<std::shared_ptr<ForumPostListObj>>& _forumPostList);
    // A scroll bar's change: the next page when the list's end is reached.
    void LoadMoreForumPost();
    void SearchBtnClick();
    // Page 1 of the selected forum again, the post page and the create panel closed.
    void SelectedForumPostListUpdate();
    void BackBtnClick();
    void InvalidAccessTokenForService(const std::string& serviceName);

    // ---- Pictures and badges of posts and profiles
    // The picture of `address` on `img`: from the media cache, else downloaded
    // into it; until then (and on a failure) the image keeps its picture.
    void UserImgSetup(engine::Image& img, const std::string& address);
    // The fire picture of the days' tier; 0 or less leaves it as it is.
    void SetFireCampImage_BaseOnFireDays(engine::Image& img, int fireDay);
    // The highest social badge reached; below 5 points the picture stays.
    void SetSocialBadge_BaseOnSocialPoint(engine::Image& socialBadgeImg, int social_point);

    // ---- Side panels (swipes, the friends' buttons, forum buttons)
    void SwipeRightBtnClick();
    void SwipeLeftBtnClick();
    void FriendPanelMoveLeft();
    void FriendPanelMoveRight();
    void FriendPanelBtnClickToSwipeLeft();
    void FriendPanelBtnClickToSwipeLeftP();

    // ---- The details panel over the keyboard
    void ResizeDetailsPannel();
    void ResetDetalsPannel();

    // ---- The post page and the post actions (ForumPosts.cpp)
    void PostDetailsBtnClick(const std::string& postId);
    // The post and its replies from currentPostDetailsObj, the reply bound to the post.
    void PostDetailsPageDisplay();
    void BackToTopTread(engine::Scrollbar& verticalScrollBar);
    // Closes the post page (and the keyboard) and reloads the forum's page 1.
    void PostDetailsBackBtnClick();
    void CreateNewPostBtnClick();
    void CreateNewPostSubmitBtnClick();
    void CreateNewPostCancelBtnClick();
    void ReplyPostSubmitBtnClick(const std::shared_ptr<ForumPostListObj>& _parentPost);
    void CallBack_ReplyDone();
    void EditPost(const std::string& title, const std::string& content, const std::string& postId);
    void EditPostSubmitBtnClick(const std::string& postId);
    void EditPostCancelBtnClick();
    void CallBack_PostEditDone();
    // Asks first ("Cancel" / "Yes").
    void DeletePost(const std::string& postId);
    void CallBack_PostDeleteDone(const std::string& msg);
    // Opens the report panel with the reasons of the last post list, none chosen.
    void ReportBtnClick(const std::shared_ptr<ForumPostListObj>& postListObj);
    void ChooseOptionFromReportDropDownOptionDone(int index);
    void ReportSubmitBtn(const std::string& postId);
    void ReportCancelBtnClick();
    void CallBack_PostReportDone(const std::string& msg);
    void ApproveBtnClick(const std::string& title, const std::string& forumContent, const std::string& postId);
    void CallBack_PostApproveDone();

    // ---- Friends, profiles, the keyboard and sounds (ForumFriends.cpp)
    // Both friend lists from friendList.
    void FriendListSetup();
    void FriendPostListAPICall(const std::string& userId);
    void FindFriendBtnCall(const std::string& userSearch);
    void FriendSearchBtnClick();
    void UserListSetupForFriend(const std::vector<std::shared_ptr<FriendObj>>& _userForFriendList);
    // Flips the user's friendship at once; put back when the back end does not confirm it.
    void FriendAddOrRemoveBtnClick(const std::shared_ptr<FriendObj>& friendObj, engine::Text& btnText);
    void CallBack_addOrRemoveFriendAPICall(const std::string& msg);
    // The last add or remove was not confirmed (its status, a rejected token, the transport).
    void FriendChangeNotConfirmed();
    void FindFrindBackBtnClick();
    // Asks for the profile (an id of digits only).
    void UserPublicProfile(const std::string& userId);
    void ProfileSetup();
    void ProfileBackBtn();
    void UserImageGallerySetup(const std::vector<UserImgObj>& userImgList);
    void ImageGalleryListSetup(engine::SceneObject& ImgParentObj, const std::vector<UserImgObj>& userImgList);
    void GalleryNextBtnClick();
    void GalleryPreviousBtnClick();
    void VirtualKeyboardOpen(engine::Text& inputText, engine::Text& placeHolderText);
    void VirtualKeyboardOpenForReplyPost(engine::Text& inputText, engine::Text& placeHolderText);
    void VirtualKeyboardDismiss() override;
    // Stops the sound that plays, else plays `soundPath`'s recording (from the
    // cache, downloading it first) with `btn` showing the playing icon.
    void PlaySoundFromURL(const std::string& soundPath, engine::Button& btn);

protected:
    void Awake() override;
    void Start() override;
    // Swipes slide the side panels; Android's back key sends the app to the background.
    void Update() override;
    void OnDisable() override;

private:
    void ForumButtons(engine::SceneObject* rowTemplate, engine::SceneObject* content, ScreenLayout layout);
    void PostRows(engine::SceneObject* rowTemplate, engine::SceneObject* content, ScreenLayout layout);
    void FillPostRow(engine::SceneObject& row, const std::shared_ptr<ForumPostListObj>& post);
    // The badge panel of a post row or of the post page's main post.
    void ShowBadges(engine::SceneObject& row, const ForumPostListObj& post);
    void SlidePortraitPanel(float x);
    // The post lists drawn only while the post page is not shown over them.
    void CoverPostListsByDetails();
    bool IsModerator() const;
    bool IsReportedPostsForum() const;
    static std::string StoredUserId();
    void FriendRows(engine::SceneObject* content);
    engine::Task PlaySound(std::string soundPath, engine::Handle<engine::Button> btn);
    engine::Task SoundEndCheck(engine::Seconds delay);
    void StopSound();

    engine::SubscriptionId m_orientationSubscription = 0;
    // The friend whose topics the post list shows last, whom paging goes on with; none for a forum's.
    std::optional<std::string> m_pagedFriendId;
    // The adds and removes sent and not answered yet, oldest first: the row's
    // record, its label and what they said before.
    struct FriendChange {
        std::shared_ptr<FriendObj> user;
        engine::Handle<engine::Text> label;
        bool friendBefore;
        std::string labelBefore;
    };
    std::deque<FriendChange> m_friendChanges;
};
