#include "players/review/ReviewExerciseScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseSceneParts.h"
#include "exercises/PlayerPopups.h"
#include "exercises/RecordingShare.h"
#include "exercises/ShareSceneParts.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/WendroConstants.h"
#include "players/review/ReviewExerciseController.h"
#include "players/review/ReviewExerciseModel.h"
#include "players/review/ReviewPlayer.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"
#include "widgets/UiBuilder.h"
#include "widgets/ZoomFeature.h"

using namespace engine;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr float Margin = 16;
// The bar across the top, and the goal bar's strip below it.
constexpr float BarHeight = 72;
constexpr float GoalHeight = 36;
// Where the exercise's instruction sits inside the exercise area.
constexpr float InstructionHeight = 56;

// The parts of one top bar that the scene still has to connect to the player. The references point
// into objects owned by the panel's tree, so they hold just as long as that panel lives.
struct Header {
    Button& back;
    Text& timer;
    Image& fire;
};

// The bar across the top of one layout: Back at the left, the title, and at
// the right the day's countdown, which the fire-day picture replaces once
// the day is over.
Header BuildHeader(SceneObject& panel, const char* suffix)
{
    const std::string s = suffix;
    SceneObject& bar = UiBuilder::Panel(panel, "TopBar" + s, Theme::Primary);
    ImageOf(bar).sprite = nullptr;
    // Anchored to both top corners, the bar takes its width from the panel, and the pivot at the
    // top makes its height reach downward.
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, BarHeight});
    bar.Rect().SetAnchoredPosition({0, 0});

    const float size = 52;
    SceneObject& back = UiBuilder::Image(bar, "BackBtn" + s, Theme::Circle(), Color::Clear(), {size, size});
    back.AddComponent<Button>().targetGraphic = &ImageOf(back);
    back.Rect().Place({0, 0.5f}, {size, size}, {Margin, 0}, {0, 0.5f});
    SceneObject& arrow = UiBuilder::Image(back, "Icon", Theme::Icon("arrow_left"), Theme::OnPrimary, {size * 0.5f, size * 0.5f});
    UiBuilder::NoHits(arrow);
    // Landscape has room for the large title. Portrait falls back to the default style, as the
    // title shares a narrower bar with the countdown.
    const bool wide = s == "L";
    UiBuilder::QuietLabel(bar, "TitleText" + s, "Review", wide ? Title : Style {}, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold)
        .Rect()
        .Place({0, 0.5f}, {300, 48}, {Margin * 2 + size, 0}, {0, 0.5f});

    SceneObject& timer
        = UiBuilder::QuietLabel(bar, "TimerText" + s, "", Style {}.Font(Theme::TitleSize), TextAnchor::MiddleRight, Theme::OnPrimary, FontStyle::Bold);
    timer.Rect().Place({1, 0.5f}, {160, 48}, {-Margin, 0}, {1, 0.5f});
    // The picture sits at the same right-hand anchor and margin as the countdown, so the two would
    // overlap if both were shown. It starts hidden and without a sprite; the player supplies one
    // by fire-day tier.
    SceneObject& fire = UiBuilder::Image(bar, "FireCampImg" + s, nullptr, Color::White(), {60, 60});
    fire.Rect().Place({1, 0.5f}, {60, 60}, {-Margin, 0}, {1, 0.5f});
    ImageOf(fire).preserveAspect = true;
    UiBuilder::NoHits(fire);
    fire.SetActive(false);
    return {ButtonOf(back), TextOf(timer), ImageOf(fire)};
}

// The daily review goal: a strip under the top bar with a bar that fills
// toward 25 answers, hidden until a verdict counts toward it.
SceneObject& BuildGoalBar(SceneObject& canvas, Image*& fill)
{
    SceneObject& strip = UiBuilder::Panel(canvas, "ReviewProgressPanel", Theme::Surface);
    strip.Rect().SetAnchors({0, 1}, {1, 1});
    strip.Rect().SetPivot({0.5f, 1});
    strip.Rect().SetSizeDelta({0, GoalHeight});
    // Hanging 72 below the top with a height of 36, the strip ends at 108, which is exactly where
    // the exercise area begins.
    strip.Rect().SetAnchoredPosition({0, -BarHeight});
    UiBuilder::QuietLabel(strip, "GoalText", "Today's reviews", Small, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold).Rect().Stretch(Margin, 0, 0, 0);
    SceneObject& track = UiBuilder::Image(strip, "Track", Theme::Rounded(), Theme::SurfaceAlt, {100, 14});
    track.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    // The track leaves the left part of the strip to the label. In a strip 1000 wide it is 1000 -
    // 232 = 768 wide and centred 100 right of the middle, so it runs from 216 to 984 and keeps the
    // 16 margin at the right.
    track.Rect().SetSizeDelta({-200 - Margin * 2, 14});
    track.Rect().SetAnchoredPosition({100, 0});
    UiBuilder::NoHits(track);
    SceneObject& bar = UiBuilder::Image(track, "ReviewProgressImg", Theme::Rounded(), Theme::Primary, {100, 14});
    bar.Rect().Stretch(0, 0, 0, 0);
    // Handed out through the parameter because the player changes the fill amount after each
    // counted answer, while the returned strip is what it shows and hides.
    fill = &ImageOf(bar);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    fill->SetFillAmount(0);
    UiBuilder::NoHits(bar);
    strip.SetActive(false);
    return strip;
}

