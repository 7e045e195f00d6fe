/*
 * Builds the player's result popups as trees of named objects and supplies the helpers that fill,
 * wire and show them. The builders leave most result texts empty; SetText, ShowCard and ScoreRows
 * later find the children by name, so a name changed in a builder has to change in those helpers
 * too. A popup's parent is shown and hidden along with it, and IsShowing tests both. Positions are
 * mostly fractions of the parent, with y growing upwards, so one set of numbers serves popups of
 * different sizes.
 */
#include "exercises/PlayerPopups.h"

#include <array>
#include <charconv>
#include <cmath>
#include <random>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseSceneParts.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/WendroMessage.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;
using ExerciseSceneParts::Area;

namespace PlayerPopups {

namespace {

// The requested name goes to the overlay builder, then the returned object is renamed. The popup
// object is therefore called "Popup" whichever builder made it, and cannot be found under the
// requested name.
SceneObject& Popup(SceneObject& area, std::string name, Vec2 size)
{
    SceneObject& popup = UiBuilder::PopupWithOverlay(area, std::move(name), size);
    popup.SetName("Popup");
    return popup;
}

engine::Text& Label(SceneObject& parent, std::string name, std::string text, const Style& style, Color color, FontStyle fontStyle = FontStyle::Normal,
    TextAnchor anchor = TextAnchor::MiddleCenter)
{
    SceneObject& object = UiBuilder::Label(parent, std::move(name), std::move(text), style, anchor, color);
    auto& label = *object.GetComponent<engine::Text>();
    label.fontStyle = fontStyle;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = style.FontSize();
    // Keeps the minimum from exceeding the maximum. If the small size comes to 18, a style of 30
    // may shrink to 18, while a style of 14 stays fixed at 14. Both sizes use the same scale, so
    // they can be compared.
    label.resizeTextMinSize = std::min(style.FontSize(), Style(Theme::SmallSize, style.scale).FontSize());
    // The text must not catch taps meant for a button or panel beneath it.
    label.raycastTarget = false;
    return label;
}

enum class Arrow { Previous, Next };

SceneObject& ArrowButton(SceneObject& parent, std::string name, Arrow arrow)
{
    // The button has no caption; its icon is the only mark. Callers place it again afterwards and
    // may give it another size, as the review card does with 56.
    SceneObject& button = UiBuilder::Button(parent, std::move(name), "", {}, ButtonStyle::Secondary, {64, 64});
    SceneObject& icon = UiBuilder::Image(button, "Icon", Theme::Icon(arrow == Arrow::Next ? "arrow_right" : "arrow_left"), Theme::Primary, {36, 36});
    icon.GetComponent<engine::Image>()->raycastTarget = false;
    return button;
}

// A card of the quick review: the Veyari text, the English text, its sound
// button, in that child order; arrows beside it when `arrows` names them.
SceneObject& ReviewCard(SceneObject& parent, const Style& style, const char* veyari, const char* english, const char* previous, const char* next)
{
    // The arrows at the card's edges, the sound button before the texts.
    SceneObject& card = UiBuilder::Panel(parent, "QuickReviewPanel", Theme::SurfaceAlt);
    // The texts keep to 0.34 to 0.86 of the width, which leaves the left part for an arrow and the
    // sound button and the right edge for the other arrow. Both start empty and are filled by
    // ShowCard.
    Area(Label(card, veyari, "", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(), {0.34f, 0.5f}, {0.86f, 0.92f});
    Area(Label(card, english, "", style, Theme::MutedInk).Owner(), {0.34f, 0.1f}, {0.86f, 0.5f});
    ExerciseSceneParts::SoundButton(card, 56).Rect().Place({0.25f, 0.5f}, {56, 56});
    card.FindChild("SoundBtn")->SetActive(true);
    // A null name leaves the arrow out altogether, so a caller must not expect to find a hidden
    // button in its place.
    if (previous)
        ArrowButton(card, previous, Arrow::Previous).Rect().Place({0, 0.5f}, {56, 56}, {10, 0}, {0, 0.5f});
    if (next)
        ArrowButton(card, next, Arrow::Next).Rect().Place({1, 0.5f}, {56, 56}, {-10, 0}, {1, 0.5f});
    return card;
}

// A part of a popup, from `min` to `max` (fractions of the popup).
struct Box {
    // Lets the same inner fractions serve boxes of different shapes. For a box from (0.03, 0.02)
    // to (0.5, 0.98), At({0, 0.86}) gives x = 0.03 and y = 0.02 + 0.86 * 0.96 = 0.8456 of the
    // popup.
    Vec2 min, max;
    // A point given in fractions of the box, in fractions of the popup.
    Vec2 At(Vec2 f) const { return {min.x + f.x * (max.x - min.x), min.y + f.y * (max.y - min.y)}; }
};

// Names, labels and the values in ScoreRows are matched by index. A row added or moved here needs
// the same change in all three, or points appear beside the wrong label.
constexpr std::array<const char*, 5> ScoreRowNames {"ListeningPointRow", "WritingPointRow", "ReadingPointRow", "SpeakingPointRow", "BonusPointRow"};
constexpr std::array<const char*, 5> ScoreRowLabels {"Listening", "Writing", "Reading", "Speaking", "Bonus"};

} // namespace

SceneObject& LessonComplete(SceneObject& area, ScreenLayout layout, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& popup = Popup(area, "LessonCompletePopUp", wide ? Vec2 {720, 470} : Vec2 {640, 620});
    Area(Label(popup, "TitleText", "Lesson complete", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(), {0.05f, 0.84f}, {0.95f, 0.96f});
    Area(Label(popup, "PointLb", "", style.Font(48), Theme::Primary, FontStyle::Bold).Owner(), {0.05f, 0.66f}, {0.95f, 0.84f});
    Area(Label(popup, "QuickReviewLb", "Quick review", style.Font(Theme::SmallSize), Theme::MutedInk, FontStyle::Bold).Owner(), {0.05f, 0.56f}, {0.95f, 0.65f});
    // The card is built here rather than by ReviewCard because its arrows stand outside it, on the
    // popup, and its sound button sits on the right. It uses the same child names, so ShowCard can
    // fill either kind.
    SceneObject& card = UiBuilder::Panel(popup, "QuickReviewPanel", Theme::SurfaceAlt);
    Area(card, {0.18f, 0.16f}, {0.82f, 0.55f});
    Area(Label(card, "VeyariText", "", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(), {0.06f, 0.5f}, {0.78f, 0.92f});
    Area(Label(card, "EnglishText", "", style, Theme::MutedInk).Owner(), {0.06f, 0.1f}, {0.78f, 0.5f});
    ExerciseSceneParts::SoundButton(card, 60).Rect().Place({1, 0.5f}, {60, 60}, {-16, 0}, {1, 0.5f});
    // 0.355 is the middle of the card's height, (0.16 + 0.55) / 2, which lines both arrows up with
    // it. Moving the card means moving this value too.
    ArrowButton(popup, "PreviousBtn", Arrow::Previous).Rect().Place({0.09f, 0.355f}, {64, 64});
    ArrowButton(popup, "NextBtn", Arrow::Next).Rect().Place({0.91f, 0.355f}, {64, 64});
    Area(Label(popup, "HintText", "Press Next to go on.", style.Font(Theme::SmallSize), Theme::MutedInk).Owner(), {0.05f, 0.03f}, {0.95f, 0.13f});
    return popup;
}

SceneObject& SetComplete(SceneObject& area, std::string name, SetOutcome outcome, ScreenLayout layout, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    // CardsMissed alone adds the review and the plain title; other outcomes get "Perfect set!" and
    // the scores across the whole popup.
    const bool withReview = outcome == SetOutcome::CardsMissed;
    // The review needs room beside the scores in landscape, so the popup grows from 600 to 980
    // wide; in portrait it goes below them, so the height grows from 620 to 900.
    const Vec2 size = withReview ? (wide ? Vec2 {980, 500} : Vec2 {640, 900}) : (wide ? Vec2 {600, 500} : Vec2 {600, 620});
    SceneObject& popup = Popup(area, std::move(name), size);
    // The scores fill the popup, or sit beside the review (landscape) or above it (portrait).
    const Box scores = !withReview ? Box {{0.06f, 0.02f}, {0.94f, 0.98f}}
        : wide                     ? Box {{0.03f, 0.02f}, {0.5f, 0.98f}}
                                   : Box {{0.05f, 0.42f}, {0.95f, 0.98f}};
    Area(Label(popup, "TitleText", withReview ? "Set complete" : "Perfect set!", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(),
        scores.At({0, 0.86f}), scores.At({1, 0.98f}));
    for (std::size_t i = 0; i < ScoreRowNames.size(); ++i) {
        SceneObject& row = UiBuilder::Panel(popup, ScoreRowNames[i], i % 2 ? Color::Clear() : Theme::SurfaceAlt);
        // Each row is 0.1 high with a gap of 0.01. Row 0 spans 0.74 to 0.84 and row 4 spans 0.30
        // to 0.40, which leaves the total, at 0.14 to 0.26, clear below. A sixth row would run
        // into it.
        const float top = 0.84f - 0.11f * static_cast<float>(i);
        Area(row, scores.At({0, top - 0.1f}), scores.At({1, top}));
        Area(Label(row, "Label", ScoreRowLabels[i], style, Theme::Ink, FontStyle::Normal, TextAnchor::MiddleLeft).Owner(), {0.05f, 0}, {0.7f, 1});
        Area(Label(row, "PointText", "0", style, Theme::Ink, FontStyle::Bold, TextAnchor::MiddleRight).Owner(), {0.7f, 0}, {0.95f, 1});
    }
    Area(Label(popup, "TotalScoreText", "", style, Theme::Primary, FontStyle::Bold).Owner(), scores.At({0, 0.14f}), scores.At({1, 0.26f}));
    Area(Label(popup, "HintText", "Press Next to go on.", style.Font(Theme::SmallSize), Theme::MutedInk).Owner(), scores.At({0, 0.02f}), scores.At({1, 0.12f}));
    if (withReview) {
        // Chosen to miss the score box: in landscape it begins at x 0.53 where the scores end at
        // 0.5, in portrait it ends at y 0.4 where they begin at 0.42.
        const Box review = wide ? Box {{0.53f, 0.1f}, {0.97f, 0.9f}} : Box {{0.05f, 0.03f}, {0.95f, 0.4f}};
        Area(Label(popup, "QuickReviewLb", "Cards to practise", style.Font(Theme::SmallSize), Theme::MutedInk, FontStyle::Bold).Owner(),
            review.At({0, 0.86f}), review.At({1, 1}));
        Area(ReviewCard(popup, style, "VeyariText", "EnglishText", "PreviousBtn", "NextBtn"), review.At({0, 0.05f}), review.At({1, 0.82f}));
    }
    return popup;
}

SceneObject& SingleExercisePoint(SceneObject& area, ScreenLayout layout, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& popup = Popup(area, "SingleExercisePointPopUp", wide ? Vec2 {640, 480} : Vec2 {620, 640});
    SceneObject& border = UiBuilder::Image(popup, "borderImage", SpriteLibrary::Get("ring", 20), Theme::Primary);
    border.Rect().Stretch();
    // The ring is stretched over the whole popup, so it must let taps through to the controls.
    border.GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& feathers = UiBuilder::Image(popup, "feathersImage", SpriteLibrary::Get("feathers"), Color::White(), {192, 96});
    feathers.Rect().Place({0.5f, 1}, {192, 96}, {0, -20}, {0.5f, 1});
    feathers.GetComponent<engine::Image>()->raycastTarget = false;
    Area(Label(popup, "TitleText", "", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(), {0.06f, 0.58f}, {0.94f, 0.72f});
    Area(Label(popup, "PointText", "", style.Font(48), Theme::Primary, FontStyle::Bold).Owner(), {0.06f, 0.38f}, {0.94f, 0.56f});
    SceneObject& card = ReviewCard(popup, style, "VeyariText", "EnglishText", "PreviousToPromptCardBtn", "NextToRespondsCardBtn");
    Area(card, {0.06f, 0.24f}, {0.94f, 0.56f});
    // Hidden until a caller shows it. Its area, 0.24 to 0.56, covers that of PointText, 0.38 to
    // 0.56, so the two cannot be read at the same time.
    card.SetActive(false);
    SceneObject& next = UiBuilder::Button(popup, "NextFrameButton", "Continue", {}, ButtonStyle::Primary, {280, Theme::ControlHeight}, style);
    next.Rect().Place({0.5f, 0}, {280, Theme::ControlHeight}, {0, 28}, {0.5f, 0});
    return popup;
}

SceneObject& UnitComplete(SceneObject& area, ScreenLayout layout, const Style& style)
{
    const bool wide = layout == ScreenLayout::Landscape;
    SceneObject& popup = Popup(area, "UnitCompletePopUp", wide ? Vec2 {720, 560} : Vec2 {640, 760});
    Area(Label(popup, "CaptionText", "Unit complete", style.Font(Theme::SmallSize), Theme::MutedInk, FontStyle::Bold).Owner(), {0.05f, 0.88f}, {0.95f, 0.96f});
    Area(Label(popup, "UnitNameText", "", style.Font(Theme::TitleSize), Theme::Ink, FontStyle::Bold).Owner(), {0.05f, 0.76f}, {0.95f, 0.88f});
    Area(Label(popup, "PointText", "", style.Font(48), Theme::Primary, FontStyle::Bold).Owner(), {0.05f, 0.62f}, {0.95f, 0.76f});
    Area(Label(popup, "MessageText", "", style, Theme::Ink).Owner(), {0.08f, 0.48f}, {0.92f, 0.62f});
    SceneObject& review = UiBuilder::Image(popup, "StartReviewBtn", SpriteLibrary::Get("fire_dead"), Color::White(), {128, 128});
    // Turns the picture into something OnClick can wire; without a Button component that helper
    // returns and the tap has no effect.
    review.AddComponent<engine::Button>();
    review.Rect().Place({0.5f, 0.36f}, {112, 112});
    Area(Label(popup, "StartReviewText", "Review this unit", style.Font(Theme::SmallSize), Theme::MutedInk).Owner(), {0.05f, 0.19f}, {0.95f, 0.25f});
    SceneObject& back = UiBuilder::Button(popup, "BackToUnitsBtn", "Back to units", {}, ButtonStyle::Outline, {280, Theme::ControlHeight}, style);
    back.Rect().Place({0.5f, 0}, {280, Theme::ControlHeight}, {0, 24}, {0.5f, 0});
    return popup;
}

SceneObject& NextFrameButton(SceneObject& area, std::string name, const Style& style)
{
    // The bar's name has to be made before `name` is moved into the button further down.
    SceneObject& bar = UiBuilder::Panel(area, name + "Bar", Theme::SurfaceAlt);
    // Anchored to both bottom corners with a width delta of 0, the bar follows the width of the
    // area and keeps a fixed height.
    bar.Rect().SetAnchors({0, 0}, {1, 0});
    bar.Rect().SetPivot({0.5f, 0});
    bar.Rect().SetSizeDelta({0, NextFrameBarHeight});
    bar.Rect().SetAnchoredPosition({});
    SceneObject& button = UiBuilder::Button(bar, std::move(name), "Next", {}, ButtonStyle::Primary, {280, Theme::ControlHeight}, style);
    button.Rect().Place({1, 0.5f}, {280, Theme::ControlHeight}, {-24, 0}, {1, 0.5f});
    // The bar starts hidden although the button itself is returned. SetShown on that button also
    // switches its parent, and so brings up the bar.
    bar.SetActive(false);
    return button;
}

void RaiseOverKeyboards(SceneObject& canvas, OrientationAdjust& adjust, const TwinOf<std::vector<SceneObject*>>& parts)
{
    auto layer = [&canvas](const char* name, const std::vector<SceneObject*>& moved) -> SceneObject& {
        SceneObject& over = canvas.CreateChild(name);
        over.Rect().Stretch(0, 0, 0, 0);
        // Parts are moved in the order of the vector, and null entries are passed over, so a
        // caller may list parts that a screen lacks.
        for (SceneObject* part : moved)
            if (part)
                part->SetParent(&over);
        return over;
    };
    SceneObject& landscape = layer("TopLayerL", parts.landscape);
    SceneObject& portrait = layer("TopLayerP", parts.portrait);
    // Once moved, the parts no longer lie under their former parents and do not follow them when
    // those are hidden. Registering the two layers lets the orientation switch handle them; the
    // pair is landscape first, portrait second.
    adjust.alsoSwitched.push_back({&landscape, &portrait});
}

void SetShown(SceneObject* popup, bool shown)
{
    if (!popup)
        return;
    // Both flags are set, since the popup cannot be seen under a hidden parent, and a parent left
    // on would stay on screen after the popup had gone.
    popup->SetActive(shown);
    if (SceneObject* parent = popup->Parent())
        parent->SetActive(shown);
}

void SetShown(const Handle<SceneObject>& popup, bool shown) { SetShown(popup.Get(), shown); }

bool IsShowing(const Handle<SceneObject>& popup)
{
    const SceneObject* p = popup.Get();
    // Looks at the popup's own flag and its parent's, no higher: a popup inside a hidden layout
    // still counts as showing. A null handle gives false.
    return p && p->ActiveSelf() && (!p->Parent() || p->Parent()->ActiveSelf());
}

std::string ShortestNumber(float value)
{
    std::array<char, 32> buffer {};
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float: 2.0f becomes "2" and 2.5f becomes "2.5". It adds no terminating zero, so the string
    // is built from the range up to `end`.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// 5 gives "+5 XP" and 2.5 gives "+2.5 XP".
std::string PointsText(float points) { return "+" + ShortestNumber(points) + " XP"; }

std::string_view PraiseTitle(float score)
{
    // Inclusive upper bounds, each giving the title at the same index: a score of 4 takes title 0,
    // 4.5 takes title 1 and 14 takes title 4. Above 14 the last title is used. PraiseTitles
    // therefore needs at least as many entries as there are steps.
    constexpr std::array<float, 5> Steps {4, 7, 9, 12, 14};
    for (std::size_t i = 0; i < Steps.size(); ++i)
        if (score <= Steps[i])
            return WendroMessage::PraiseTitles[i];
    return WendroMessage::PraiseTitles.back();
}

std::string_view WrongExclamation()
{
    // Static, so it is seeded once and later calls continue the sequence. The distribution
    // includes both ends, hence the size minus one, and the list must not be empty or that
    // subtraction would wrap.
    static std::mt19937 generator {std::random_device {}()};
    return WendroMessage::WrongExclamations[std::uniform_int_distribution<std::size_t>(0, WendroMessage::WrongExclamations.size() - 1)(generator)];
}

void OnClick(SceneObject* object, const Object& owner, std::function<void()> onClick)
{
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button)
        return;
    // Replaces the earlier handlers instead of adding to them, so a popup can be wired anew for
    // each card without one tap running several callbacks.
    button->OnClick.Clear();
    button->OnClick.Subscribe(owner, std::move(onClick));
}

void SetText(SceneObject* parent, std::string_view name, const std::string& text)
{
    // A missing parent, child or text component is passed over in silence, so a misspelt name
    // shows up only as a label that never changes.
    SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    if (auto* label = child ? child->GetComponent<engine::Text>() : nullptr)
        label->text = text;
}

void ShowCard(SceneObject& panel, const CardObj& card, const Object& owner,
    const std::function<void(const std::string& soundPath, Handle<engine::Button> button)>& play)
{
    SetText(&panel, "VeyariText", TextOrEmpty(card.veyariText));
    SetText(&panel, "EnglishText", TextOrEmpty(card.englishText));
    SceneObject* sound = panel.FindChild("SoundBtn");
    const Handle<engine::Button> button(sound ? sound->GetComponent<engine::Button>() : nullptr);
    // The handler keeps its own copies of `play` and the path, so neither the card nor the
    // caller's function has to outlive this call. Showing the next card replaces the handler
    // through OnClick.
    OnClick(sound, owner, [play, path = TextOrEmpty(card.soundPath), button] { play(path, button); });
}

void ScoreRows(SceneObject& popup, float reading, float writing, float speaking, float listening, float bonus)
{
    // The parameters come in another order than the rows, and this array does the sorting. For
    // reading 2, writing 1, speaking 0, listening 3 and bonus 0.5, the rows show 3, 1, 2, 0 and
    // 0.5, and the total is 6.5.
    const std::array<float, 5> values {listening, writing, reading, speaking, bonus};
    for (std::size_t i = 0; i < ScoreRowNames.size(); ++i)
        SetText(popup.FindChild(ScoreRowNames[i]), "PointText", ShortestNumber(values[i]));
    SetText(&popup, "TotalScoreText", "TOTAL    " + ShortestNumber(reading + writing + speaking + listening + bonus) + " XP    EARNED");
    // Only the parent is switched on. A popup whose own flag is off stays hidden until SetShown is
    // called.
    if (SceneObject* parent = popup.Parent())
        parent->SetActive(true);
}

// With five cards, 4 and step 1 give 0, and 0 and step -1 give 4. A longer step past an end also
// lands on the first or last card, without carrying the remainder over. `count` should be above 0,
// as a step back from 0 in an empty list gives -1.
int Wrap(int index, int step, int count)
{
    const int next = index + step;
    if (next < 0)
        return count - 1;
    return next >= count ? 0 : next;
}

// Keeps the first card of each id in the original order: ids A, B, A give A, B. Null cards are
// dropped, so the result can be read without null tests. Each card is compared with all those kept
// so far, which suits short lists.
RecordList<CardObj> OnePerCardId(const RecordList<CardObj>& cards)
{
    RecordList<CardObj> unique;
    for (const auto& card : cards) {
        if (!card)
            continue;
        bool seen = false;
        for (const auto& kept : unique)
            seen = seen || kept->cardId == card->cardId;
        if (!seen)
            unique.push_back(card);
    }
    return unique;
}

} // namespace PlayerPopups
