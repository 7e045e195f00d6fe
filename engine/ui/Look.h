#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// The looks a widget is built in. engine/ui has none of its own: the app's
// styled builders (widgets/) fill them from its theme; the defaults are plain.

// What a drawn box looks like: a sprite tinted by a colour; without a sprite a
// plain rectangle; a clear colour draws nothing.
struct BoxLook {
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
};

// What a text looks like.
struct TextLook {
    int fontSize = 20;
    Color color = Color::Black();
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleLeft;
};

// An input field, a drop-down or a toggle box: an outline around a fill, the
// text inset by `padding` (left and right, top and bottom).
struct FieldLook {
    BoxLook outline {nullptr, Color {0.5f, 0.5f, 0.5f, 1}};
    BoxLook fill;
    TextLook text;
    TextLook placeholder {20, Color {0.5f, 0.5f, 0.5f, 1}, FontStyle::Italic};
    Color caret = Color::Black();
    Color selection {0.2f, 0.4f, 0.8f, 0.3f};
    Vec2 padding {16, 6};
};

// A scroll view's bars: the track and the handle.
struct ScrollLook {
    BoxLook track {nullptr, Color {0.85f, 0.85f, 0.85f, 1}};
    BoxLook handle {nullptr, Color {0.5f, 0.5f, 0.5f, 1}};
};

// How a drop-down's list looks when open: the list's box, an item's box (the
// chosen one apart), the items' ink (their size is the caption's) and the
// list's scroll bar.
struct DropdownListLook {
    BoxLook list;
    BoxLook item {nullptr, Color::Clear()};
    BoxLook chosenItem {nullptr, Color {0.9f, 0.9f, 0.9f, 1}};
    Color ink = Color::Black();
    ScrollLook scroll;
};

} // namespace engine
