/*
 * Fits the shown parts of a card face into it by setting their anchors as fractions of the face.
 * Which parts are active is read at each call, so parts must be switched on or off first. The
 * sound button is not moved; its being shown only narrows or raises the room left to the others.
 */
#include "exercises/FaceLayout.h"

#include "engine/core/SceneObject.h"
#include "exercises/CardFaceCode.h"

using namespace engine;
namespace Code = CardFaceCode;

namespace {

struct Band {
    float min, max;
};

void Place(SceneObject* part, Vec2 min, Vec2 max)
{
    // A face may lack a part; its place is then skipped.
    if (!part)
        return;
    part->Rect().SetAnchors(min, max);
}

// The texts in a box: one of them fills it, two share it (the Veyari text above).
void PlaceTexts(SceneObject* text, SceneObject* text2, Band x, Band y)
{
    // The split counts only when both texts are active: in the band 0.08 to 0.92 it falls at 0.08
    // + 0.84 * 0.42 = 0.43, which leaves the upper text the larger share.
    const bool both = text && text2 && text->ActiveSelf() && text2->ActiveSelf();
    const float split = y.min + (y.max - y.min) * 0.42f;
    Place(text, {x.min, both ? split : y.min}, {x.max, y.max});
    Place(text2, {x.min, y.min}, {x.max, both ? split : y.max});
}

} // namespace

void FaceLayout::Arrange()
{
    SceneObject& face = Owner();
    SceneObject* text = face.FindChild(Code::TextChild);
    SceneObject* text2 = face.FindChild(Code::Text2Child);
    SceneObject* image = face.FindChild(Code::ImageChild);
    SceneObject* sound = face.FindChild(Code::SoundChild);
    auto shown = [](SceneObject* part) { return part && part->ActiveSelf(); };
    const bool hasText = shown(text) || shown(text2);
    const bool hasImage = shown(image);
    const float free = shown(sound) ? soundRoom : 0.04f;
    switch (shape) {
    case Shape::Single: {
        const Band y {shown(sound) ? 0.3f : 0.08f, 0.92f};
        // All three parts get the same band, so this shape relies on one of them being shown at a
        // time.
        Place(image, {0.12f, y.min}, {0.88f, y.max});
        Place(text, {0.06f, y.min}, {0.94f, y.max});
        Place(text2, {0.06f, y.min}, {0.94f, y.max});
        break;
    }
    case Shape::Stack: {
        const Band x {0.06f, 1 - free};
        if (hasImage && hasText) {
            Place(image, {0.2f, 0.5f}, {0.8f, 0.94f});
            PlaceTexts(text, text2, x, {0.06f, 0.48f});
        } else {
            Place(image, {0.12f, 0.08f}, {0.88f, 0.92f});
            PlaceTexts(text, text2, x, {0.18f, 0.82f});
        }
        break;
    }
    case Shape::Row: {
        const Band x {hasImage && hasText ? 0.38f : 0.05f, 1 - free};
        // Without texts the picture runs on to the sound button's room, or to 0.96 when that
        // button is hidden.
        Place(image, {0.04f, 0.1f}, {hasText ? 0.34f : 1 - free, 0.9f});
        PlaceTexts(text, text2, x, {0.08f, 0.92f});
        break;
    }
    }
}
