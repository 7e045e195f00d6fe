#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "foundation/TokenRenewalRetry.h"

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine

// What the learning-path and the learning-speed screens share: the two are
// twins, the same flow on two lists. Each screen's component derives from it
// and names the steps as that screen calls them.
//
// The token gate: with a token held, the list is asked for at once; without,
// a token is requested and the screen looks again 2 seconds later, and at
// every look that still finds none it waits 2 more seconds and starts over.
// So while no token comes, a token is asked for every 4 seconds.
class OnboardingChoiceUI : public engine::Component {
public:
    // Where row i of the list goes: at (0, first - step i) under the list's
    // content, which grows to growth (i + 1) high.
    struct RowSpacing {
        float first;
        float step;
        float growth;
    };
    // The colour of the chosen row's select button; the others are white.
    static constexpr engine::Color MarkColor = engine::Color::FromBytes(39, 121, 175);

    // The named children of a row; null when the template lacks one.
    struct RowParts {
        engine::Text* title = nullptr;
        engine::Text* description = nullptr;
        engine::Button* select = nullptr;
    };

protected:
    // `lookMethodName`: the name of the timed call of the gate's second step.
    OnboardingChoiceUI(std::string lookMethodName, std::string_view noChoiceMessage);

    // The gate's first step (`look`: the second step, as the screen names it).
    void EnterGate(const std::function<void()>& look);
    // The gate's second step: no token yet, `wait` (the screen's
    // CheckingAccessTokenAfterDelay) runs as a task for 2 seconds; else `sendList`.
    void LookForToken(const std::function<engine::Task(engine::Seconds)>& wait, const std::function<void()>& sendList);
    // Waits `delayTime`, then calls `enter`.
    engine::Task WaitThenEnter(engine::Seconds delayTime, std::function<void()> enter);
    void RenewToken();

    // Replaces the rows under `content` with one copy of `rowTemplate` per
    // record, placed by `spacing`; `fill` gets each row, its parts and its
    // index. The content is sized for every record at once; the rows are made
    // as they come into view (engine::LazyRows), so `fill` may run later.
    void BuildRows(engine::SceneObject* content, engine::SceneObject* rowTemplate, std::size_t count, RowSpacing spacing,
        std::function<void(engine::SceneObject& row, const RowParts& parts, std::size_t index)> fill);
    // Marks `tapped` as the chosen row's button and every other row's as not.
    static void Mark(engine::SceneObject* content, engine::Button& tapped);

    // Next: nothing chosen (0) shows the screen's message; else `sendUpdate`.
    void ConfirmChoice(std::int32_t chosenId, const std::function<void(std::int32_t)>& sendUpdate);
    // A rejected token on the update: renew, and `next` again 2 seconds later.
    void RenewThenRepeat(std::function<void()> next);
    // Start learning: the unit path, without a request and storing nothing.
    static void OpenUnitPath();

    void Update() override;

    TokenRenewalRetry m_renewal {*this};

private:
    std::string m_lookMethodName;
    std::string_view m_noChoiceMessage;
};
