/*
 * Builds the settings screen's object tree in code, as a landscape and a portrait copy that share
 * one SettingUI on the canvas. Each copy is assembled tab by tab into structs of references
 * (Copies and its parts), while the row templates and modal panels are made once for both.
 * BuildSettingScene then works in three passes: create the objects, store them in SettingUI's
 * handles as landscape/portrait pairs, and subscribe the handlers to the controls. The structs are
 * locals that carry references from the building pass to the other two, so a control must be
 * created and returned before it can be stored or bound. Creation order is also drawing order
 * among siblings, which several builders rely on.
 */
#include "account/settings/SettingScene.h"

#include <string>

#include "account/BadgePictures.h"
#include "account/onboarding/LearningPathProperty.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "account/settings/PickerController.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingModel.h"
#include "account/settings/SettingUI.h"
#include "account/settings/TimePicker.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/DeviceChange.h"
#include "foundation/GalleryImgProperty.h"
#include "foundation/OrientationAdjust.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Body = Style {};
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr Style Name = Style {}.Font(30);
constexpr float Margin = 16;
constexpr float Inset = 24;   // of a tab panel's contents from its edges
constexpr float RowStep = 80; // between the rows of a tab
// The height equals RowStep - 16, the height of a row's label, so a switch and its label share the
// same top and bottom.
constexpr Vec2 SwitchSize {104, 64};
constexpr float GalleryPage = 500; // the pager's step and the thumbnails' spacing
// Narrower than GalleryPage by 20, which is the gap seen between neighbouring thumbnails when they
// are spaced one page apart.
constexpr Vec2 ThumbnailSize {480, 220};
constexpr float TabColumnWidth = 280;
constexpr float SideMenuWidth = 220;  // slides 220 units, from x = -110 (aside) to 110 (in view)
constexpr float ChoiceRowWidth = 600; // a learning speed's row, and the path button above the speeds

// What differs between the two layouts: the bar's height and the width of a tab's contents.
struct Layout {
    // Appended to most object names, so the same control is, for example, "pushSwitchBtnL" in one
    // copy and "pushSwitchBtnP" in the other.
    const char* suffix;
    ScreenLayout shape;
    float barHeight;
    // A constant, not measured from the panel: the builders compute positions from it before any
    // layout pass. It has to agree with the Stretch margins given to the tab area in
    // BuildLandscape and BuildPortrait.
    float width; // of a tab panel

    constexpr bool Wide() const { return shape == ScreenLayout::Landscape; }
};
// 1280 - 280 - 3 * 16 = 952. The three margins are left of the tab column, between the column and
// the open tab, and right of the tab.
constexpr Layout Landscape {"L", ScreenLayout::Landscape, 88, 1280 - TabColumnWidth - 3 * Margin};
// 720 - 2 * 16 = 688: there is no tab column here, because the tab buttons sit in the side menu
// that slides over the tab.
constexpr Layout Portrait {"P", ScreenLayout::Portrait, 120, 720 - 2 * Margin};

// The object must carry an InputField, since the component pointer is dereferenced directly.
InputField& FieldOf(SceneObject& object) { return *object.GetComponent<InputField>(); }

// Anchor and pivot are both the parent's top left corner, so x counts rightwards and y is negative
// downwards: y = -24 puts the object's top 24 units below the parent's. The object is returned so
// that a builder call can be wrapped in this one.
SceneObject& TopLeft(SceneObject& object, Vec2 size, float x, float y)
{
    object.Rect().Place({0, 1}, size, {x, y}, {0, 1});
    return object;
}
// As TopLeft but from the right corner: a negative x moves the object inwards, so x = -Inset
// leaves a gap of 24 at the right edge.
SceneObject& TopRight(SceneObject& object, Vec2 size, float x, float y)
{
    object.Rect().Place({1, 1}, size, {x, y}, {1, 1});
    return object;
}
// Here x is the distance between the object's middle and the parent's middle; 0 centres it
// whatever the sizes are.
SceneObject& TopCentre(SceneObject& object, Vec2 size, float x, float y)
{
    object.Rect().Place({0.5f, 1}, size, {x, y}, {0.5f, 1});
    return object;
}

// A muted heading over a group of a tab.
SceneObject& Heading(SceneObject& panel, std::string name, std::string text, float x, float y, float width)
{
    return TopLeft(UiBuilder::QuietLabel(panel, std::move(name), std::move(text), Small, TextAnchor::MiddleLeft, Theme::MutedInk, FontStyle::Bold),
        {width, 32}, x, y);
}

// A row of a tab: its label at the left, a thin line under it.
void RowLabel(SceneObject& panel, const Layout& layout, std::string name, std::string text, float y)
{
    // Labels take the row's full text width up to one Margin before the switch. In landscape that
    // is 952 - 48 - 104 - 16 = 784 units.
    SceneObject& label = UiBuilder::QuietLabel(panel, std::move(name), std::move(text), Body, TextAnchor::MiddleLeft, Theme::Ink);
    TopLeft(label, {layout.width - 2 * Inset - SwitchSize.x - Margin, RowStep - 16}, Inset, y);
    SceneObject& line = UiBuilder::Image(panel, "Line", nullptr, Theme::Line, {layout.width - 2 * Inset, 1});
    // The label is 64 high and the line lies 72 below the row's top, so it falls halfway into the
    // 16 units between this row and the next.
    TopLeft(line, {layout.width - 2 * Inset, 1}, Inset, y - RowStep + 8);
    UiBuilder::NoHits(line);
}

// A switch row: the label and, at the right, the switch (its face the screen's).
Button& SwitchRow(SceneObject& panel, const Layout& layout, std::string button, std::string label, float y, const std::shared_ptr<Sprite>& face)
{
    // This call has to come before the next statement, which moves from `button`; here the name is
    // still copied. The label's name gets no layout suffix, unlike the switch's.
    RowLabel(panel, layout, button + "Text", std::move(label), y);
    SceneObject& control = UiBuilder::PictureButton(panel, std::move(button) + layout.suffix, face, Color::White(), SwitchSize);
    // Centres the switch on the label's height. With the present sizes the offset is (80 - 16 -
    // 64) / 2 = 0; a switch 40 high would sit 12 units lower.
    TopRight(control, SwitchSize, -Inset, y - (RowStep - 16 - SwitchSize.y) / 2);
    return ButtonOf(control);
}

// Each panel fills the whole area, so the six of a layout lie exactly on top of each other and one
// at a time should be active.
SceneObject& TabPanel(SceneObject& area, std::string name)
{
    SceneObject& panel = UiBuilder::Panel(area, std::move(name), Theme::Surface);
    panel.Rect().Stretch();
    return panel;
}

// A wrapped label whose edit field lies over it (hidden), with the field's
// Save button beside it, shown and hidden with the field.
struct Editable {
    // The references point at components owned by the scene objects, so an Editable stays usable
    // as long as those objects exist and owns nothing itself.
    Text& label;
    InputField& field;
    Button& edit;
    // The button is a child of the field's object, which is why toggling the field is enough to
    // toggle both.
    Button& save;
};
// `label`, `field` and `edit` name the three controls, each with the layout's suffix.
struct EditableNames {
    // String literals without the suffix; EditableText adds it to each of the four.
    const char* heading;
    const char* label;
    const char* field;
    const char* edit;
};
// `at` is the top left corner of the heading. Label and field both start 40 below it, so the text
// and its editor occupy the same spot, and the block takes 40 + height units in total.
Editable EditableText(SceneObject& panel, const Layout& layout, const EditableNames& names, const std::string& heading, Vec2 at, float width, float height)
{
    const std::string s = layout.suffix;
    // The heading stops 60 short of the right edge to clear the edit button, which is 40 wide.
    Heading(panel, names.heading + s, heading, at.x, at.y, width - 60);
    SceneObject& edit = UiBuilder::IconButton(panel, names.edit + s, "edit", 40, Theme::SurfaceAlt, Theme::Primary);
    TopLeft(edit, {40, 40}, at.x + width - 40, at.y + 4);
    SceneObject& label = UiBuilder::QuietLabel(panel, names.label + s, "", Body, TextAnchor::UpperLeft, Theme::Ink);
    TopLeft(label, {width, height}, at.x, at.y - 40);
    // The text is typed by the user, so tags in it are shown as typed instead of being interpreted
    // as formatting.
    TextOf(label).richText = false;
    constexpr float SaveWidth = 110;
    // Leaves room at the right for Save and a gap. With the landscape text width of 576 the field
    // gets 576 - 110 - 16 = 450 units.
    const Vec2 fieldSize {width - SaveWidth - Margin, Theme::ControlHeight};
    SceneObject& field = UiBuilder::InputField(panel, names.field + s, "", InputField::ContentType::Standard, fieldSize);
    TopLeft(field, fieldSize, at.x, at.y - 40);
    SceneObject& save = UiBuilder::Button(field, "SaveBtn", "Save", {}, ButtonStyle::Primary, {SaveWidth, Theme::ControlHeight});
    // Anchored to the middle of the field's right edge with its own left edge as pivot, so it lies
    // outside the field. In the example above it runs from 466 to 576 and ends flush with the
    // label.
    save.Rect().Place({1, 0.5f}, {SaveWidth, Theme::ControlHeight}, {Margin, 0}, {0, 0.5f});
    // Reading is the starting state: the label shows, and the editor waits until it is activated.
    field.SetActive(false);
    return {TextOf(label), FieldOf(field), ButtonOf(edit), ButtonOf(save)};
}