// The point popup of one layout: the day-end points and the review-complete message.
SceneObject& PointPopup(SceneObject& layoutPanel, const char* suffix, ReviewPlayer& player)
{
    SceneObject& card = UiBuilder::PopupWithOverlay(layoutPanel, std::string("ReviewPointPopup") + suffix, {600, 420});
    SceneObject& complete = UiBuilder::QuietLabel(card, "CompleteText", "", Style {}, TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold);
    complete.Rect().Place({0.5f, 1}, {540, 150}, {0, -24}, {0.5f, 1});
    // The text differs much in length: one short sentence when the reviews are done, up to three
    // when the day's time ends during a unit review.
    TextOf(complete).resizeTextForBestFit = true;
    // This text and the message below it share one place on the card. The player shows one and
    // hides the other each time it fills the popup, so a new use of the card must set both.
    UiBuilder::QuietLabel(card, "PointText", "", Style {}.Font(44), TextAnchor::MiddleCenter, Theme::Primary, FontStyle::Bold).Rect().Place({0.5f, 0.5f}, {540, 70}, {0, 10});
    UiBuilder::QuietLabel(card, "MessageText", "The next unit is open for you.", Small, TextAnchor::MiddleCenter, Theme::Ink).Rect().Place({0.5f, 0.5f}, {540, 60}, {0, 10});
    SceneObject& resume = UiBuilder::Button(card, "ContinueReviewBtn", "Continue", {}, ButtonStyle::Secondary, {250, Theme::ControlHeight});
    resume.Rect().Place({0.5f, 0}, {250, Theme::ControlHeight}, {0, 36}, {0.5f, 0});
    ButtonOf(resume).OnClick.Subscribe(player, &ReviewPlayer::ReviewCointinueBtnClick);
    SceneObject& next = UiBuilder::Button(card, "NextUnitBtn", "Next unit", {}, ButtonStyle::Primary, {250, Theme::ControlHeight});
    next.Rect().Place({0.5f, 0}, {250, Theme::ControlHeight}, {140, 36}, {0.5f, 0});
    // Moves the button left of the centre to pair with the next-unit button. With widths of 250
    // and centres at -140 and 140, they span -265 to -15 and 15 to 265, leaving a gap of 30. The
    // player later mirrors or centres this x itself, depending on whether the other button is
    // shown.
    resume.Rect().SetLocalPosition({-140, resume.Rect().LocalPosition().y});
    // The unit path is where the next unit opens.
    ButtonOf(next).OnClick.Subscribe(player, [] { (void)Engine::Current().Scenes().LoadSceneAsync(WendroConstants::LESSON_LEARNINGPATH_DETAILS); });
    SceneObject& close = UiBuilder::Image(card, "CloseBtn", Theme::Icon("close"), Theme::Ink, {36, 36});
    close.Rect().Place({1, 1}, {36, 36}, {-12, -12}, {1, 1});
    close.AddComponent<Button>().OnClick.Subscribe(player, &ReviewPlayer::ReviewPointPopupClosedBtnClick);
    return card;
}

// The top of one layout: its bar, and the exercise area under it with the
// exercise's instruction.
struct Top {
    Header header;
    SceneObject& area;
    Text& instruction;
};

Top BuildTop(SceneObject& panel, ScreenLayout layout)
{
    const std::string s = UiBuilder::SuffixOf(layout);
    const Header header = BuildHeader(panel, s.c_str());
    SceneObject& area = UiBuilder::Panel(panel, "ExerciseDisplayPanel" + s, Color::Clear());
    // Above the verdict's Next bar, so that the answer and its colours stay in sight with it.
    area.Rect().Stretch(0, PlayerPopups::NextFrameBarHeight + 8, 0, BarHeight + GoalHeight);
    SceneObject& instruction = UiBuilder::QuietLabel(area, "InstructionText" + s, "", Style {}, TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold);
    instruction.Rect().SetAnchors({0, 1}, {1, 1});
    instruction.Rect().SetPivot({0.5f, 1});
    instruction.Rect().SetSizeDelta({-Margin * 4, InstructionHeight});
    instruction.Rect().SetAnchoredPosition({0, 0});
    return Top {header, area, TextOf(instruction)};
}

