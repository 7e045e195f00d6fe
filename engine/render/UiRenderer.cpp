/*
 * Turns the object trees of the canvases into SDL draw calls, one picture per call of Draw. Walk
 * goes down a tree, narrows the clip at masks and hands graphics to DrawImage or DrawText; lifted
 * objects follow once their canvas's tree is done. Image parts other than radial fills end in
 * CopyPart, which picks the cheapest way to put them on the target. The clip, the screen size and
 * the lifted object are members set on the way and read further down, so the drawing methods rely
 * on Draw and Walk having run first. Rendered text and tinted copies are kept between pictures,
 * stamped with the frame counter and dropped by Evict.
 */
#include "engine/render/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Texture.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOnTop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Counted in pictures drawn, not in time. Evict runs at every 60th picture, so an unused entry
// goes 181 to 240 pictures after its last use.
constexpr std::uint64_t TextKeepFrames = 180;
constexpr float Pi = 3.14159265358979f;

// Clamped first, as a value outside 0 to 1 would wrap around in the cast: 1.1 would come out as 25
// instead of 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// True for an empty string too; a tab or another kind of space counts as something to draw.
bool IsBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// These settings stay on the texture until they are set again, and sprites can share a texture, so
// PrepareImage calls this for each textured image before drawing its parts.
void Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// A channel of a texture pixel tinted by `tint`, as SDL's blitters work it out.
Uint8 Modulate(std::uint8_t channel, float tint) { return static_cast<Uint8>(channel * Byte(tint) / 255); }

} // namespace

std::size_t UiRenderer::TextKeyHash::operator()(const TextKey& k) const
{
    std::size_t h = std::hash<std::string>()(k.text);
    // Bold and italic take the two lowest bits, the size starts at bit 2 and the colour at bit 24,
    // so runs that differ in one of them only are still told apart.
    h ^= std::hash<std::uint64_t>()((std::uint64_t(k.rgb) << 24) ^ (std::uint64_t(k.pixelSize) << 2) ^ (k.bold ? 1 : 0) ^ (k.italic ? 2 : 0))
        + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer)
    , m_fonts(fonts)
    , m_textures(renderer)
    , m_tinted(renderer)
{
}

// With no surface, or one of an unsupported layout, m_target is null and CopyPart leaves all
// blending to SDL. The surface is not owned here and has to stay valid for as long as pictures are
// drawn with it.
void UiRenderer::SetTargetSurface(SDL_Surface* surface) { m_target = surface && TintedCopies::Supports(*surface) ? surface : nullptr; }

// The text textures belong to this object but live in the SDL renderer, so this has to run before
// that renderer is destroyed.
UiRenderer::~UiRenderer()
{
    for (auto& [key, cached] : m_text)
        SDL_DestroyTexture(cached.texture);
}

bool UiRenderer::PictureChanged(Vec2 screen) const
{
    return m_drawnChanges != Redraw::Count() || !(screen == m_screen) || m_textures.PictureTexturesChanged();
}

void UiRenderer::Draw(Vec2 screen, Color background)
{
    ++m_frame;
    // Taken before anything is drawn: a change counted during the walk leaves the two counts
    // different, and PictureChanged then asks for another picture.
    m_drawnChanges = Redraw::Count();
    m_textures.NewPicture();
    // Tinted copies used in this picture are stamped with the same counter that Evict later
    // compares them by.
    m_tinted.SetFrame(m_frame);
    m_drawn = 0;
    m_screen = screen;
    m_clipSet = true; // force the first SetClip to apply
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(m_renderer);
    // With no clip on record the first SetClip reaches SDL even if its rectangle equals the last
    // one of the previous picture; SDL's own clip was removed above.
    m_clipSet = false;
    const Rect screenRect {0, 0, screen.x, screen.y};
    // Canvases are painted in sorted order, later ones over earlier ones. A lifted object covers
    // its own canvas, but not the canvases that come after it.
    for (Canvas* canvas : Canvas::Sorted()) {
        SceneObject& root = canvas->Owner();
        Walk(root, WorldFrame::OfRoot(root.Rect()), screenRect);
        DrawLifted(root, screenRect);
    }
    // Leaves SDL clipped to the screen rather than to the mask of whatever was drawn last.
    SetClip(screenRect);
    if (m_frame % 60 == 0)
        Evict();
}

