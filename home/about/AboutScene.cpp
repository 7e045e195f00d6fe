#include "home/about/AboutScene.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AccessTokenHandler.h"
#include "home/about/AboutController.h"
#include "home/about/AboutModel.h"
#include "home/about/AboutUI.h"
#include "widgets/Theme.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr float BarHeight = 96;
constexpr float MenuHeight = 64;
constexpr float Margin = 24;
// The page's picture: as wide as the page, this high, drawn whole.
constexpr float PictureHeight = 320;

// The pages the menu offers: each button is named by its page's id.
struct MenuPage {
    const char* id;
    const char* label;
};
constexpr std::array<MenuPage, 4> Pages {{{"project", "Project"}, {"veyari", "Veyari"}, {"team", "Team"}, {"privacy", "Privacy"}}};

// Across the top: Back and the screen's title.
Button& BuildBar(SceneObject& canvas)
{
    SceneObject& bar = UiBuilder::Panel(canvas, "TopBar", Theme::Primary);
    ImageOf(bar).sprite = nullptr;
    bar.Rect().Place({0.5f, 1}, {0, BarHeight}, {0, 0}, {0.5f, 1});
    bar.Rect().SetAnchors({0, 1}, {1, 1});

    constexpr float Size = 52;
    SceneObject& back = UiBuilder::Image(bar, "BackBtn", Theme::Circle(), Color::Clear(), {Size, Size});
    back.AddComponent<Button>().targetGraphic = &ImageOf(back);
    back.Rect().Place({0, 0.5f}, {Size, Size}, {Margin, 0}, {0, 0.5f});
    UiBuilder::NoHits(UiBuilder::Image(back, "Icon", Theme::Icon("arrow_left"), Theme::OnPrimary, {Size * 0.5f, Size * 0.5f}));
    UiBuilder::QuietLabel(bar, "TitleText", "About Tavunai", Title, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold)
        .Rect()
        .Place({0, 0.5f}, {480, 48}, {Margin * 2 + Size, 0}, {0, 0.5f});
    return *back.GetComponent<Button>();
}

// The menu: a row of buttons sharing the width, under the bar.
SceneObject& BuildMenu(SceneObject& canvas)
{
    SceneObject& menu = canvas.CreateChild("aboutMenuContent");
    menu.Rect().SetAnchors({0, 1}, {1, 1});
    menu.Rect().SetPivot({0.5f, 1});
    menu.Rect().SetSizeDelta({-2 * Margin, MenuHeight});
    menu.Rect().SetAnchoredPosition({0, -BarHeight - 16});
    constexpr float Gap = 12;
    const float share = 1.0f / static_cast<float>(Pages.size());
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        SceneObject& button = UiBuilder::Button(menu, Pages[i].id, Pages[i].label, {}, ButtonStyle::Secondary);
        const float left = share * static_cast<float>(i);
        button.Rect().SetAnchors({left, 0}, {left + share, 1});
        button.Rect().SetSizeDelta({-Gap, 0});
        button.Rect().SetAnchoredPosition({0, 0});
        Text& label = TextOf(*button.FindChild("Text"));
        label.fontStyle = FontStyle::Normal;
        label.wrap = false;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = Theme::SmallSize;
        label.resizeTextMaxSize = Theme::BodySize;
    }
    return menu;
}

struct Page {
    SceneObject& content;
    Text& text;
    SceneObject& picture;
};

// The page: its text, and its picture under it, in one scrolled column.
Page BuildPage(SceneObject& canvas)
{
    ScrollView scroll = UiBuilder::Scroll(canvas, "AboutScroll");
    scroll.root.Rect().Stretch(Margin, Margin, Margin, BarHeight + 16 + MenuHeight + 16);
    scroll.scroll.horizontal = false;
    scroll.scroll.hideBarsThatFit = true;

    SceneObject& text = UiBuilder::Label(scroll.content, "aboutTextMesh", "Choose a page from the menu.", {}, TextAnchor::UpperLeft, Theme::Ink);
    text.Rect().SetAnchors({0, 1}, {1, 1});
    text.Rect().SetSizeDelta({-16, 400});
    text.Rect().SetLocalPosition({0, -200});
    TextOf(text).richText = true;
    TextOf(text).raycastTarget = false;

    SceneObject& picture = UiBuilder::Image(scroll.content, "aboutImage", nullptr, Color::White(), {0, PictureHeight});
    picture.Rect().SetAnchors({0, 1}, {1, 1});
    picture.Rect().SetSizeDelta({-16, PictureHeight});
    ImageOf(picture).preserveAspect = true;
    ImageOf(picture).raycastTarget = false;
    picture.SetActive(false);
    return {scroll.content, TextOf(text), picture};
}

// The model's busy line: at the foot of the screen, taking no taps, so that
// the menu stays in reach while a page or its picture loads.
SceneObject& BuildBusyLine(SceneObject& canvas)
{
    SceneObject& pill = UiBuilder::Panel(canvas, "LoadingPanel", Theme::Ink);
    pill.Rect().Place({0.5f, 0}, {240, 44}, {0, Margin}, {0.5f, 0});
    ImageOf(pill).SetSprite(Theme::Rounded());
    ImageOf(pill).raycastTarget = false;
    UiBuilder::QuietLabel(pill, "Text", "Please wait...", Small, TextAnchor::MiddleCenter, Theme::OnPrimary).Rect().Stretch();
    pill.SetActive(false);
    return pill;
}

} // namespace

void BuildAboutScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    auto& ui = canvas.AddComponent<AboutUI>();
    canvas.AddComponent<AboutController>();
    auto& model = canvas.AddComponent<AboutModel>();
    canvas.AddComponent<AccessTokenHandler>();

    Page page = BuildPage(canvas);
    Button& back = BuildBar(canvas);
    SceneObject& menu = BuildMenu(canvas);

    ui.aboutTextMesh = &page.text;
    ui.aboutScrollContent = &page.content;
    ui.aboutImage = &page.picture;
    ui.aboutMenuContent = &menu;
    model.loadingPanel = &BuildBusyLine(canvas);
    back.OnClick.Subscribe(ui, &AboutUI::BackBtnClick);
}
