#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "foundation/TokenRenewalRetry.h"
#include "home/progress/LeaderboardItemObj.h"
#include "home/progress/LevelbadgeObj.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The progress screen ("ProgressScene"): on its first tab the learner's
// points by skill, the review, path, total and social points, the streak's
// picture, the learning path's picture and three badge families (fire days,
// social points, level badges, each reached one lit); on the second the
// leaderboard, the top learners and the learner's friends by points. Both
// tabs ask the back end again each time they are chosen. In portrait the tab
// buttons sit in a side panel that slides in from the left.
class ProgressUI : public engine::Component {
public:
    // A tab button's background, chosen and not.
    engine::Color selectBtnColor;
    engine::Color deselectBtnColor;
    // The portrait side panel with the tab buttons: x = SidePanelOpen shows it, SidePanelClosed hides it.
    engine::Handle<engine::SceneObject> swipePanelForPortrait;
    // Shown while the side panel is closed; it opens it.
    engine::Handle<engine::SceneObject> swipeBtn;
    engine::Handle<engine::SceneObject> progessPanelL;
    engine::Handle<engine::SceneObject> leaderboardPanelL;
    engine::Handle<engine::Button> progessBtnL;
    engine::Handle<engine::Button> leaderboardBtnL;
    engine::Handle<engine::SceneObject> progessPanelP;
    engine::Handle<engine::SceneObject> leaderboardPanelP;
    engine::Handle<engine::Button> progessBtnP;
    engine::Handle<engine::Button> leaderboardBtnP;
    // "Your Progress" or "Leader Board".
    engine::Handle<engine::Text> progressTitleTextForP;
    // The scores, per layout.
    engine::Handle<engine::Text> reviewScoreTextL, pathScoreTextL, readingTextL, writingTextL, listeningTextL, speakingTextL, totalScoreTextL, socialPointTextL;
    engine::Handle<engine::Text> reviewScoreTextP, pathScoreTextP, readingTextP, writingTextP, listeningTextP, speakingTextP, totalScoreTextP, socialPointTextP;
    // The streak's picture and the learning path's.
    engine::Handle<engine::Image> reviewIconL, reviewIconP;
    engine::Handle<engine::Image> pathIconL, pathIconP;
    // The streak's pictures by FireDayTiers.
    std::shared_ptr<engine::Sprite> ultraRevwSpt, highRevwSpt, mediumRevwSpt, lowRevwSpt, deadRevwSpt;
    // The level badges of the last progress answer.
    std::vector<LevelbadgeObj> levelbadgeObjList;
    // A badge's tint, reached and missed.
    engine::Color activeColor;
    engine::Color inactiveColor;
    // The fire badges, one per tier, and the social badges, one per threshold.
    engine::Handle<engine::Image> ultraBadgeImgL, highBadgeImgL, mediumBadgeImgL, lowBadgeImgL, deadBadgeImgL;
    engine::Handle<engine::Image> ultraBadgeImgP, highBadgeImgP, mediumBadgeImgP, lowBadgeImgP, deadBadgeImgP;
    engine::Handle<engine::Image> social_5_badgeL, social_100_badgeL, social_250_badgeL, social_1000_badgeL, social_5000_badgeL;
    engine::Handle<engine::Image> social_5_badgeP, social_100_badgeP, social_250_badgeP, social_1000_badgeP, social_5000_badgeP;
    // One level badge (an image), copied into the containers; outside them.
    engine::Handle<engine::SceneObject> levelBadgeTemplate;
    // The level badges' containers: each also holds the progress tab's
    // "ProgressPanel", which is never removed.
    engine::Handle<engine::SceneObject> levelBadgeContentL, levelBadgeContentP;
    // The rows of the last leaderboard answer, as shown.
    std::vector<LeaderboardItemObj> leaderBoardItemList;
    engine::Handle<engine::SceneObject> leaderBoardItemTemplateP, leaderBoardScrollViewContentP, leaderBoardItemTemplateL, leaderBoardScrollViewContentL;
    // "No friends to show", per layout.
    engine::Handle<engine::SceneObject> noFriendToShowLbL, noFriendToShowLbP;

    // Renews by the in-memory user type; a rejected answer's request is asked
    // again 2 seconds after the renewal.
    TokenRenewalRetry renewal {*this};

    static constexpr engine::Vec2 SidePanelOpen {110, 0};
    static constexpr engine::Vec2 SidePanelClosed {-110, 0};
    static constexpr engine::Seconds SidePanelMove {0.25};
    // Where the level badges go: badge i at (x, y - step * i), portrait scaled.
    static constexpr engine::Vec2 LevelBadgeFirstL {155, -520};
    static constexpr engine::Vec2 LevelBadgeFirstP {88, -560};
    static constexpr float LevelBadgeStep = 80;
    static constexpr float LevelBadgeScaleP = 0.65f;
    // The containers hold five level badges; each further one adds a step.
    static constexpr int LevelBadgesHeld = 5;

    // The tab buttons: each chooses its tab, closes the side panel and asks for the tab's data.
    void ProgressBtnClick();
    void LeaderboardBtnClick();
    // Closes the side panel (also a left swipe, and a tab chosen).
    void SwipeLeftBtnClick();
    // Opens it (also a right swipe).
    void SwipeRightBtnClick();
    void BackBtnClick();

    // The requests; also the 2-second timed calls after a renewal.
    void GetProgressDataAPICall();
    void GetLeaderboardDataAPICall();
    void ValidAccessTokenRetrieve();
    void InvalidAccessTokenForService(const std::string& serviceName);

    // The progress answer, read: the scores, the streak's picture, the path's, the badges.
    void CallBack_ProgressDataAPICall(int reviewScore, int socialScore, int pathScore, int readingScore, int writingScore, int listeningScore,
        int speakingScore, int totalScore, int fireDays, int socialPoints);
    // Both layouts' rows, from leaderBoardItemList.
    void CallBack_LeaderboardDataAPICall();

    void SetReviewBtnProperImage_BaseOnFireDays(int fireDays);
    void SetPathIcon();
    // Tints every badge: the fire tiers reached from 1 day up (0 or less
    // changes nothing), the social badges by their thresholds (negative
    // points change nothing), and the level badges built again from
    // levelbadgeObjList in both containers, each container back at its first
    // height first.
    void BadgesSetup(int fireDays, int socialPoints);
    // The picture of `address` on `image`, from the media cache or downloaded;
    // an address that is not absolute is not loaded.
    void ImgSetupFromURL(engine::Image* image, std::string_view address);

    // The progress tab chosen without a request, as at start.
    void ProgressBtnHightedByDefault();
    void AllBtnnDeselect();
    void SelectIndivitualPanel(engine::Button* button, engine::SceneObject* panel);
    void DeselectIndivitualPanel(engine::Button* button, engine::SceneObject* panel);

protected:
    void Awake() override;
    void Start() override;
    // Swipes close and open the side panel; Android's back key sends the app to the background.
    void Update() override;

private:
    void LevelBadges(engine::SceneObject* content, engine::Vec2 first, float scale, float firstHeight);
    void LeaderboardRows(engine::SceneObject* rowTemplate, engine::SceneObject* content, float step);
    void MovePanel(engine::Vec2 to);

    float m_levelBadgeHeightL = 0;
    float m_levelBadgeHeightP = 0;
};
