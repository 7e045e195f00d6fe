// The progress screen's answers through its handler, as the common request
// tasks hand them over: ProgressController::ReturnResponds with both tags of
// the screen (and one it does not know), on the built "ProgressScene", inside
// the engine's callback guard (a missing key, a number that is no 32-bit whole
// number or a status that reads neither true nor false ends a handler there).
// Properties, once the frame after each answer has ended: each level-badge
// container holds "ProgressPanel" first and one badge per entry of the list
// held; each leaderboard content holds one row per item of the list held, a
// header row showing its title alone and a learner's row its rank. Nothing
// reaches the network: the probe, the back end and the corpus's picture
// addresses are a closed port.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "fuzz/support/FuzzApp.h"
#include "home/progress/ProgressController.h"
#include "home/progress/ProgressScene.h"
#include "home/progress/ProgressUI.h"

namespace {

using WC = WendroConstants;
using engine::SceneObject;

void CheckLevelBadges(const ProgressUI& screen, SceneObject* content)
{
    if (!content || content->ChildCount() == 0 || content->Child(0)->Name() != "ProgressPanel")
        fuzzing::Broken("a level-badge container without its \"ProgressPanel\" first");
    if (content->ChildCount() - 1 != screen.levelbadgeObjList.size())
        fuzzing::Broken("level badges shown that are not the list held");
}

std::string TextOf(SceneObject& row, const char* child)
{
    SceneObject* object = row.FindChild(child);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? std::string(text->text) : std::string();
}

void CheckRows(const ProgressUI& screen, SceneObject* content)
{
    // The list is replaced only when the rows are built from it (none before the first readable answer).
    if (!content || content->ChildCount() != screen.leaderBoardItemList.size())
        fuzzing::Broken("leaderboard rows shown that are not the list held");
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        SceneObject& row = *content->Child(i);
        const LeaderboardItemObj& item = screen.leaderBoardItemList[i];
        SceneObject* header = row.FindChild("HeaderTitle");
        if (!header || header->ActiveSelf() != item.IsHeader())
            fuzzing::Broken("a row shown as a header that is none, or the other way round");
        if (item.IsHeader() ? std::string(header->Child(0)->GetComponent<engine::Text>()->text) != item.leaderboard_headerName
                            : TextOf(row, "SerialNoText") != item.user_rank || TextOf(row, "PointText") != item.user_point + " Pts")
            fuzzing::Broken("a row that does not show its item");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    SceneObject& canvas = fuzzing::OpenSignedInScreen(app, WC::PROGRESS_SCENE, BuildProgressScene);
    // A deactivated account leaves for the login scene: the screen is gone after the frame.
    const engine::Handle<ProgressController> controller = canvas.GetComponent<ProgressController>();
    const engine::Handle<ProgressUI> screen = canvas.GetComponent<ProgressUI>();

    const std::string text(fuzzing::TextOf(data, size));
    auto send = [&](const char* tag) {
        if (controller)
            fuzzing::AsAppCallback([&] { controller->ReturnResponds(text, tag); });
        app.RunFrames(1);
    };

    send(ProgressController::ProgressDataTag);
    if (screen) {
        CheckLevelBadges(*screen, screen->levelBadgeContentL.Get());
        CheckLevelBadges(*screen, screen->levelBadgeContentP.Get());
    }
    send(ProgressController::LeaderboardDataTag);
    if (screen) {
        CheckRows(*screen, screen->leaderBoardScrollViewContentL.Get());
        CheckRows(*screen, screen->leaderBoardScrollViewContentP.Get());
    }
    send("NotATagOfThisScreen");
    return 0;
}