void UiRenderer::DrawLifted(SceneObject& root, const Rect& screenRect)
{
    // A copy: nothing is enabled while drawing, but the list is not ours.
    std::vector<DrawOnTop*> lifted = DrawOnTop::Lifted();
    for (DrawOnTop* lift : lifted) {
        SceneObject& object = lift->Owner();
        // Walk tests only an object's own switch, as it normally arrives through active parents.
        // Here it starts in the middle of a tree, so the ancestors have to be asked about as well.
        if (!object.ActiveInHierarchy())
            continue;
        // The list is not sorted by canvas, so an object is drawn only when the top of its parent
        // chain is the root at hand.
        const SceneObject* top = &object;
        while (top->Parent())
            top = top->Parent();
        if (top != &root)
            continue;
        // Exempts this one object from Walk's lift test, which would otherwise skip it again. A
        // lifted object further down is still skipped and gets its own turn from the list.
        m_lifted = &object;
        // Starting from the whole screen means that masks on the object's ancestors do not cut it.
        Walk(object, WorldFrame::Of(object), screenRect);
        m_lifted = nullptr;
    }
}

// Paints an object before its children, so children lie over their parent and later siblings over
// earlier ones. The clip is passed by value: what a mask takes away is lost to its own subtree but
// not to its siblings.
void UiRenderer::Walk(SceneObject& object, const WorldFrame& frame, Rect clip)
{
    if (!object.ActiveSelf())
        return;
    if (&object != m_lifted)
        if (const Component* lift = object.FirstWithRole(ComponentRole::Lift); lift && lift->Enabled())
            return; // drawn after its canvas, by DrawLifted
    bool drawOwn = true;
    // A mask cuts its object's own graphic as well as everything below. If nothing is left of the
    // clip the whole subtree is passed over, since no descendant could show.
    if (auto* mask = static_cast<Mask*>(object.FirstWithRole(ComponentRole::Clip)); mask && mask->Enabled()) {
        clip = Rect::Intersect(clip, frame.rect);
        if (clip.width <= 0 || clip.height <= 0)
            return;
        drawOwn = mask->showMaskGraphic;
    }
    const bool plain = m_drawing == Drawing::Plain;
    // Only the object's own graphic is skipped here. The children are still looked at below, as
    // they may reach outside their parent's rectangle.
    if (drawOwn && (plain || Rect::Intersect(clip, frame.rect).width > 0)) {
        for (const auto& c : object.Components()) {
            if (c->Role() != ComponentRole::Graphic || !c->Enabled())
                continue;
            auto& graphic = static_cast<Graphic&>(*c);
            SetClip(clip);
            if (graphic.GraphicKind() == Graphic::Kind::Image)
                DrawImage(static_cast<Image&>(graphic), frame.rect, frame.scale);
            else
                DrawText(static_cast<Text&>(graphic), frame);
            // An object shows one graphic at most: the first enabled one among its components.
            break;
        }
    }
    // Plain drawing visits the children without testing where they lie, so its picture does not
    // depend on the culling below.
    if (plain) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Walk(*object.Child(i), WorldFrame::OfChild(frame, object.Child(i)->Rect()), clip);
        return;
    }
    // Only the children whose subtrees meet the clip: a long list costs what it shows.
    std::optional<Rect> region = frame.ToLocal(clip);
    if (!region)
        return;
    // The area is tested again here, so the list may hold more children than those that meet the
    // region, but must not lack one that does. Its order is the order of painting.
    for (const ChildArea& child : object.ChildAreasMeeting(frame.size, *region))
        if (child.area.Meets(*region))
            Walk(*child.child, WorldFrame::OfChild(frame, child.child->Rect()), clip);
}

