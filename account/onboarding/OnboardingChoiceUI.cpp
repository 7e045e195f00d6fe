/*
 * Runs the flow that both choice screens share: get a token, show the rows, mark a tapped one,
 * confirm it. The gate's two steps call each other through functions the screen passes in, so each
 * round passes through the screen's own methods. The steps are tied together by
 * WendroConstants::ACCESS_TOKEN, which is read anew at each look. The choice itself stays in the
 * derived screen and comes in as a number, where 0 means none.
 */
#include "account/onboarding/OnboardingChoiceUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LazyRows.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "widgets/UiBuilder.h"

// The message is kept as a view, so its text must outlive the component; the method name is owned.
OnboardingChoiceUI::OnboardingChoiceUI(std::string lookMethodName, std::string_view noChoiceMessage)
    : m_lookMethodName(std::move(lookMethodName))
    , m_noChoiceMessage(noChoiceMessage)
{
}

void OnboardingChoiceUI::EnterGate(const std::function<void()>& look)
{
    if (!WendroConstants::ACCESS_TOKEN.empty()) {
        look();
        return;
    }
    // The renewal's result is not awaited here: the look after the delay judges by the token
    // string alone.
    RenewToken();
    Invoke(m_lookMethodName, TokenRenewalRetry::RepeatDelay, look);
}

void OnboardingChoiceUI::LookForToken(const std::function<engine::Task(engine::Seconds)>& wait, const std::function<void()>& sendList)
{
    if (WendroConstants::ACCESS_TOKEN.empty())
        StartTask(wait(TokenRenewalRetry::RepeatDelay));
    else
        sendList();
}

engine::Task OnboardingChoiceUI::WaitThenEnter(engine::Seconds delayTime, std::function<void()> enter)
{
    return TokenRenewalRetry::CheckingAccessTokenAfterDelay(delayTime, std::move(enter));
}

void OnboardingChoiceUI::RenewToken() { m_renewal.ValidAccessTokenRetrieve(); }

void OnboardingChoiceUI::BuildRows(engine::SceneObject* content, engine::SceneObject* rowTemplate, std::size_t count, RowSpacing spacing,
    std::function<void(engine::SceneObject&, const RowParts&, std::size_t)> fill)
{
    // Without a content object or a template the call returns before the old rows are removed.
    if (!content || !rowTemplate)
        return;
    // The rows show the whole list: an earlier build's go.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        engine::SceneObject::Destroy(content->Child(i));
    // The list scrolls to its end from the start; its rows are made as they come into view.
    content->Rect().SetSizeDelta({0, spacing.growth * static_cast<float>(count)});
    engine::LazyRows::Of(*content).Reset(count,
        [content = engine::Handle<engine::SceneObject>(content), rowTemplate = engine::Handle<engine::SceneObject>(rowTemplate), spacing,
            fill = std::move(fill)](std::size_t i) -> engine::SceneObject* {
            // This runs when a row is needed, perhaps long after BuildRows returned, so both
            // objects are tested again through their handles.
            if (!content || !rowTemplate)
                return nullptr;
            engine::Engine::ConstructionScope scope(engine::Engine::Current());
            engine::SceneObject& row = engine::SceneObject::Instantiate(*rowTemplate, content.Get());
            // The template is kept inactive, so its copy must be switched on to be seen.
            row.SetActive(true);
            // With the speed screen's spacing {-40, 60, 70}, rows 0, 1 and 2 lie at -40, -100 and
            // -160, and three records make the content 210 high.
            row.Rect().SetLocalPosition({0, spacing.first - spacing.step * static_cast<float>(i)});
            RowParts parts;
            if (engine::SceneObject* title = row.FindChild("TitleText"))
                parts.title = title->GetComponent<engine::Text>();
            if (engine::SceneObject* description = row.FindChild("DescriptionText"))
                parts.description = description->GetComponent<engine::Text>();
            if (engine::SceneObject* select = row.FindChild("SelectBtn"))
                parts.select = select->GetComponent<engine::Button>();
            // A tap anywhere on the card is a tap on its select button.
            if (auto* card = row.GetComponent<engine::Button>(); card && parts.select)
                card->OnClick.Subscribe(*parts.select, &engine::Button::Press);
            // The parts are looked up before this call, and any of them may be null, so a fill has
            // to test each one.
            fill(row, parts, i);
            return &row;
        });
}

void OnboardingChoiceUI::Mark(engine::SceneObject* content, engine::Button& tapped)
{
    // All buttons are whitened first and the tapped one coloured afterwards; in the other order
    // the loop would wipe the new mark.
    if (content)
        for (std::size_t i = 0; i < content->ChildCount(); ++i)
            if (engine::SceneObject* select = content->Child(i)->FindChild("SelectBtn"))
                if (auto* image = select->GetComponent<engine::Image>())
                    image->color = engine::Color::White();
    if (auto* image = tapped.GetComponent<engine::Image>())
        image->color = MarkColor;
}

void OnboardingChoiceUI::ConfirmChoice(std::int32_t chosenId, const std::function<void(std::int32_t)>& sendUpdate)
{
    // Since 0 stands for no choice, a record whose id is 0 could be tapped but not sent.
    if (chosenId == 0)
        WendroCommon::AlertShow(std::string(m_noChoiceMessage));
    else
        sendUpdate(chosenId);
}

void OnboardingChoiceUI::RenewThenRepeat(std::function<void()> next)
{
    RenewToken();
    Invoke("NextBtnClick", TokenRenewalRetry::RepeatDelay, std::move(next));
}

void OnboardingChoiceUI::OpenUnitPath() { (void)engine::Engine::Current().Scenes().LoadSceneAsync(WendroConstants::LESSON_LEARNINGPATH_DETAILS); }

// A screen that overrides Update has to call this one too, or it loses the back key.
void OnboardingChoiceUI::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}