// The profile column, the two editable texts and the gallery flattened into one record, so the
// steps that store and bind controls need not know how the tab was split up while building.
struct Profile {
    Image& picture;
    Button& pictureButton;
    Text& name;
    Image& fire;
    Image& social;
    Image& level;
    Editable aboutMe;
    Editable location;
    SceneObject& strip;
    Button& previous;
    Button& next;
    Button& upload;
};

// The profile's column: the round picture with its change button, the
// name, and the three badges under it, hidden until the stored record shows them.
struct ProfileColumn {
    Image& picture;
    Button& pictureButton;
    Text& name;
    Image& fire;
    Image& social;
    Image& level;
    float bottom; // below the badges
};

// Side of a badge. Three of them with two gaps of 12 make a group 3 * 72 + 24 = 240 wide.
constexpr float Badge = 72;

// Works downwards from the panel's top with fixed offsets and reports where the badges end, so
// that the portrait layout can continue below. `columnWidth` is the space in which the picture,
// name and badges are centred.
ProfileColumn BuildProfileColumn(SceneObject& panel, const Layout& layout, float columnWidth)
{
    const std::string s = layout.suffix;
    const float pictureSize = layout.Wide() ? 180 : 200;
    const float columnX = Inset;
    // The round profile picture: a placeholder, the picture, a cut-out in the panel's colour.
    SceneObject& frame = panel.CreateChild("ProfileImgFrame" + s);
    // Centres the square in the column: in landscape its left edge is at 24 + (280 - 180) / 2 =
    // 74.
    TopLeft(frame, {pictureSize, pictureSize}, columnX + (columnWidth - pictureSize) / 2, -Inset);
    SceneObject& placeholder = UiBuilder::Image(frame, "Placeholder", nullptr, Theme::Accent, {pictureSize, pictureSize});
    placeholder.Rect().Stretch();
    UiBuilder::NoHits(placeholder);
    SceneObject& icon = UiBuilder::Image(placeholder, "Icon", Theme::Icon("user"), Theme::OnPrimary, {pictureSize * 0.6f, pictureSize * 0.6f});
    UiBuilder::NoHits(icon);
    // Starts without a sprite and fully clear, so the placeholder and its icon beneath remain
    // visible until a picture is set and the colour changed.
    SceneObject& picture = UiBuilder::Image(frame, "profileImg" + s, nullptr, Color::Clear(), {pictureSize, pictureSize});
    picture.Rect().Stretch();
    UiBuilder::NoHits(picture);
    // Drawn after the picture so that it covers the picture's corners. Its tint must equal the tab
    // panel's colour, Theme::Surface; with another colour the square outline would become visible.
    SceneObject& cutout = UiBuilder::Image(frame, "Cutout", SpriteLibrary::Get("round_cutout"), Theme::Surface, {pictureSize, pictureSize});
    cutout.Rect().Stretch();
    UiBuilder::NoHits(cutout);
    // Made last in the frame, so that the cut-out does not cover it. It sits in the frame's bottom
    // right corner.
    SceneObject& change = UiBuilder::IconButton(frame, "ProfileImgBtn" + s, "camera", 52, Theme::Primary, Theme::OnPrimary);
    change.Rect().Place({1, 0}, {52, 52}, {0, 0}, {1, 0});

    SceneObject& name = UiBuilder::QuietLabel(panel, "userNameText" + s, "", Name, TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold);
    TopLeft(name, {columnWidth, 48}, columnX, -Inset - pictureSize - 12);
    // A long name stays on one line and shrinks, from the Name size at most down to the small
    // size, instead of wrapping into the badges below.
    TextOf(name).wrap = false;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = Theme::SmallSize;
    TextOf(name).resizeTextMaxSize = Name.FontSize();

    // The name takes 48 units starting 12 below the picture, so 72 leaves another 12 before the
    // badges. In landscape this gives -24 - 180 - 72 = -276.
    const float badgesY = -Inset - pictureSize - 72;
    auto badge = [&](const char* badgeName, int slot) -> Image& {
        SceneObject& image = UiBuilder::Image(panel, badgeName + s, nullptr, Color::White(), {Badge, Badge});
        // Slot 0 starts half the group's width left of the column's middle. In landscape the
        // middle is 164, so the badges start at 44, 128 and 212 and the group ends at 284.
        TopLeft(image, {Badge, Badge}, columnX + columnWidth / 2 - 1.5f * Badge - 12 + static_cast<float>(slot) * (Badge + 12), badgesY);
        ImageOf(image).preserveAspect = true;
        UiBuilder::NoHits(image);
        image.SetActive(false);
        return ImageOf(image);
    };
    Image& fire = badge("fireBadgeImg", 0);
    Image& social = badge("socialBadgeImg", 1);
    Image& level = badge("levelBadgeImg", 2);
    // The list is positional. The three badges have the same type, so exchanging two of them would
    // compile and show the wrong badge.
    return {ImageOf(picture), ButtonOf(change), TextOf(name), fire, social, level, badgesY - Badge};
}

// The gallery under its heading at `y`, `textX` from the left and `textWidth`
// wide: the strip of thumbnails in its viewport, the upload button, the pager
// and the hint.
struct Gallery {
    // The object that moves when paging; the viewport around it stays where it is.
    SceneObject& strip;
    Button& previous;
    Button& next;
    Button& upload;
};

// Takes 40 for the heading, 220 for the strip, 8 of gap and 32 for the hint, so the gallery ends
// 300 units below `y`.
Gallery BuildGallery(SceneObject& panel, const Layout& layout, float textX, float textWidth, float y)
{
    const std::string s = layout.suffix;
    Heading(panel, "GalleryHeading" + s, "Gallery", textX, y, textWidth);
    SceneObject& viewport = panel.CreateChild("GalleryViewport" + s);
    // Pivoted at its middle: the strip's local position (0, 0) shows the first page.
    viewport.Rect().Place({0, 1}, {GalleryPage, ThumbnailSize.y}, {textX + textWidth / 2, y - 40 - ThumbnailSize.y / 2});
    // The mask clips the thumbnails that lie on other pages but does not draw its own graphic,
    // hence the separate background image that follows.
    viewport.AddComponent<Mask>().showMaskGraphic = false;
    SceneObject& back = UiBuilder::Image(viewport, "Back", nullptr, Theme::SurfaceAlt, {GalleryPage, ThumbnailSize.y});
    back.Rect().Stretch();
    UiBuilder::NoHits(back);
    SceneObject& strip = viewport.CreateChild("galleryImgPanel" + s);
    // Exactly one page in size and centred. Shifting it by a multiple of GalleryPage brings
    // another page into the viewport.
    strip.Rect().Place({0.5f, 0.5f}, {GalleryPage, ThumbnailSize.y});
    // A child of the viewport and not of the strip: it keeps its place when the strip moves and is
    // not counted among the thumbnails. Being created after the strip, it is drawn over it.
    SceneObject& upload = UiBuilder::Button(viewport, "imgUploadBtn" + s, "Add a picture", {}, ButtonStyle::Outline, {280, Theme::ControlHeight});
    upload.SetActive(false);

    // Centres the 48 unit buttons on the strip's height: 40 for the heading, then (220 - 48) / 2 =
    // 86, so 126 below `y`.
    const float pagerY = y - 40 - (ThumbnailSize.y - 48) / 2;
    SceneObject& previous = UiBuilder::IconButton(panel, "galleryPreviousBtn" + s, "arrow_left", 48, Theme::SurfaceAlt, Theme::Primary);
    // The arrows stand 8 units outside the viewport. In landscape, with textX 352 and textWidth
    // 576, this one runs from 334 to 382 and the viewport starts at 390.
    TopLeft(previous, {48, 48}, textX + (textWidth - GalleryPage) / 2 - 48 - 8, pagerY);
    SceneObject& next = UiBuilder::IconButton(panel, "gallerNextBtn" + s, "arrow_right", 48, Theme::SurfaceAlt, Theme::Primary);
    TopLeft(next, {48, 48}, textX + (textWidth + GalleryPage) / 2 + 8, pagerY);
    // The strip is still empty, so there is no page to turn to and both arrows start disabled.
    ButtonOf(previous).SetInteractable(false);
    ButtonOf(next).SetInteractable(false);
    SceneObject& hint = UiBuilder::QuietLabel(panel, "GalleryHint" + s, "Tap a picture to add another.", Small, TextAnchor::MiddleCenter, Theme::MutedInk);
    TopLeft(hint, {textWidth, 32}, textX, y - 40 - ThumbnailSize.y - 8);
    return {strip, ButtonOf(previous), ButtonOf(next), ButtonOf(upload)};
}

