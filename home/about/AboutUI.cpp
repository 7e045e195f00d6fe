#include "home/about/AboutUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/SceneBack.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "home/about/AboutController.h"
#include "home/about/AboutModel.h"

using engine::PreferenceStore;
using engine::Vec2;
using WC = WendroConstants;

namespace {
// A button's label: the first text on the button or below it.
engine::Text* LabelOf(engine::Button& button) { return button.Owner().GetComponentInChildren<engine::Text>(engine::IncludeInactive::Yes); }

} // namespace

void AboutUI::Awake() { renewal.Repeat(AboutController::AboutTag, "GetAboutFromServer", engine::Bind(this, &AboutUI::GetAboutFromServer)); }

void AboutUI::Start()
{
    // At once, with no check of the network or of the token.
    GetAboutFromServer();
    engine::SceneObject* menu = aboutMenuContent.Get();
    aboutMenuCount = menu ? static_cast<int>(menu->ChildCount()) : 0;
    aboutButtons.clear();
    for (int i = 0; i < aboutMenuCount; ++i) {
        engine::Button* button = menu->Child(static_cast<std::size_t>(i))->GetComponent<engine::Button>();
        aboutButtons.emplace_back(button);
        if (button)
            button->OnClick.Subscribe(*this, engine::Bind(this, [i](AboutUI& ui) { ui.SetAboutMenuActive(i); }));
    }
}

void AboutUI::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

void AboutUI::GetAboutFromServer()
{
    if (auto* controller = GetComponent<AboutController>())
        controller->APICall(AboutController::AboutTag);
}

void AboutUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

void AboutUI::InvalidAccessTokenForService(const std::string& serviceName) { renewal.InvalidAccessTokenForService(serviceName); }

void AboutUI::AboutSetup()
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    std::string page = DefaultPage;
    if (preferences.HasKey(WC::SELECTED_ABOUT_MENU))
        page = preferences.GetString(WC::SELECTED_ABOUT_MENU);
    else
        (void)preferences.SetString(WC::SELECTED_ABOUT_MENU, page);
    for (int i = 0; i < static_cast<int>(aboutButtons.size()); ++i)
        if (engine::Button* button = aboutButtons[static_cast<std::size_t>(i)].Get(); button && button->Owner().Name() == page)
            SetAboutMenuActive(i);
}

void AboutUI::SetAboutMenuActive(int index)
{
    if (index < 0 || index >= static_cast<int>(aboutButtons.size()))
        return;
    for (int i = 0; i < static_cast<int>(aboutButtons.size()); ++i)
        if (engine::Button* button = aboutButtons[static_cast<std::size_t>(i)].Get())
            if (engine::Text* label = LabelOf(*button))
                label->fontStyle = i == index ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    engine::Button* button = aboutButtons[static_cast<std::size_t>(index)].Get();
    const std::string name = button ? button->Owner().Name() : std::string();
    if (SetAboutContentByName(name) || index == 0)
        (void)PreferenceStore::Shared().SetString(WC::SELECTED_ABOUT_MENU, name);
    else
        SetAboutMenuActive(0);
}

bool AboutUI::SetAboutContentByName(const std::string& name)
{
    auto page = std::find_if(aboutList.begin(), aboutList.end(), [&](const AboutObj& about) { return about.Id == name; });
    if (page == aboutList.end())
        return false;
    const int shown = ++m_pageShown;
    if (engine::Text* text = aboutTextMesh.Get())
        text->text = page->content.value_or("");
    // Another page is read from its top.
    if (engine::SceneObject* content = aboutScrollContent.Get())
        if (auto* scroll = content->GetComponentInParent<engine::ScrollRect>())
            scroll->SetVerticalNormalizedPosition(1);
    engine::SceneObject* image = aboutImage.Get();
    const std::string address = page->img.value_or("");
    auto* model = GetComponent<AboutModel>();
    if (address.empty() || !image || !model) {
        // No picture: the last page's goes, and the page is sized without one.
        if (image)
            image->SetActive(false);
        UpdateAboutScrollAfterDelay(ScrollUpdateDelay);
        return true;
    }
    // Shown at once with this page's own picture; another page's stays out
    // of sight until this one's arrives.
    image->SetActive(m_pictureOf == name);
    engine::Handle<AboutUI> self(this);
    model->ImageDownloadAndSave(
        image->GetComponent<engine::Image>(), address, [self, shown] { return self && self->m_pageShown == shown; },
        [self, shown, id = name](bool pictureShown) {
            if (AboutUI* ui = self.Get())
                ui->PagePictureEnded(shown, id, pictureShown);
        });
    return true;
}

void AboutUI::PagePictureEnded(int page, const std::string& id, bool pictureShown)
{
    engine::SceneObject* image = aboutImage.Get();
    if (page == m_pageShown && image) {
        if (pictureShown) {
            m_pictureOf = id;
            image->SetActive(true);
        } else if (m_pictureOf != id) {
            // A picture that did not load leaves the page without another page's picture.
            image->SetActive(false);
        }
    }
    UpdateAboutScroll();
}

void AboutUI::UpdateAboutScroll()
{
    engine::Text* text = aboutTextMesh.Get();
    engine::SceneObject* content = aboutScrollContent.Get();
    if (!text || !content)
        return;
    engine::SceneObject* image = aboutImage.Get();
    // A hidden picture takes no room.
    const float imgH = image && image->ActiveSelf() ? image->Rect().SizeDelta().y : 0;
    const float H = text->PreferredHeight() + imgH;
    content->Rect().SetSize({content->Rect().Size().x, H});
    engine::RectTransform& label = text->Owner().Rect();
    label.SetSize({label.Size().x, H});
    label.SetLocalPosition({label.LocalPosition().x, -H / 2});
    if (image)
        image->Rect().SetLocalPosition({image->Rect().LocalPosition().x, imgH / 2 - H});
}

void AboutUI::UpdateAboutScrollAfterDelay(engine::Seconds delay)
{
    Invoke("UpdateAboutScroll", delay, engine::Bind(this, &AboutUI::UpdateAboutScroll));
}

void AboutUI::BackBtnClick() { SceneBack::Open(WC::ABOUT_SCENE); }