// What shows over the foot of one layout's exercise area, on its panel (the
// dispatcher hides everything inside the area at each entry): the verdict's
// Next, the answer's popup and the review's points.
struct Answers {
    SceneObject& nextFrame;
    SceneObject& verdict;
    SceneObject& points;
};

Answers BuildAnswers(SceneObject& panel, ScreenLayout layout, ReviewPlayer& player)
{
    const char* s = UiBuilder::SuffixOf(layout);
    return Answers {PlayerPopups::NextFrameButton(panel, std::string("NextFrameBtn") + s), PlayerPopups::SingleExercisePoint(panel, layout),
        PointPopup(panel, s, player)};
}

void SetFirePictures(ReviewPlayer& player)
{
    const TierPictures fires = TierPictures::WithoutBackground();
    player.ultraRevwSpt = fires.ultra;
    player.highRevwSpt = fires.high;
    player.mediumRevwSpt = fires.medium;
    player.lowRevwSpt = fires.low;
    player.deadRevwSpt = fires.dead;
}

} // namespace

void BuildReviewExerciseScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    auto& player = canvas.AddComponent<ReviewPlayer>();
    canvas.AddComponent<ReviewExerciseController>();
    auto& model = canvas.AddComponent<ReviewExerciseModel>();
    canvas.AddComponent<AccessTokenHandler>();
    ExerciseSceneParts::AddComponents(canvas);
    auto& share = canvas.AddComponent<RecordingShare>();

    // Under the layouts' panels, so that their popups' overlays cover it too.
    Image* goalFill = nullptr;
    player.reviewProgressPanel = &BuildGoalBar(canvas, goalFill);
    player.reviewProgressImg = goalFill;

    const Twin panels = UiBuilder::Panels(canvas);
    const TwinOf<Top> top = UiBuilder::Twins(panels, BuildTop);
    for (const Top* layout : {&top.landscape, &top.portrait})
        layout->header.back.OnClick.Subscribe(player, &ReviewPlayer::BackBtnClick);
    UiBuilder::SetTwin(player.timerTextL, player.timerTextP, top.landscape.header.timer, top.portrait.header.timer);
    UiBuilder::SetTwin(player.fireCampImgL, player.fireCampImgP, top.landscape.header.fire, top.portrait.header.fire);
    UiBuilder::SetTwin(player.exerciseDiplayPanelL, player.exerciseDiplayPanelP, top.landscape.area, top.portrait.area);
    UiBuilder::SetTwin(player.exerciseInstructionL, player.exerciseInstructionP, top.landscape.instruction, top.portrait.instruction);
    ExerciseSceneParts::BuildTypePanels(player, {top.landscape.area, top.portrait.area}, InstructionHeight);

    // Two fingers zoom the exercise shown.
    auto& zoom = canvas.AddComponent<ZoomFeatureReview>();
    UiBuilder::SetTwin(zoom.landscapeExercisePannel, zoom.portraitExercisePannel, top.landscape.area, top.portrait.area);

    const TwinOf<Answers> answers
        = UiBuilder::Twins(panels, [&player](SceneObject& panel, ScreenLayout layout) { return BuildAnswers(panel, layout, player); });
    UiBuilder::SetTwin(player.NextFrameBtnObjL, player.NextFrameBtnObjP, answers.landscape.nextFrame, answers.portrait.nextFrame);
    UiBuilder::SetTwin(player.singleExercisePointPopUpL, player.singleExercisePointPopUpP, answers.landscape.verdict, answers.portrait.verdict);
    UiBuilder::SetTwin(player.review_Point_Popup_L, player.review_Point_Popup_P, answers.landscape.points, answers.portrait.points);
    SetFirePictures(player);
    player.objAudioPlay = &ExerciseSceneParts::AudioPlayer(canvas);

    ShareSceneParts::BuildReview(canvas, share);

    SceneObject& loading = UiBuilder::LoadingPanel(canvas);
    // It leaves the top bar free: Back works while a request is on its way.
    loading.Rect().Stretch(0, 0, 0, BarHeight);
    model.loadingPanel = &loading;

    OrientationAdjust& adjust = OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
    // Each layout's popups (their overlays) over every keyboard.
    PlayerPopups::RaiseOverKeyboards(canvas, adjust,
        {{answers.landscape.verdict.Parent(), answers.landscape.points.Parent()}, {answers.portrait.verdict.Parent(), answers.portrait.points.Parent()}});
}
