#pragma once

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/TokenRenewalRetry.h"
#include "home/about/AboutObj.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The content pages screen ("AboutScene"): pages of text and pictures that
// the back end's content management keeps, one at a time, chosen from a menu
// of buttons each named by its page's id; the page shown last is stored under
// "selectedAboutMenu" ("project" at first). One set of controls serves both
// layouts. Back returns to the scene it was opened from.
class AboutUI : public engine::Component {
public:
    // The pages of the last answer.
    std::vector<AboutObj> aboutList;
    engine::Handle<engine::Text> aboutTextMesh;
    // The scroll view's content: the text with the picture under it.
    engine::Handle<engine::SceneObject> aboutScrollContent;
    // Parent of the menu buttons; each child is one button named by a page id.
    engine::Handle<engine::SceneObject> aboutMenuContent;
    // Shows the page's picture, below the text, at a fixed height.
    engine::Handle<engine::SceneObject> aboutImage;
    // The menu buttons in child order, collected at start.
    std::vector<engine::Handle<engine::Button>> aboutButtons;
    int aboutMenuCount = 0;

    // Renews with the credentials of the in-memory user type; a renewal
    // repeats the content request 2 s later, as long as answers reject the token.
    TokenRenewalRetry renewal {*this};

    static constexpr const char* DefaultPage = "project";
    // How long after a page without picture is shown its scroll is sized.
    static constexpr engine::Seconds ScrollUpdateDelay {0.5};

    // Selects the stored page (storing "project" when none is); called by the answer's handler.
    void AboutSetup();
    void InvalidAccessTokenForService(const std::string& serviceName);
    // Sizes the scroll content to the page's text and picture, the picture at the bottom.
    void UpdateAboutScroll();
    // The same, `delay` later (a timed call that ends with the screen).
    void UpdateAboutScrollAfterDelay(engine::Seconds delay);
    // Loads the scene that opened this one in the background (SceneBack: home
    // or the login scene when there is none to return to).
    void BackBtnClick();

    // Shows the page of the menu button at `index` and stores its id; a
    // button without a page falls back to the first button, whose id is
    // stored even when it has no page either.
    void SetAboutMenuActive(int index);
    // Shows the first page of that id; false (and nothing changes) when there is none.
    bool SetAboutContentByName(const std::string& name);
    void GetAboutFromServer();
    void ValidAccessTokenRetrieve();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // After the picture of the `page`-th page shown (id `id`) arrived, or did not.
    void PagePictureEnded(int page, const std::string& id, bool pictureShown);

    // How many pages were shown: a picture asked for an earlier one is dropped.
    int m_pageShown = 0;
    // The page whose picture `aboutImage` holds; empty when none. Another
    // page's picture is never shown under a page's text.
    std::string m_pictureOf;
};
