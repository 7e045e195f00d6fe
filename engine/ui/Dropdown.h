#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/media/Texture.h"
#include "engine/ui/Look.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class ScrollRect;

// A drop-down list: shows the chosen option in its caption; a tap opens the
// list of options over the whole canvas ("Dropdown List", items named
// "Item <i>: <text>"), a tap on an item chooses it, a tap beside the list or
// Escape closes it. While it is open, a wheel notch moves it a row and typing
// jumps to the first option that starts with what was typed (a year's digits).
class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Handle<Text> captionText;
    Event<int> OnValueChanged;
    // Rows shown at once before the list scrolls.
    int visibleItems = 6;
    // How the list looks when open (set by the builder that made the control).
    DropdownListLook listLook;

    // Nothing chosen yet: the caption keeps the text it was given, and a tap
    // on any option, the first included, chooses it.
    static constexpr int NoneChosen = -1;

    int Value() const { return m_value; }
    // Chooses an option (clamped into the list; NoneChosen, or any value below
    // 0, chooses none); raises OnValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option's text in the caption (with none chosen, the caption stays).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list, or null.
    SceneObject* List() const;

    void OnPointerClick(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

    // A pause in typing longer than this starts a new search.
    static constexpr double TypeAheadSeconds = 1.0;

protected:
    void OnDisable() override;
    void Update() override;

private:
    // Scrolls the open list so that the option at `index` is its top row.
    void JumpTo(ScrollRect& scroll, int index);

    int m_value = 0;
    std::string m_typed;
    double m_typedAt = -1e9;
    Handle<SceneObject> m_list;
    Handle<SceneObject> m_blocker;
};

} // namespace engine