// Changes SDL's clip only when the rectangle differs from the current one, so clips must be set
// through here during a picture, or m_clip no longer tells what SDL uses.
void UiRenderer::SetClip(const Rect& clip)
{
    if (m_clipSet && clip == m_clip)
        return;
    m_clip = clip;
    m_clipSet = true;
    // Rounded outwards, so that a pixel the clip covers only in part is still drawn: x 10.4 and
    // width 20.2 give the pixels from 10 up to 31, 21 in all.
    int x0 = static_cast<int>(std::floor(clip.x)), x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    int top = static_cast<int>(std::floor(FlipY(clip.y, clip.height))), bottom = static_cast<int>(std::ceil(m_screen.y - clip.y));
    SDL_Rect r {x0, top, x1 - x0, bottom - top};
    // Blending straight into the target does not pass through SDL's clip, so CopyPart hands over
    // this pixel rectangle, the same as SDL gets.
    m_clipPixels = {r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(m_renderer, &r);
}

// What every part of one image is drawn with.
struct UiRenderer::ImageDraw {
    const Sprite* sprite = nullptr;
    SDL_Texture* texture = nullptr; // none: a plain colour
    Color color;
    TintBytes tint;
    bool plain = false;      // Drawing::Plain: every part blended
    bool opaqueTint = false; // the tint hides nothing beneath (fast drawing only)
    float top = 0;           // the rectangle's top in SDL's coordinates (y down)
    // The sprite's rectangle in texture coordinates (0..1), or the whole of a plain colour.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

void UiRenderer::DrawImage(Image& image, const Rect& rect, Vec2 scale)
{
    const Color color = image.DrawColor();
    // 0.002 x 255 is 0.51, so what is dropped here would have had an alpha byte of 1 at most. The
    // size test also keeps the divisions by width and height further on from meeting a zero.
    if (color.a <= 0.002f || rect.width <= 0 || rect.height <= 0)
        return;
    ++m_drawn;
    const ImageDraw draw = PrepareImage(image, rect, color);
    // Without a texture there are no borders to keep, so a sliced image is then drawn whole, in
    // its plain colour. A complete fill is drawn whole too, which leaves DrawFilled with amounts
    // below 1.
    if (image.type == Image::Type::Sliced && draw.texture)
        DrawSliced(draw, rect, scale);
    else if (image.type != Image::Type::Filled || image.FillAmount() >= 1)
        DrawWhole(draw, image, rect);
    else
        DrawFilled(draw, image, rect);
}

UiRenderer::ImageDraw UiRenderer::PrepareImage(const Image& image, const Rect& rect, Color color)
{
    ImageDraw draw;
    draw.sprite = image.sprite.Get().get();
    draw.texture = draw.sprite ? m_textures.Get(draw.sprite->texture) : nullptr;
    draw.color = color;
    draw.top = FlipY(rect.y, rect.height);
    draw.plain = m_drawing == Drawing::Plain;
    // Decided on the byte SDL gets, not on the float: an alpha of 0.999 becomes 255 and counts as
    // opaque.
    draw.opaqueTint = !draw.plain && Byte(color.a) == 255;
    draw.tint = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (draw.texture) {
        const Sprite& sprite = *draw.sprite;
        const float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
        // A sprite 32 pixels wide at x 64 of a texture 256 wide runs from 0.25 to 0.375.
        draw.u0 = sprite.x / tw;
        draw.v0 = sprite.y / th;
        draw.u1 = (sprite.x + sprite.width) / tw;
        draw.v1 = (sprite.y + sprite.height) / th;
        Tint(draw.texture, color);
    } else {
        // Opaque fills need no blending, which the software renderer does per pixel.
        SDL_SetRenderDrawBlendMode(m_renderer, color.a >= 1 && !draw.plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The blend mode and colour are state of the renderer, and CopyPart's fill of an
        // untextured part uses them as they are left here.
        SDL_SetRenderDrawColor(m_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    }
    return draw;
}

// Tries the cheap ways first and falls through to SDL's ordinary fill or copy when they do not
// apply. The source is given in texture coordinates, the destination in SDL's pixels.
void UiRenderer::CopyPart(const ImageDraw& draw, float su0, float sv0, float su1, float sv1, const SDL_FRect& dst)
{
    // Empty parts are common: a sliced sprite without borders has them. They must stop here, as
    // the size below is raised to at least one pixel.
    if (dst.w <= 0 || dst.h <= 0)
        return;
    if (!draw.texture) {
        // A half-transparent colour (an overlay that dims the screen) is
        // blended into the target's pixels: SDL's fill takes many times longer.
        if (m_target && !draw.plain && draw.tint.a < 255) {
            // The rectangle in whole pixels, as SDL's software renderer takes a fill's.
            const SDL_Rect pixels {
                static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
            const SDL_Rect clip {m_clipPixels.x, m_clipPixels.y, m_clipPixels.width, m_clipPixels.height};
            if (TintedCopies::BlendFill(m_renderer, *m_target, pixels, clip, draw.tint))
                return;
        }
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    const Texture& texture = *draw.sprite->texture;
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Back from fractions to whole texture pixels. The size is at least 1, so a thin part keeps a
    // source: a fill of 1% of 32 pixels would round to 0, and SDL would draw nothing.
    const SDL_Rect src {static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)),
        std::max(1, static_cast<int>(std::lround((su1 - su0) * tw))), std::max(1, static_cast<int>(std::lround((sv1 - sv0) * th)))};
    // Blending reads every pixel beneath, so parts that cover what lies
    // below skip it: an opaque part is copied, one opaque colour (a
    // panel's middle) filled; the same pixels, at a fraction of the cost.
    const RegionLook look = draw.opaqueTint ? m_textures.Look(texture, {src.x, src.y, src.w, src.h}) : RegionLook {};
    if (look.opaque && look.uniform) {
        // SDL draws a fill of at least a pixel where a copy of less draws nothing.
        if (static_cast<int>(dst.w) < 1 || static_cast<int>(dst.h) < 1)
            return;
        const Color& color = draw.color;
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        // The colour a tinted copy would have: a channel of 200 under a tint byte of 128 gives 200
        // x 128 / 255, rounded down to 100.
        SDL_SetRenderDrawColor(m_renderer, Modulate(look.rgba[0], color.r), Modulate(look.rgba[1], color.g), Modulate(look.rgba[2], color.b), 255);
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    // SDL blends a tinted picture with its slowest blitter, and stretches a
    // scaled one through a temporary surface first: kept tinted copies
    // are blended into the target's pixels instead, to the same picture.
    if (m_target && !draw.plain && !look.opaque && !draw.tint.White()) {
        // The destination in whole pixels, as SDL's software renderer takes it.
        const SDL_Rect pixels {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        const SDL_Rect clip {m_clipPixels.x, m_clipPixels.y, m_clipPixels.width, m_clipPixels.height};
        // On false nothing was drawn and the copy below takes over. Making a kept copy switches
        // the texture's tint off for a moment but puts it back, so that copy still has the right
        // colours.
        if (m_tinted.Draw(*m_target, draw.sprite->texture, draw.texture, src, pixels, clip, draw.tint, true))
            return;
    }
    // Set for each part, because parts of one image can differ: an opaque edge switches blending
    // off, and a rounded corner after it needs blending again.
    SDL_SetTextureBlendMode(draw.texture, look.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(m_renderer, draw.texture, &src, &dst);
}

// Cuts the sprite into three by three pieces. Corners keep their proportion to the scale, edges
// stretch along one axis and the middle along both.
void UiRenderer::DrawSliced(const ImageDraw& draw, const Rect& rect, Vec2 scale)
{
    const Sprite& sprite = *draw.sprite;
    const float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
    const float bl = sprite.borderLeft, br = sprite.borderRight, bt = sprite.borderTop, bb = sprite.borderBottom;
    // Borders are given in texture pixels; only their size on screen follows the scale, while the
    // source cuts below use them as they are.
    float dl = bl * scale.x, dr = br * scale.x, dt = bt * scale.y, db = bb * scale.y;
    // Borders wider than the rectangle shrink together.
    const float fx = dl + dr > rect.width ? rect.width / (dl + dr) : 1, fy = dt + db > rect.height ? rect.height / (dt + db) : 1;
    // Two borders of 20 in a rectangle 30 wide are scaled by 0.75 to 15 each. The middle column is
    // then 0 wide, and CopyPart skips it. Width and height shrink independently.
    dl *= fx, dr *= fx, dt *= fy, db *= fy;
    // Both axes run from the top left, as dx and dy do, so the same index names the same cut in
    // source and destination.
    const float su[4] = {draw.u0, draw.u0 + bl / tw, draw.u1 - br / tw, draw.u1}, sv[4] = {draw.v0, draw.v0 + bt / th, draw.v1 - bb / th, draw.v1};
    // The pieces meet on whole pixels: the renderer rounds each piece on its
    // own, so fractional edges would leave a one-pixel seam between them.
    const float top = draw.top;
    const float dx[4] = {std::round(rect.x), std::round(rect.x + dl), std::round(rect.x + rect.width - dr), std::round(rect.x + rect.width)};
    const float dy[4] = {std::round(top), std::round(top + dt), std::round(top + rect.height - db), std::round(top + rect.height)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            CopyPart(draw, su[col], sv[row], su[col + 1], sv[row + 1], {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
}

void UiRenderer::DrawWhole(const ImageDraw& draw, const Image& image, const Rect& rect)
{
    SDL_FRect dst {rect.x, draw.top, rect.width, rect.height};
    // A plain colour has no proportions to keep and fills the rectangle. The size tests guard the
    // divisions below.
    if (image.preserveAspect && draw.texture && draw.sprite->width > 0 && draw.sprite->height > 0) {
        // As large as fits, centred: the rest of the rectangle stays clear.
        const float fit = std::min(rect.width / draw.sprite->width, rect.height / draw.sprite->height);
        // A sprite of 200 x 100 in a rectangle of 100 x 100 fits at 0.5: it is drawn 100 x 50,
        // with 25 left free above and below.
        const float w = draw.sprite->width * fit, h = draw.sprite->height * fit;
        dst = {rect.x + (rect.width - w) / 2, draw.top + (rect.height - h) / 2, w, h};
    }
    CopyPart(draw, draw.u0, draw.v0, draw.u1, draw.v1, dst);
}

// Cuts source and destination by the same fraction, so a growing fill uncovers the picture instead
// of stretching it.
void UiRenderer::DrawFilled(const ImageDraw& draw, const Image& image, const Rect& rect)
{
    const float f = image.FillAmount();
    if (f <= 0)
        return;
    const float u0 = draw.u0, v0 = draw.v0, u1 = draw.u1, v1 = draw.v1, top = draw.top;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        // With a quarter filled from the right, a rectangle at x 100 and 80 wide is drawn from x
        // 160, 20 wide, using the last quarter of the source. Origins other than Right fill from
        // the left.
        if (image.fillOrigin == Image::FillOrigin::Right)
            CopyPart(draw, u1 - (u1 - u0) * f, v0, u1, v1, {rect.x + rect.width * (1 - f), top, rect.width * f, rect.height});
        else
            CopyPart(draw, u0, v0, u0 + (u1 - u0) * f, v1, {rect.x, top, rect.width * f, rect.height});
        return;
    case Image::FillMethod::Vertical:
        // Texture rows count downwards, so a fill from the top starts at v0; the other origins
        // keep the part that ends at v1.
        if (image.fillOrigin == Image::FillOrigin::Top)
            CopyPart(draw, u0, v0, u1, v0 + (v1 - v0) * f, {rect.x, top, rect.width, rect.height * f});
        else
            CopyPart(draw, u0, v1 - (v1 - v0) * f, u1, v1, {rect.x, top + rect.height * (1 - f), rect.width, rect.height * f});
        return;
    case Image::FillMethod::Radial360: DrawRadialFill(draw, image, rect, f); return;
    }
}

void UiRenderer::DrawRadialFill(const ImageDraw& draw, const Image& image, const Rect& rect, float f)
{
    // A fan from the centre over the swept part of the rectangle.
    const float start = image.fillOrigin == Image::FillOrigin::Right ? 90.0f
        : image.fillOrigin == Image::FillOrigin::Bottom              ? 180.0f
        : image.fillOrigin == Image::FillOrigin::Left                ? 270.0f
                                                                     : 0.0f;
    const float direction = image.fillClockwise ? 1.0f : -1.0f;
    // One triangle for each 1/64 of a full turn, rounded up: a quarter takes 16. A tiny amount
    // still gets 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
    const float top = draw.top;
    const float cx = rect.x + rect.width / 2, cy = top + rect.height / 2, hw = rect.width / 2, hh = rect.height / 2;
    const SDL_Color vc {draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a};
    // Texture coordinates follow from a point's place in the whole rectangle, so the picture stays
    // still while the fan sweeps over it.
    auto vertex = [&](float px, float py) {
        const float tu = draw.u0 + (draw.u1 - draw.u0) * ((px - rect.x) / rect.width), tv = draw.v0 + (draw.v1 - draw.v0) * ((py - top) / rect.height);
        return SDL_Vertex {{px, py}, draw.texture ? SDL_Color {255, 255, 255, 255} : vc, {tu, tv}};
    };
    std::vector<SDL_Vertex> vertices;
    vertices.push_back(vertex(cx, cy));
    for (int i = 0; i <= steps; ++i) {
        const float angle = (start + direction * 360.0f * f * static_cast<float>(i) / static_cast<float>(steps)) * Pi / 180.0f;
        // Angles are measured clockwise from straight up. With y pointing down, 0 degrees gives
        // (0, -1) and 90 degrees gives (1, 0).
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // The distance along the ray to the nearest side. With half sizes 50 and 20 at 45 degrees
        // it is the smaller of 70.7 and 28.3, a point on the top edge. A ray along an axis never
        // meets the sides parallel to it; the huge value lets the other distance win.
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        vertices.push_back(vertex(cx + dx * t, cy + dy * t));
    }
    std::vector<int> indices;
    // Vertex 0 is the centre and the rim holds steps + 1 points, numbered from 1, so i + 1 ends
    // exactly at the last one. Two steps give the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i <= steps; ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_renderer, draw.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

const UiRenderer::CachedText* UiRenderer::RenderRun(const TextRun& run)
{
    // Alpha is left out of the key and applied when drawing, so a fading text keeps using one
    // texture.
    std::uint32_t rgb = (std::uint32_t(Byte(run.color.r)) << 16) | (std::uint32_t(Byte(run.color.g)) << 8) | Byte(run.color.b);
    TextKey key {run.text, run.font.pixelSize, run.font.bold, run.font.italic, rgb};
    auto it = m_text.find(key);
    if (it == m_text.end()) {
        CachedText cached;
        if (TTF_Font* font = m_fonts.Get(run.font)) {
            SDL_Color fg {Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), 255};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), fg)) {
                cached.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                cached.width = surface->w;
                cached.height = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        // Stored even if the font or the rendering failed. The entry without a texture then
        // answers null, and the work is not tried again while the run stays in use.
        it = m_text.emplace(std::move(key), cached).first;
    }
    it->second.lastUsed = m_frame;
    // Points into the cache, so it is good only until the entry is evicted; DrawText uses it at
    // once.
    return it->second.texture ? &it->second : nullptr;
}

void UiRenderer::DrawText(Text& text, const WorldFrame& frame)
{
    if (text.DrawColor().a <= 0.002f || text.text->empty())
        return;
    ++m_drawn;
    const TextLayout& layout = text.Layout(frame);
    float top = FlipY(frame.rect.y, frame.rect.height);
    for (const TextRun& run : layout.runs) {
        if (IsBlank(run.text) || run.color.a <= 0.002f)
            continue;
        // Runs far outside the clip (a long list's hidden lines) cost nothing.
        float y = top + run.y;
        float clipTop = FlipY(m_clip.y, m_clip.height);
        // With the clip from 100 to 150, a run starting at 160 is skipped, and so is one 20 high
        // at 70, which ends at 90. Walk has set m_clip for this very text just before.
        if (m_drawing == Drawing::Fast && (y > clipTop + m_clip.height || y + run.height < clipTop))
            continue;
        const CachedText* cached = RenderRun(run);
        if (!cached)
            continue;
        // Set at each use, since runs that differ only in alpha share the texture.
        SDL_SetTextureAlphaMod(cached->texture, Byte(run.color.a));
        SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
        // The size of the rendered texture, not the one from the layout, so glyphs are never
        // stretched.
        SDL_FRect dst {frame.rect.x + run.x, y, static_cast<float>(cached->width), static_cast<float>(cached->height)};
        SDL_RenderCopyF(m_renderer, cached->texture, nullptr, &dst);
    }
}

void UiRenderer::Evict()
{
    for (auto it = m_text.begin(); it != m_text.end();) {
        // A stamp is never later than the current frame, so the unsigned difference cannot wrap.
        // The texture is destroyed before its entry goes, as the entry holds the pointer to it.
        if (m_frame - it->second.lastUsed > TextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_text.erase(it);
        } else {
            ++it;
        }
    }
    m_textures.Evict();
    m_tinted.Evict(m_frame, TextKeepFrames);
}

} // namespace engine