// The Profile tab. Landscape: the picture, name and badges in a column at
// the left, the texts and the gallery at the right. Portrait: one column.
Profile BuildProfile(SceneObject& panel, const Layout& layout)
{
    // 280 beside the texts in landscape, or the tab's width less both insets, 688 - 48 = 640, in
    // portrait.
    const float columnWidth = layout.Wide() ? 280 : layout.width - 2 * Inset;
    const ProfileColumn column = BuildProfileColumn(panel, layout, columnWidth);

    // The texts and the gallery: beside the column, or under it.
    const float textX = layout.Wide() ? Inset + columnWidth + 2 * Inset : Inset;
    // In landscape the texts start at 24 + 280 + 48 = 352 and get 952 - 352 - 24 = 576 units. In
    // portrait they are as wide as the column above them.
    const float textWidth = layout.Wide() ? layout.width - textX - Inset : columnWidth;
    // Landscape starts again at the top, next to the picture. Portrait goes on below the badges:
    // these end at -368, so the texts begin at -416.
    float y = layout.Wide() ? -Inset : column.bottom - 2 * Inset;
    Editable aboutMe = EditableText(
        panel, layout, {"AboutMeHeading", "aboutMeText", "aboutMeIF", "AboutMeEditBtn"}, "About me", {textX, y}, textWidth, layout.Wide() ? 96 : 110);
    // Covers the heading's 40 and the text's height plus a gap: 40 + 96 + 14 in landscape, 40 +
    // 110 + 20 in portrait. A change to the text's height above has to be made here as well.
    y -= layout.Wide() ? 150 : 170;
    Editable location
        = EditableText(panel, layout, {"LocationHeading", "LocationText", "locationIF", "LocationEditBtn"}, "Location", {textX, y}, textWidth, 48);
    // 40 for the heading, 48 for the text and 32 of gap before the gallery. The gallery's heading
    // thus lies at -294 in landscape and -706 in portrait.
    y -= 120;
    const Gallery gallery = BuildGallery(panel, layout, textX, textWidth, y);
    // The order must follow the members of Profile. Neighbours often share a type (three images,
    // three buttons), so the compiler does not notice a swap.
    return {column.picture, column.pictureButton, column.name, column.fire, column.social, column.level, aboutMe, location, gallery.strip,
        gallery.previous, gallery.next, gallery.upload};
}

// The switches are kept as buttons, while the reminder's time row is kept as an object because it
// is shown and hidden as a whole.
struct Notifications {
    Button& push;
    Button& email;
    Button& motivation;
    Button& news;
    SceneObject& timePanel;
    Text& timeText;
    Button& timeButton;
};

// All switches start with the `off` face, which is a starting picture and not a stored value.
Notifications BuildNotifications(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& off)
{
    const std::string s = layout.suffix;
    float y = -Inset;
    Button& push = SwitchRow(panel, layout, "pushSwitchBtn", "Push notifications", y, off);
    // Each following row lowers `y` inside the call's argument, so the rows lie at -24, -104, -184
    // and -264. Reordering these statements reorders the rows, and removing one closes the gap.
    Button& email = SwitchRow(panel, layout, "emailSwitchBtn", "E-mail notifications", y -= RowStep, off);
    Button& motivation = SwitchRow(panel, layout, "motivationSwitchBtn", "Daily reminder", y -= RowStep, off);
    Button& news = SwitchRow(panel, layout, "newsEventSwitchBtn", "News and events", y -= RowStep, off);
    // The reminder's time: shown while the reminder is on.
    SceneObject& timePanel = panel.CreateChild("motivationTimePanel" + s);
    // Placed at x = 0 with the tab's full width, so that RowLabel's insets inside it line up with
    // the rows above. Its top is at -344, and the row inside starts at 0 because it counts from
    // this panel.
    TopLeft(timePanel, {layout.width, RowStep}, 0, y -= RowStep);
    RowLabel(timePanel, layout, "ReminderTimeText", "Reminder time", 0);
    constexpr Vec2 TimeSize {220, Theme::ControlHeight - 8};
    SceneObject& timeButton = UiBuilder::Button(timePanel, "MotivationTimeBtn", "", {}, ButtonStyle::Outline, TimeSize);
    TopRight(timeButton, TimeSize, -Inset, -4);
    // The button's own caption serves as the time display. It has to be looked up by its standard
    // name before the next line renames it.
    SceneObject& timeText = *timeButton.FindChild("Text");
    timeText.SetName("motivationTimeText" + s);
    // Stands in for a time until one is written here.
    TextOf(timeText).text = ".. : .. : ..";
    timePanel.SetActive(false);
    return {push, email, motivation, news, timePanel, TextOf(timeText), ButtonOf(timeButton)};
}

// `pathContent` and `speedContent` are the parents that the rows go under; no rows are created
// while the scene is built.
struct Learning {
    Button& pathButton;
    Text& pathText;
    Image& pathArrow;
    SceneObject& pathPopUp;
    SceneObject& pathContent;
    SceneObject& speedContent;
};

// The Learning tab: the path button with its drop-down, the speed rows under
// it (at -200 - 60 i from the tab's top), the drop-down over them when open.
Learning BuildLearning(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& arrowDown)
{
    const std::string s = layout.suffix;
    // A column as wide as the rows: at the left in landscape, in the middle in portrait.
    constexpr float width = ChoiceRowWidth;
    // The left edge for the headings: 24 in landscape, (688 - 600) / 2 = 44 in portrait.
    const float left = layout.Wide() ? Inset : (layout.width - width) / 2;
    // The same column expressed as an offset between middles, as TopCentre needs it: 24 + 300 -
    // 476 = -152 in landscape and 44 + 300 - 344 = 0 in portrait.
    const float x = left + width / 2 - layout.width / 2;
    Heading(panel, "LearningPathHeading" + s, "Learning path", left, -Inset, width);
    SceneObject& pathButton = UiBuilder::Button(panel, "LearningPathBtn" + s, "", {}, ButtonStyle::Outline, {width, Theme::ControlHeight});
    TopCentre(pathButton, {width, Theme::ControlHeight}, x, -Inset - 36);
    SceneObject& pathText = *pathButton.FindChild("Text");
    pathText.SetName("LearningPathBtnText" + s);
    // The right margin of 64 keeps a long path title clear of the arrow, which takes 28 units plus
    // 20 from the edge, with 16 to spare.
    pathText.Rect().Stretch(20, 0, 64, 0);
    TextOf(pathText).alignment = TextAnchor::MiddleLeft;
    TextOf(pathText).wrap = false;
    // Starts pointing down because the drop-down starts closed.
    SceneObject& arrow = UiBuilder::Image(pathButton, "LearningPathBtnArrowImg" + s, arrowDown, Theme::Primary, {28, 28});
    arrow.Rect().Place({1, 0.5f}, {28, 28}, {-20, 0}, {1, 0.5f});
    UiBuilder::NoHits(arrow);

    Heading(panel, "LearningSpeedHeading" + s, "Learning speed", left, -136, width);
    // The speed rows' parent: the tab's top, across it.
    SceneObject& speedContent = panel.CreateChild("learningSpeedContentParent" + s);
    // Stretched across the tab's top edge with no height of its own, so rows placed under it count
    // their y from the top of the tab.
    speedContent.Rect().SetAnchors({0, 1}, {1, 1});
    speedContent.Rect().SetPivot({0.5f, 1});
    speedContent.Rect().SetSizeDelta({0, 0});
    // Shifting the whole parent by `x` lets rows anchored at its middle fall into the column in
    // both layouts without knowing which one they are in.
    speedContent.Rect().SetAnchoredPosition({x, 0});

    // The path drop-down, under the button and over the speed rows.
    constexpr float PopUpHeight = 250;
    // Must be created after the speed rows' parent, since the later sibling is drawn on top. The
    // panel in the line colour, with the slightly smaller fill over it, gives a border 2 units
    // wide.
    SceneObject& popUp = UiBuilder::Panel(panel, "learningPathPopUpPanel" + s, Theme::Line);
    // Starts 6 units below the path button: -24 and -36 lead to the button's top, then follows its
    // height.
    TopCentre(popUp, {width, PopUpHeight}, x, -Inset - 36 - Theme::ControlHeight - 6);
    SceneObject& inside = UiBuilder::Panel(popUp, "Fill", Theme::Surface);
    inside.Rect().Stretch(2, 2, 2, 2);
    UiBuilder::NoHits(inside);
    ScrollView list = UiBuilder::Scroll(popUp, "PathList", ScrollAxes::Vertical, {width - 4, PopUpHeight - 4});
    list.root.Rect().Stretch(2, 2, 2, 2);
    list.scroll.hideBarsThatFit = true;
    // Renamed so that the two layouts' lists can be told apart; rows belong under this content
    // object, not under the scroll view's root.
    list.content.SetName("learningPathContentParent" + s);
    popUp.SetActive(false);
    return {ButtonOf(pathButton), TextOf(pathText), ImageOf(arrow), popUp, list.content, speedContent};
}

