#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Text;
}

// Opens the links of a rich-text label: in the frame the primary pointer goes
// down on a <link=address>, the UI event system is switched off (so the press
// reaches nothing beneath the label) and the address is opened; in every such
// frame the event system is switched on again afterwards.
class LinkHandler : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    // The object of the UI event system; when the scene leaves it empty, the
    // one running when the handler wakes.
    engine::Handle<engine::SceneObject> eventSystem;

    // Opens `url` in the browser or the mail client. Only http, https and mailto
    // addresses are opened; anything else is refused and logged.
    void HandleLinkSelection(std::string_view url);

protected:
    void Awake() override;
    void Update() override;
};