// A card of a learning path or speed: the title and description at the left,
// a round select button (white; the screen marks the chosen one) in a ring at the right.
SceneObject& ChoiceRowTemplate(SceneObject& holder, const char* name, float width, float height)
{
    // Used for both kinds of choice. The height decides the arrangement of the texts, the width
    // where they end, and the components that tell a path from a speed are added by the caller.
    SceneObject& row = UiBuilder::Panel(holder, name, Theme::Line);
    // Without a fourth argument the pivot is the middle, so a row's y refers to its centre. A
    // speed row 52 high at -200 therefore covers -174 to -226, just under its heading, which ends
    // at -168.
    row.Rect().Place({0.5f, 1}, {width, height});
    SceneObject& fill = UiBuilder::Panel(row, "Fill", Theme::Surface);
    fill.Rect().Stretch(2, 2, 2, 2);
    UiBuilder::NoHits(fill);
    // The whole card is a button too: a tap beside the round one presses it (the screen binds the two per row).
    row.AddComponent<Button>().targetGraphic = &ImageOf(fill);
    // The 100 units kept free hold the left inset of 18, the ring of 40 with its 20 to the edge,
    // and a gap of 22 between text and ring.
    const float textWidth = width - 100;
    SceneObject& title = UiBuilder::QuietLabel(row, "TitleText", "", Body, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    SceneObject& description = UiBuilder::QuietLabel(row, "DescriptionText", "", Small, TextAnchor::MiddleLeft, Theme::MutedInk);
    for (SceneObject* label : {&title, &description}) {
        // Titles and descriptions are shown literally, on one line, and shrink to as little as
        // half their size if they are too long for the row.
        TextOf(*label).richText = false;
        TextOf(*label).wrap = false;
        TextOf(*label).resizeTextForBestFit = true;
        TextOf(*label).resizeTextMaxSize = TextOf(*label).fontSize.Get();
        TextOf(*label).resizeTextMinSize = TextOf(*label).fontSize.Get() / 2;
    }
    // Two arrangements: a path row, 60 high, puts the title above the description; a speed row, 52
    // high, puts them side by side.
    const bool tall = height > 56;
    title.Rect().Place({0, 0.5f}, {tall ? textWidth : 180.0f, tall ? 30.0f : height}, {18, tall ? 11.0f : 0.0f}, {0, 0.5f});
    // Side by side, the description starts at 18 + 180 + 10 = 208, past the title. For a speed row
    // 600 wide it gets 500 - 190 = 310 units and ends at 518, before the ring's left edge at 540.
    description.Rect().Place({0, 0.5f}, {tall ? textWidth : textWidth - 190, tall ? 24.0f : height}, {tall ? 18.0f : 208.0f, tall ? -14.0f : 0.0f}, {0, 0.5f});
    constexpr float Select = 36;
    SceneObject& ring = UiBuilder::Image(row, "Ring", Theme::Circle(), Theme::MutedInk, {Select + 4, Select + 4});
    ring.Rect().Place({1, 0.5f}, {Select + 4, Select + 4}, {-20, 0}, {1, 0.5f});
    UiBuilder::NoHits(ring);
    SceneObject& select = UiBuilder::PictureButton(row, "SelectBtn", Theme::Circle(), Color::White(), {Select, Select});
    // Inset by 22 where the ring has 20: the button is 4 units smaller, so both centres lie 40
    // from the row's right edge and the ring shows 2 units all round.
    select.Rect().Place({1, 0.5f}, {Select, Select}, {-22, 0}, {1, 0.5f});
    // White on a white button, so the tick cannot be seen until the button gets another colour. It
    // takes no hits, so that a tap on it reaches the button.
    UiBuilder::NoHits(UiBuilder::Image(select, "Check", Theme::Icon("check"), Color::White(), {22, 22}));
    // The template itself is not meant to be seen.
    row.SetActive(false);
    return row;
}

// `changeCode` is kept as an object because it is shown and hidden; BindCopy fetches its button
// when it needs the click.
struct Privacy {
    Button& over18;
    Button& parentalLock;
    SceneObject& changeCode;
    Button& publicProfile;
    Button& leaderboard;
    Button& audioArchive;
    Button& policy;
};

Privacy BuildPrivacy(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& off, const std::shared_ptr<Sprite>& no)
{
    const std::string s = layout.suffix;
    float y = -Inset;
    // The one switch here that answers a question, hence the "no" face where the others start with
    // "off".
    Button& over18 = SwitchRow(panel, layout, "over18SwitchBtn", "I am over 18", y, no);
    Button& lock = SwitchRow(panel, layout, "parentalLockSwitchBtn", "Parental lock", y -= RowStep, off);
    // Beside the lock's switch, while the lock is on.
    SceneObject& change = UiBuilder::Button(panel, "parentLockEditBtnObj" + s, "Change code", {}, ButtonStyle::Plain, {200, 48}, Small);
    // Ends one margin before the switch, 24 + 104 + 16 = 144 from the right edge. The vertical
    // offset of (64 - 48) / 2 = 8 centres it on the row. It uses `y` as the lock's row left it, so
    // it must stay before the next decrement.
    TopRight(change, {200, 48}, -Inset - SwitchSize.x - Margin, y - (RowStep - 16 - 48) / 2);
    change.SetActive(false);
    Button& publicProfile = SwitchRow(panel, layout, "publicProfileSwitchBtn", "Public profile", y -= RowStep, off);
    Button& leaderboard = SwitchRow(panel, layout, "leaderBoardSwitchBtn", "Public leaderboard", y -= RowStep, off);
    Button& archive = SwitchRow(panel, layout, "audioArchivingSwitchBtn", "Audio archive", y -= RowStep, off);
    SceneObject& policy = UiBuilder::Button(panel, "PrivacyPolicyBtn" + s, "Privacy policy", {}, ButtonStyle::Plain, {260, 48});
    // The plain button starts 12 units left of the usual inset. `y` still names the last row, so
    // RowStep is subtracted once more to get below it: -344 - 80 - 8 = -432.
    TopLeft(policy, {260, 48}, Inset - 12, y - RowStep - 8);
    TextOf(*policy.FindChild("Text")).alignment = TextAnchor::MiddleLeft;
    return {over18, lock, change, publicProfile, leaderboard, archive, ButtonOf(policy)};
}

// `invite` is an object for the same reason as the code button of the Privacy tab: its visibility
// changes.
struct Account {
    Button& google;
    Button& facebook;
    SceneObject& invite;
    Button& changePassword;
    Button& resetProgress;
    Button& deactivate;
};

Account BuildAccount(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& off)
{
    const std::string s = layout.suffix;
    float y = -Inset;
    Button& google = SwitchRow(panel, layout, "linkWithGoogleBtn", "Link with Google", y, off);
    Button& facebook = SwitchRow(panel, layout, "linkWithFacebookBtn", "Link with Facebook", y -= RowStep, off);
    // Beside the Facebook switch, while the account is linked.
    SceneObject& invite = UiBuilder::Button(panel, "fbInviteBtnObj" + s, "Invite friends", {}, ButtonStyle::Plain, {200, 48}, Small);
    // Placed by the same sum as "Change code" in BuildPrivacy, with `y` still at the Facebook row.
    TopRight(invite, {200, 48}, -Inset - SwitchSize.x - Margin, y - (RowStep - 16 - 48) / 2);
    invite.SetActive(false);
    const float width = layout.Wide() ? 360 : layout.width - 2 * Inset;
    // Makes a full outline button at height `at` and returns its object, so that the caller can
    // still restyle the caption.
    auto action = [&](const char* name, const char* label, float at) -> SceneObject& {
        return TopLeft(UiBuilder::Button(panel, name + s, label, {}, ButtonStyle::Outline, {width, Theme::ControlHeight}),
            {width, Theme::ControlHeight}, Inset, at);
    };
    // From the last switch row at -104 this leads to -200 for the heading, and the 40 below puts
    // the first button at -240.
    y -= RowStep + Margin;
    Heading(panel, "AccountHeading" + s, "Your account", Inset, y, width);
    y -= 40;
    SceneObject& password = action("resetPasswordBtn", "Change password", y);
    // The step is taken within the argument, as in the switch rows, leaving one margin between the
    // buttons.
    SceneObject& reset = action("ResetProgressDataBtn", "Reset progress", y -= Theme::ControlHeight + Margin);
    SceneObject& deactivate = action("DeleteAccountBtn", "Deactivate account", y -= Theme::ControlHeight + Margin);
    TextOf(*deactivate.FindChild("Text")).color = Theme::Danger;
    return {google, facebook, invite, ButtonOf(password), ButtonOf(reset), ButtonOf(deactivate)};
}

// Pointers, because an array cannot hold references. Both arrays are indexed like TabNames.
struct Tabs {
    Button* buttons[6];
    SceneObject* panels[6];
};
// Each entry gives the button's name stem, its caption and the panel's name. The order is relied
// on elsewhere: BuildCopy fills the panels by index, SetFrameParts lists its handles and BindCopy
// its handlers in the same sequence. A tab added or moved here has to be changed in all of them,
// and in the array sizes.
constexpr const char* TabNames[6][3]
    = {{"profile", "Profile", "profilePanel"}, {"notification", "Notifications", "notificationPanel"}, {"learning", "Learning", "learningPanel"},
        {"privacy", "Privacy", "privacyPanel"}, {"access", "Accessibility", "accessibilityPanel"}, {"account", "Account", "accountPanel"}};

// The six tab buttons, one under the other from the top of `column`, and
// their panels filling `area`. Profile is the one marked and shown at first.
Tabs BuildTabs(SceneObject& column, SceneObject& area, const Layout& layout, float buttonWidth)
{
    Tabs tabs {};
    for (int i = 0; i < 6; ++i) {
        SceneObject& button
            = UiBuilder::Button(column, std::string(TabNames[i][0]) + "Btn" + layout.suffix, TabNames[i][1], {}, ButtonStyle::Plain, {buttonWidth, 64});
        // Buttons 64 high at a step of 72 leave 8 between them; the tops run from -16 for the
        // first to -376 for the sixth.
        TopCentre(button, {buttonWidth, 64}, 0, -Margin - 72 * static_cast<float>(i));
        // These are the same colours that BuildSettingScene gives SettingUI for selected and
        // deselected buttons, so the starting state matches what the screen paints later.
        ImageOf(button).color = i == 0 ? Theme::Primary : Theme::Surface;
        Text& label = TextOf(*button.FindChild("Text"));
        label.alignment = TextAnchor::MiddleLeft;
        label.color = i == 0 ? Color::White() : Color::Black();
        label.wrap = false;
        // The side menu is narrow: its labels are a little smaller, all alike.
        label.fontSize = layout.Wide() ? Body.FontSize() : 22;
        button.FindChild("Text")->Rect().Stretch(layout.Wide() ? 20.0f : 12.0f, 0, 8, 0);
        tabs.buttons[i] = &ButtonOf(button);
        tabs.panels[i] = &TabPanel(area, std::string(TabNames[i][2]) + layout.suffix);
        // The first panel alone starts active, in agreement with the marked button and with the
        // portrait title, which starts as "Profile".
        tabs.panels[i]->SetActive(i == 0);
    }
    return tabs;
}

// Hands the Back button out through `back` and returns the bar, to which the two layouts add
// different contents.
SceneObject& TopBar(SceneObject& panel, const Layout& layout, Button*& back)
{
    SceneObject& bar = UiBuilder::Panel(panel, std::string("TopBar") + layout.suffix, Theme::Primary);
    // Without a sprite the image is a plain filled rectangle, which suits a bar that reaches the
    // screen's edges.
    ImageOf(bar).sprite = nullptr;
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    // The anchors span the parent's width, so a width delta of 0 means full width, and only the
    // height is a real size.
    bar.Rect().SetSizeDelta({0, layout.barHeight});
    bar.Rect().SetAnchoredPosition({0, 0});
    SceneObject& backButton = UiBuilder::IconButton(bar, std::string("BackBtn") + layout.suffix, "arrow_left", 56, Color::Clear(), Theme::OnPrimary);
    backButton.Rect().Place({0, 0.5f}, {56, 56}, {Margin, 0}, {0, 0.5f});
    back = &ButtonOf(backButton);
    return bar;
}

// A modal panel of the screen: a dimming overlay over the whole screen (it
// takes every tap beneath), a card with a title and, at its bottom, Cancel and
// the main button, which Enter in its fields presses.
struct Modal {
    // The object to activate or deactivate: it contains the card, so the dimming and the panel
    // come and go together.
    SceneObject& overlay;
    SceneObject& card;
    // Kept because a title can change at run time; the code panel's title is handed to the screen
    // for that.
    Text& title;
    Button& cancel;
    Button& submit;
};
Modal BuildModal(SceneObject& canvas, std::string name, Vec2 size, std::string title, std::string submit)
{
    // The call returns the card, not the overlay; the overlay is reached below as the card's
    // parent.
    SceneObject& card = UiBuilder::PopupWithOverlay(canvas, std::move(name), size);
    SceneObject& heading = UiBuilder::QuietLabel(card, "TitleText", std::move(title), Style {}.Font(30), TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold);
    // 72 units of height give a longer title room to wrap, such as the one asking for the password
    // before a reset.
    TopCentre(heading, {size.x - 48, 72}, 0, -20);
    TextOf(heading).wrap = true;
    constexpr Vec2 ButtonSize {200, Theme::ControlHeight};
    SceneObject& cancel = UiBuilder::Button(card, "CancelBtn", "Cancel", {}, ButtonStyle::Secondary, ButtonSize);
    // The two buttons stand 8 units either side of the middle: Cancel covers -208 to -8 and the
    // main button 8 to 208. A card therefore needs at least 416 units of width.
    cancel.Rect().Place({0.5f, 0}, ButtonSize, {-ButtonSize.x / 2 - 8, 24}, {0.5f, 0});
    SceneObject& ok = UiBuilder::Button(card, "SubmitBtn", std::move(submit), {}, ButtonStyle::Primary, ButtonSize);
    ok.Rect().Place({0.5f, 0}, ButtonSize, {ButtonSize.x / 2 + 8, 24}, {0.5f, 0});
    // The form sits on the card, above the fields that ModalField adds later.
    card.AddComponent<Form>().submitButton = &ButtonOf(ok);
    return {*card.Parent(), card, TextOf(heading), ButtonOf(cancel), ButtonOf(ok)};
}

// `y` counts from the card's top edge. The field is 32 units short of the card on each side, and
// its Password type hides what is typed, for passwords and lock codes alike.
InputField& ModalField(Modal& modal, std::string name, std::string placeholder, float y)
{
    const float width = modal.card.Rect().Size().x - 64;
    SceneObject& field
        = UiBuilder::InputField(modal.card, std::move(name), std::move(placeholder), InputField::ContentType::Password, {width, Theme::ControlHeight});
    TopCentre(field, {width, Theme::ControlHeight}, 0, y);
    return FieldOf(field);
}

// The generic modal with its main button renamed: `done` is the submit button of BuildModal.
struct Picker {
    SceneObject& overlay;
    Dropdown& hours;
    Dropdown& minutes;
    Dropdown& meridiem;
    Button& cancel;
    Button& done;
};
Picker BuildTimePicker(SceneObject& canvas)
{
    Modal modal = BuildModal(canvas, "timePickerPanel", {600, 300}, "Reminder time", "Done");
    // The three lists are created without options. At -180, 0 and 180 with a width of 150 they
    // leave gaps of 30 and take 510 of the card's 600 units.
    auto dropdown = [&](const char* name, float x, float width) -> Dropdown& {
        SceneObject& object = UiBuilder::Dropdown(modal.card, name, {}, {width, Theme::ControlHeight});
        TopCentre(object, {width, Theme::ControlHeight}, x, -112);
        return *object.GetComponent<Dropdown>();
    };
    Dropdown& hours = dropdown("HourDropdown", -180, 150);
    Dropdown& minutes = dropdown("MinuteDropdown", 0, 150);
    Dropdown& meridiem = dropdown("MeridiemDropdown", 180, 150);
    return {modal.overlay, hours, minutes, meridiem, modal.cancel, modal.submit};
}

// The app's loading panel, at the bottom while a request runs. It takes no
// taps and dims nothing: the screen stays usable meanwhile (a switch pressed
// twice quickly sends both values).
SceneObject& LoadingPanel(SceneObject& canvas)
{
    // The standard panel is reshaped here: its card moves from where the builder put it to the
    // bottom edge, one margin up.
    SceneObject& overlay = UiBuilder::LoadingPanel(canvas);
    SceneObject& card = *overlay.FindChild("Panel");
    // The pivot goes to the card's bottom edge together with the anchors, so that the margin set
    // afterwards is measured from that edge and not from the card's middle.
    card.Rect().SetPivot({0.5f, 0});
    card.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    card.Rect().SetAnchoredPosition({0, Margin});
    ImageOf(overlay).color = Color::Clear();
    // Both objects need this. If either still took hits, it would block the controls under it
    // while a request runs.
    UiBuilder::NoHits(overlay);
    UiBuilder::NoHits(card);
    return overlay;
}

// Everything one layout holds.
struct Copies {
    Tabs tabs;
    // A pointer because TopBar delivers it through an out parameter. It has to be set before
    // binding, where it is dereferenced.
    Button* back;
    Profile profile;
    Notifications notifications;
    Learning learning;
    Privacy privacy;
    // The one control of the Accessibility tab, so it has no struct of its own.
    Button& hearing;
    Account account;
};

Copies BuildCopy(SceneObject& tabColumn, SceneObject& area, const Layout& layout, float tabWidth, Button* back, const std::shared_ptr<Sprite>& off,
    const std::shared_ptr<Sprite>& no, const std::shared_ptr<Sprite>& arrowDown)
{
    // The tabs come first, since their panels are the parents for everything that follows. The
    // indices used below are positions in TabNames.
    Tabs tabs = BuildTabs(tabColumn, area, layout, tabWidth);
    Profile profile = BuildProfile(*tabs.panels[0], layout);
    Notifications notifications = BuildNotifications(*tabs.panels[1], layout, off);
    Learning learning = BuildLearning(*tabs.panels[2], layout, arrowDown);
    Privacy privacy = BuildPrivacy(*tabs.panels[3], layout, off, no);
    Button& hearing = SwitchRow(*tabs.panels[4], layout, "hearingSwitchBtn", "Hearing assistance", -Inset, off);
    Account account = BuildAccount(*tabs.panels[5], layout, off);
    return {tabs, back, profile, notifications, learning, privacy, hearing, account};
}

// The pictures the switches and the path button show, shared by both layouts.
struct Faces {
    // Held as shared pointers and later passed to SettingUI too, so the sprites outlive this local
    // object.
    std::shared_ptr<Sprite> on = SpriteLibrary::Get("switch_on");
    std::shared_ptr<Sprite> off = SpriteLibrary::Get("switch_off");
    std::shared_ptr<Sprite> yes = SpriteLibrary::Get("switch_yes");
    std::shared_ptr<Sprite> no = SpriteLibrary::Get("switch_no");
    std::shared_ptr<Sprite> arrowDown = Theme::Icon("arrow_down");
};

// Landscape: the bar, the tabs in a column at the left, the open tab at the right.
Copies BuildLandscape(SceneObject& panel, const Faces& faces)
{
    Button* back = nullptr;
    SceneObject& bar = TopBar(panel, Landscape, back);
    SceneObject& title = UiBuilder::QuietLabel(bar, "TitleTextL", "Settings", Title, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
    // Past the Back button, which covers 16 to 72, plus one margin: 88.
    title.Rect().Place({0, 0.5f}, {600, 56}, {Margin * 2 + 56, 0}, {0, 0.5f});
    SceneObject& column = UiBuilder::Panel(panel, "TabColumnL", Theme::Surface);
    // Stretch supplies the vertical extent, and the lines after it turn the horizontal one into a
    // fixed width at the left edge. They must follow it, since the height delta it computes is
    // read back and kept.
    column.Rect().Stretch(Margin, Margin, 0, Landscape.barHeight + Margin);
    column.Rect().SetAnchorMax({0, 1});
    column.Rect().SetPivot({0, 0.5f});
    column.Rect().SetSizeDelta({TabColumnWidth, column.Rect().SizeDelta().y});
    // The pivot is at half height and the margins above and below differ by the bar's height, so
    // the middle lies half of that, 44 units, below the panel's.
    column.Rect().SetAnchoredPosition({Margin, -Landscape.barHeight / 2});
    SceneObject& area = panel.CreateChild("TabAreaL");
    // The left margin is 280 + 32 = 312, which leaves 1280 - 312 - 16 = 952 units on a canvas 1280
    // wide: the width in Landscape.
    area.Rect().Stretch(TabColumnWidth + 2 * Margin, Margin, Margin, Landscape.barHeight + Margin);
    return BuildCopy(column, area, Landscape, TabColumnWidth - 2 * Margin, back, faces.off, faces.no, faces.arrowDown);
}

// Portrait: the open tab across the screen, the bar over it (with the menu's
// button and the open tab's title), and the side menu with the tab buttons.
struct PortraitCopy {
    // What both layouts have in common; the other members exist in portrait alone and therefore
    // have no landscape twin.
    Copies copies;
    SceneObject& menuButton;
    Text& title;
    SceneObject& menu;
};

PortraitCopy BuildPortrait(SceneObject& panel, const Faces& faces)
{
    // Built before the bar and the menu's track, so that the menu is drawn over the open tab when
    // it slides in.
    SceneObject& area = panel.CreateChild("TabAreaP");
    area.Rect().Stretch(Margin, Margin, Margin, Portrait.barHeight + Margin);
    Button* back = nullptr;
    SceneObject& bar = TopBar(panel, Portrait, back);
    SceneObject& menuButton = UiBuilder::IconButton(bar, "swipeBtn", "menu", 56, Color::Clear(), Theme::OnPrimary);
    menuButton.Rect().Place({0, 0.5f}, {56, 56}, {Margin * 2 + 56, 0}, {0, 0.5f});
    SceneObject& title = UiBuilder::QuietLabel(bar, "settingTitleTextForP", "Profile", Title, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
    // After Back (16 to 72) and the menu button (88 to 144) the title starts at 48 + 112 = 160.
    title.Rect().Place({0, 0.5f}, {480, 64}, {Margin * 3 + 112, 0}, {0, 0.5f});
    // The menu's track lies on the screen's left edge, so the menu (pivot at
    // its middle) is whole at x = 110 and gone at -110.
    SceneObject& track = panel.CreateChild("SideMenuTrack");
    // The track has no width. It is shortened by the bar's 120 units and moved down by half of
    // that, so it reaches from the bar's lower edge to the bottom of the screen.
    track.Rect().SetAnchors({0, 0}, {0, 1});
    track.Rect().SetSizeDelta({0, -Portrait.barHeight});
    track.Rect().SetAnchoredPosition({0, -Portrait.barHeight / 2});
    SceneObject& menu = UiBuilder::Panel(track, "swipePanelForPortrait", Theme::Surface);
    ImageOf(menu).sprite = nullptr;
    menu.Rect().SetAnchors({0, 0}, {0, 1});
    menu.Rect().SetSizeDelta({SideMenuWidth, 0});
    // The menu starts in view. The position comes from SettingUI, which keeps the geometry of the
    // track and the menu's width tied to that constant.
    menu.Rect().SetLocalPosition(SettingUI::SideMenuInView);
    SceneObject& edge = UiBuilder::Image(menu, "Edge", nullptr, Theme::Line, {2, 100});
    // The anchors make the line follow the menu's height; the 100 passed at creation is replaced
    // by the zero height delta below.
    edge.Rect().SetAnchors({1, 0}, {1, 1});
    edge.Rect().SetPivot({1, 0.5f});
    edge.Rect().SetSizeDelta({2, 0});
    UiBuilder::NoHits(edge);
    Copies copies = BuildCopy(menu, area, Portrait, SideMenuWidth - 2 * Margin, back, faces.off, faces.no, faces.arrowDown);
    return {copies, menuButton, TextOf(title), menu};
}

// The row templates, outside every list so no list takes them for a row.
struct RowTemplates {
    SceneObject& thumbnail;
    SceneObject& pathRow;
    SceneObject& speedRow;
};

// One set serves both layouts, since the rows have the same size in each.
RowTemplates BuildRowTemplates(SceneObject& canvas)
{
    SceneObject& templates = canvas.CreateChild("Templates");
    SceneObject& thumbnail = UiBuilder::PictureButton(templates, "GalleryImgTemplate", nullptr, Theme::SurfaceAlt, ThumbnailSize);
    // Pictures of any shape fit into the 480 by 220 frame without being distorted.
    ImageOf(thumbnail).preserveAspect = true;
    thumbnail.AddComponent<GalleryImgProperty>();
    thumbnail.SetActive(false);
    // 60 units narrower than the path button, so that the row fits inside the drop-down with its
    // borders. The height of 60 selects the two-line arrangement.
    SceneObject& pathRow = ChoiceRowTemplate(templates, "LearningPathRow", ChoiceRowWidth - 60, 60);
    pathRow.AddComponent<LearningPathProperty>();
    // A height of 52 selects the one-line arrangement and leaves 8 units between rows at the step
    // of 60.
    SceneObject& speedRow = ChoiceRowTemplate(templates, "LearningSpeedRow", ChoiceRowWidth, 52);
    speedRow.AddComponent<LearningSpeedProperty>();
    return {thumbnail, pathRow, speedRow};
}

// The modal panels over both layouts, in drawing order: the time picker, the
// code panel, the password panels, the loading card, the gate on top of them.
struct Modals {
    Picker picker;
    Modal code;
    InputField& currentCode;
    InputField& newCode;
    Modal password;
    InputField& currentPassword;
    InputField& newPassword;
    InputField& confirmPassword;
    Modal reset;
    InputField& resetPassword;
    SceneObject& loading;
    Modal gate;
    InputField& gateCode;
};

// The order of the calls is the stacking order, so a new panel has to be inserted where it belongs
// in that order. The gate comes last and covers even the loading card.
Modals BuildModals(SceneObject& canvas)
{
    Picker picker = BuildTimePicker(canvas);
    // The title given here is a starting text; SettingUI receives a handle to it.
    Modal code = BuildModal(canvas, "parentLockSetPanel", {620, 380}, "Please setup parent lock code", "Save");
    // Fields in a modal follow each other at a step of 80, here -104 and -184.
    InputField& currentCode = ModalField(code, "parentLockCurrentIF", "Enter current parental lock code", -104);
    InputField& newCode = ModalField(code, "parentLockNewIF", "Enter code to parental lock", -184);
    Modal password = BuildModal(canvas, "resetPasswordPanel", {560, 440}, "Change password", "Change");
    InputField& currentPassword = ModalField(password, "currentPasswordIF", "Current password", -100);
    InputField& newPassword = ModalField(password, "newPasswordIF", "New password", -180);
    InputField& confirmPassword = ModalField(password, "confirmPasswordIF", "Repeat the new password", -260);
    Modal reset = BuildModal(canvas, "resetProgressDataPasswordPanel", {560, 300}, "Enter your password to reset your progress", "Reset");
    InputField& resetPassword = ModalField(reset, "profilePasswordIF_forResetProgressData", "Password", -112);
    SceneObject& loading = LoadingPanel(canvas);
    Modal gate = BuildModal(canvas, "parentLockPanel", {560, 340}, "Parental lock", "Open");
    SceneObject& gateText = UiBuilder::QuietLabel(
        gate.card, "MessageText", "Enter the parental lock code to open the settings.", Small, TextAnchor::MiddleCenter, Theme::MutedInk);
    TopCentre(gateText, {500, 40}, 0, -88);
    InputField& gateCode = ModalField(gate, "parentLockPasswordIF", "Parental lock code", -140);
    return {picker, code, currentCode, newCode, password, currentPassword, newPassword, confirmPassword, reset, resetPassword, loading, gate, gateCode};
}

// The screen's handles to the six tabs and their buttons, and to the portrait menu.
void SetFrameParts(SettingUI& ui, const Copies& l, const PortraitCopy& portrait)
{
    const Copies& p = portrait.copies;
    // The four arrays follow the order of TabNames, because the loop pairs them by index with the
    // panels and buttons that BuildTabs made.
    Handle<SceneObject>* panelsL[]
        = {&ui.profilePanelL, &ui.notificationPanelL, &ui.learningPanelL, &ui.privacyPanelL, &ui.accessibilityPanelL, &ui.accountPanelL};
    Handle<SceneObject>* panelsP[]
        = {&ui.profilePanelP, &ui.notificationPanelP, &ui.learningPanelP, &ui.privacyPanelP, &ui.accessibilityPanelP, &ui.accountPanelP};
    Handle<Button>* buttonsL[] = {&ui.profileBtnL, &ui.notificationBtnL, &ui.learningBtnL, &ui.privacyBtnL, &ui.accessBtnL, &ui.accountBtnL};
    Handle<Button>* buttonsP[] = {&ui.profileBtnP, &ui.notificationBtnP, &ui.learningBtnP, &ui.privacyBtnP, &ui.accessBtnP, &ui.accountBtnP};
    for (int i = 0; i < 6; ++i) {
        // The arguments are the landscape handle, the portrait handle, then the two objects in the
        // same order. Exchanging the last two compiles but makes the screen update the hidden
        // layout.
        UiBuilder::SetTwin(*panelsL[i], *panelsP[i], *l.tabs.panels[i], *p.tabs.panels[i]);
        UiBuilder::SetTwin(*buttonsL[i], *buttonsP[i], *l.tabs.buttons[i], *p.tabs.buttons[i]);
    }
    ui.settingTitleTextForP = &portrait.title;
    ui.swipePanelForPortrait = &portrait.menu;
    ui.swipeBtn = &portrait.menuButton;
}

// The Profile tab's handles, the gallery's thumbnail and the badges' pictures.
void SetProfileParts(SettingUI& ui, const Profile& l, const Profile& p, SceneObject& thumbnail)
{
    // Only what the screen reads or changes gets a handle. The edit and save buttons are missing
    // here because their clicks, bound in BindCopy, are enough.
    UiBuilder::SetTwin(ui.userNameTextL, ui.userNameTextP, l.name, p.name);
    UiBuilder::SetTwin(ui.aboutMeTextL, ui.aboutMeTextP, l.aboutMe.label, p.aboutMe.label);
    UiBuilder::SetTwin(ui.aboutMeIFL, ui.aboutMeIFP, l.aboutMe.field, p.aboutMe.field);
    UiBuilder::SetTwin(ui.LocationTextL, ui.LocationTextP, l.location.label, p.location.label);
    UiBuilder::SetTwin(ui.locationIFL, ui.locationIFP, l.location.field, p.location.field);
    UiBuilder::SetTwin(ui.profileImgL, ui.profileImgP, l.picture, p.picture);
    // A single template for both strips, so it is assigned directly and not as a twin.
    ui.galleryImgTemplate = &thumbnail;
    UiBuilder::SetTwin(ui.galleryImgPanelL, ui.galleryImgPanelP, l.strip, p.strip);
    UiBuilder::SetTwin(ui.gallerNextBtnL, ui.gallerNextBtnP, l.next, p.next);
    UiBuilder::SetTwin(ui.galleryPreviousBtnL, ui.galleryPreviousBtnP, l.previous, p.previous);
    UiBuilder::SetTwin(ui.imgUploadBtnL, ui.imgUploadBtnP, l.upload, p.upload);
    SetBadgePictures(ui);
    UiBuilder::SetTwin(ui.fireBadgeImgL, ui.fireBadgeImgP, l.fire, p.fire);
    UiBuilder::SetTwin(ui.socialBadgeImgL, ui.socialBadgeImgP, l.social, p.social);
    UiBuilder::SetTwin(ui.levelBadgeImgL, ui.levelBadgeImgP, l.level, p.level);
}

// The Notifications and Learning tabs' handles, the time picker and the learning rows' templates.
void SetNotificationAndLearningParts(SettingUI& ui, const Copies& l, const Copies& p, const RowTemplates& templates, const Modals& modals)
{
    UiBuilder::SetTwin(ui.pushSwitchBtnL, ui.pushSwitchBtnP, l.notifications.push, p.notifications.push);
    UiBuilder::SetTwin(ui.emailSwitchBtnL, ui.emailSwitchBtnP, l.notifications.email, p.notifications.email);
    UiBuilder::SetTwin(ui.motivationSwitchBtnL, ui.motivationSwitchBtnP, l.notifications.motivation, p.notifications.motivation);
    UiBuilder::SetTwin(ui.newsEventSwitchBtnL, ui.newsEventSwitchBtnP, l.notifications.news, p.notifications.news);
    UiBuilder::SetTwin(ui.motivationTimePanelL, ui.motivationTimePanelP, l.notifications.timePanel, p.notifications.timePanel);
    UiBuilder::SetTwin(ui.motivationTimeTextL, ui.motivationTimeTextP, l.notifications.timeText, p.notifications.timeText);
    // The overlay and not the card, so that showing the picker also dims the screen and takes the
    // taps beneath.
    ui.timePickerPanel = &modals.picker.overlay;

    ui.learningSpeedTemplate = &templates.speedRow;
    UiBuilder::SetTwin(ui.learningSpeedContentParentL, ui.learningSpeedContentParentP, l.learning.speedContent, p.learning.speedContent);
    ui.learningPathTemplate = &templates.pathRow;
    UiBuilder::SetTwin(ui.learningPathPopUpPanelL, ui.learningPathPopUpPanelP, l.learning.pathPopUp, p.learning.pathPopUp);
    UiBuilder::SetTwin(ui.learningPathContentParentL, ui.learningPathContentParentP, l.learning.pathContent, p.learning.pathContent);
    UiBuilder::SetTwin(ui.LearningPathBtnTextL, ui.LearningPathBtnTextP, l.learning.pathText, p.learning.pathText);
    UiBuilder::SetTwin(ui.LearningPathBtnArrowImgL, ui.LearningPathBtnArrowImgP, l.learning.pathArrow, p.learning.pathArrow);
}

// The Privacy, Accessibility and Account tabs' handles and the modal panels'.
void SetPrivacyAndAccountParts(SettingUI& ui, const Copies& l, const Copies& p, const Modals& modals)
{
    UiBuilder::SetTwin(ui.over18SwitchBtnL, ui.over18SwitchBtnP, l.privacy.over18, p.privacy.over18);
    UiBuilder::SetTwin(ui.parentalLockSwitchBtnL, ui.parentalLockSwitchBtnP, l.privacy.parentalLock, p.privacy.parentalLock);
    UiBuilder::SetTwin(ui.publicProfileSwitchBtnL, ui.publicProfileSwitchBtnP, l.privacy.publicProfile, p.privacy.publicProfile);
    UiBuilder::SetTwin(ui.leaderBoardSwitchBtnL, ui.leaderBoardSwitchBtnP, l.privacy.leaderboard, p.privacy.leaderboard);
    UiBuilder::SetTwin(ui.audioArchivingSwitchBtnL, ui.audioArchivingSwitchBtnP, l.privacy.audioArchive, p.privacy.audioArchive);
    UiBuilder::SetTwin(ui.parentLockEditBtnObjL, ui.parentLockEditBtnObjP, l.privacy.changeCode, p.privacy.changeCode);
    ui.parentLockPanel = &modals.gate.overlay;
    ui.parentLockPasswordIF = &modals.gateCode;
    ui.parentLockSetPanel = &modals.code.overlay;
    // The handle leads to the title of the code panel, which lets the screen word it for the case
    // at hand.
    ui.parentalLockDescriptionText = &modals.code.title;
    ui.parentLockCurrentIF = &modals.currentCode;
    ui.parentLockNewIF = &modals.newCode;
    UiBuilder::SetTwin(ui.hearingSwitchBtnL, ui.hearingSwitchBtnP, l.hearing, p.hearing);

    UiBuilder::SetTwin(ui.linkWithGoogleBtnL, ui.linkWithGoogleBtnP, l.account.google, p.account.google);
    UiBuilder::SetTwin(ui.linkWithFacebookBtnL, ui.linkWithFacebookBtnP, l.account.facebook, p.account.facebook);
    UiBuilder::SetTwin(ui.fbInviteBtnObjL, ui.fbInviteBtnObjP, l.account.invite, p.account.invite);
    // The modals exist once, so they and their fields are set singly among the twins of the tab
    // controls.
    ui.resetPasswordPanel = &modals.password.overlay;
    ui.currentPasswordIF = &modals.currentPassword;
    ui.newPasswordIF = &modals.newPassword;
    ui.confirmPasswordIF = &modals.confirmPassword;
    UiBuilder::SetTwin(ui.resetPasswordBtnL, ui.resetPasswordBtnP, l.account.changePassword, p.account.changePassword);
    ui.resetProgressDataPasswordPanel = &modals.reset.overlay;
    ui.profilePasswordIF_forResetProgressData = &modals.resetPassword;
}

// One layout's frame (its tab buttons, Back, the privacy policy) and its tabs' controls.
void BindCopy(SettingUI& ui, const Copies& copy)
{
    using Tab = void (SettingUI::*)();
    // One handler per tab, in the order of TabNames. Both layouts subscribe the same handlers, so
    // a press in either copy reaches the same method.
    constexpr Tab TabHandlers[6] = {&SettingUI::ProfileBtnClick, &SettingUI::NotificationBtnClick, &SettingUI::LearningBtnClick,
        &SettingUI::PrivacyBtnClick, &SettingUI::AccessibilityBtnClick, &SettingUI::AccountBtnClick};
    for (int i = 0; i < 6; ++i)
        copy.tabs.buttons[i]->OnClick.Subscribe(ui, TabHandlers[i]);
    copy.back->OnClick.Subscribe(ui, &SettingUI::BackBtnClick);
    copy.privacy.policy.OnClick.Subscribe(ui, &SettingUI::GoToPrivacyPolicy);

    const Profile& profile = copy.profile;
    profile.pictureButton.OnClick.Subscribe(ui, &SettingUI::ProfileImgBtnClick);
    profile.aboutMe.edit.OnClick.Subscribe(ui, &SettingUI::AboutMeEditBtnClick);
    profile.aboutMe.save.OnClick.Subscribe(ui, &SettingUI::AboutMeSaveBtnClick);
    // The event passes the new text, but the handler takes no argument, so a lambda drops it. It
    // captures `ui` by reference, and the subscription names `ui` as its owner so that it does not
    // outlast it.
    profile.aboutMe.field.OnValueChanged.Subscribe(ui, [&ui](const std::string&) { ui.AboutMeInputTextUpdate(); });
    profile.location.edit.OnClick.Subscribe(ui, &SettingUI::LocationEditBtnClick);
    profile.location.save.OnClick.Subscribe(ui, &SettingUI::LocationSaveBtnClick);
    profile.location.field.OnValueChanged.Subscribe(ui, [&ui](const std::string&) { ui.LocationInputTextUpdate(); });
    profile.next.OnClick.Subscribe(ui, &SettingUI::GalleryNextBtnClick);
    profile.previous.OnClick.Subscribe(ui, &SettingUI::GalleryPreviousBtnClick);
    profile.upload.OnClick.Subscribe(ui, &SettingUI::GalleryImageBtnClick);
    const Notifications& notifications = copy.notifications;
    notifications.push.OnClick.Subscribe(ui, &SettingUI::PushNotificationToggleBtnClick);
    notifications.email.OnClick.Subscribe(ui, &SettingUI::EmailNotificationToggleBtnClick);
    notifications.motivation.OnClick.Subscribe(ui, &SettingUI::MotivationToggleBtnClick);
    notifications.news.OnClick.Subscribe(ui, &SettingUI::NewsEventToggleBtnClick);
    notifications.timeButton.OnClick.Subscribe(ui, &SettingUI::MotivationTimeBtnClick);
    copy.learning.pathButton.OnClick.Subscribe(ui, &SettingUI::LearningPathBtnClick);
    const Privacy& privacy = copy.privacy;
    privacy.over18.OnClick.Subscribe(ui, &SettingUI::Over18ToggleBtnClick);
    privacy.parentalLock.OnClick.Subscribe(ui, &SettingUI::ParentLockToggleBtnClick);
    // Kept as an object in Privacy, so its button is looked up here; the invite button below is
    // treated the same way.
    ButtonOf(privacy.changeCode).OnClick.Subscribe(ui, &SettingUI::ParentLockEditBtnClick);
    privacy.publicProfile.OnClick.Subscribe(ui, &SettingUI::PublicProfileToggleBtnClick);
    privacy.leaderboard.OnClick.Subscribe(ui, &SettingUI::PublicLeaderboardToggleBtnClick);
    privacy.audioArchive.OnClick.Subscribe(ui, &SettingUI::AudioArchivingToggleBtnClick);
    copy.hearing.OnClick.Subscribe(ui, &SettingUI::HearingToggleBtnClick);
    const Account& account = copy.account;
    account.google.OnClick.Subscribe(ui, &SettingUI::GoogleToggleBtnClick);
    account.facebook.OnClick.Subscribe(ui, &SettingUI::FacebookToggleBtnClick);
    ButtonOf(account.invite).OnClick.Subscribe(ui, &SettingUI::FacebookInviteFriend);
    account.changePassword.OnClick.Subscribe(ui, &SettingUI::ResetPasswordBtnClick);
    account.resetProgress.OnClick.Subscribe(ui, &SettingUI::ResetProgressDataBtnClick);
    account.deactivate.OnClick.Subscribe(ui, &SettingUI::DeleteAccountBtnClick);
}

// The modal panels' buttons, and the time picker's component on its overlay.
void BindModals(SettingUI& ui, const Modals& modals, SceneObject& canvas)
{
    // The gate's two buttons are not bound here but in BuildSettingScene.
    modals.code.submit.OnClick.Subscribe(ui, &SettingUI::ParentLockSetSubmitBtnClick);
    modals.code.cancel.OnClick.Subscribe(ui, &SettingUI::ParentLockSetCancleBtnClick);
    modals.password.submit.OnClick.Subscribe(ui, &SettingUI::ResetPasswordSubmitBtnClick);
    modals.password.cancel.OnClick.Subscribe(ui, &SettingUI::ResetPasswordCancelBtnClick);
    modals.reset.submit.OnClick.Subscribe(ui, &SettingUI::ResetProgressData_Password_submitBtnClick);
    modals.reset.cancel.OnClick.Subscribe(ui, &SettingUI::ResetProgressData_Password_cancelBtnClick);
    const Picker& picker = modals.picker;
    // The component sits on the overlay it belongs to, and the picker's buttons act on it instead
    // of on SettingUI. Its references are filled in before the buttons are subscribed.
    auto& timePicker = picker.overlay.AddComponent<TimePicker>();
    // The canvas is the object that carries SettingUI.
    timePicker.settingUIObj = &canvas;
    timePicker.hourDropdown = &picker.hours;
    timePicker.minuteDropdown = &picker.minutes;
    timePicker.meridiemDropdown = &picker.meridiem;
    picker.done.OnClick.Subscribe(timePicker, &TimePicker::TimePickerDoneBtnClick);
    picker.cancel.OnClick.Subscribe(timePicker, &TimePicker::TimePickerCancelBtnClick);
}

} // namespace

// Expects a scene to which it adds one canvas with the complete screen. The steps depend on each
// other: components first, then objects, then handles, then subscriptions, and the orientation
// switch at the end.
void BuildSettingScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    const Faces faces;

    // The screen, its controller and its model sit side by side on the canvas. References to the
    // first and third are kept because their members are filled in further down.
    auto& ui = canvas.AddComponent<SettingUI>();
    canvas.AddComponent<SettingController>();
    auto& model = canvas.AddComponent<SettingModel>();
    canvas.AddComponent<AccessTokenHandler>();

    // Both layouts are built in full whatever the current orientation is, so that a change of
    // orientation only has to swap panels.
    const Copies l = BuildLandscape(panels.landscape, faces);
    const PortraitCopy portrait = BuildPortrait(panels.portrait, faces);
    // Refers into `portrait`, which therefore has to stay alive through the binding below.
    const Copies& p = portrait.copies;
    const RowTemplates templates = BuildRowTemplates(canvas);
    // Created after the two layout panels, so the modals are drawn over whichever layout is
    // showing.
    const Modals modals = BuildModals(canvas);

    ui.selectBtnColor = Theme::Primary;
    ui.deselectBtnColor = Theme::Surface;
    ui.switchOnSpt = faces.on;
    ui.switchOffSpt = faces.off;
    ui.switchYesSpt = faces.yes;
    ui.switchNoSpt = faces.no;
    ui.arrowDown = faces.arrowDown;
    // Fetched here and not in Faces, because no control shows it while the scene is built.
    ui.arrowUp = Theme::Icon("arrow_up");
    SetFrameParts(ui, l, portrait);
    SetProfileParts(ui, l.profile, p.profile, templates.thumbnail);
    SetNotificationAndLearningParts(ui, l, p, templates, modals);
    SetPrivacyAndAccountParts(ui, l, p, modals);
    // The loading panel goes to the model, not to the screen.
    model.loadingPanel = &modals.loading;

    // The buttons act for the screen while it lives.
    for (const Copies* copy : {&l, &p})
        BindCopy(ui, *copy);
    // The menu button exists in portrait alone, so it is bound outside the loop over the copies.
    ButtonOf(portrait.menuButton).OnClick.Subscribe(ui, &SettingUI::SwipeRightBtnClick);
    modals.gate.submit.OnClick.Subscribe(ui, &SettingUI::ParentLockSubmitBtnClick);
    modals.gate.cancel.OnClick.Subscribe(ui, &SettingUI::ParentLockCancleBtnClick);
    BindModals(ui, modals, canvas);
    // The image picker that hands a picked picture over as a file path.
    SceneObject& pickerObject = canvas.CreateChild("pickerObj");
    // The picker has an object of its own and keeps the canvas as the way back to the screen;
    // SettingUI in turn gets a handle to the picker's object.
    pickerObject.AddComponent<PickerController>().settingObj = &canvas;
    ui.pickerObj = &pickerObject;

    // Comes last, when both panels are complete and bound.
    OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
}
