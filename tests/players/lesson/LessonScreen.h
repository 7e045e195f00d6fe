#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipLoader.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "players/lesson/LessonPlayer.h"
#include "players/lesson/LessonSounds.h"
#include "players/lesson/LessonStepList.h"
#include "tests/support/AppHarness.h"

namespace lesson_test {

using nlohmann::json;

// The lesson screen through the app's build list against the devserver, on
// unit 1 of path 1 unless a test chooses another, signed in with a token as a
// learner who starts it afresh: the fixture's moderator (the demo account has
// done every step of it).
class LessonScreen : public testing_support::AppHarness {
public:
    LessonScreen()
    {
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetString(WendroConstants::USERID, "5");
        (void)prefs.SetString(WendroConstants::USEREMAIL, "moderator@tavunai.test");
        (void)engine::CredentialStore::Shared().Write(WendroConstants::USERPASSWORD, "Veyari-mod-5");
        WendroConstants::USER_TYPE = WendroConstants::UserType::site;
        FetchToken();
        Choose(1, 1, 1);
        // The day's minutes, as the unit path stores them: the streak check
        // ends at its first step and the countdown runs.
        (void)prefs.SetInt(WendroConstants::USER_TIME_REMAINING_KEY, 30);
    }

    // What the unit path stores before it opens the screen.
    static void Choose(int path, int level, int unit)
    {
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetInt(WendroConstants::USER_LEARNING_PATH, path);
        (void)prefs.SetString(WendroConstants::SELECTED_LEVEL_ID, std::to_string(level));
        (void)prefs.SetString(WendroConstants::SELECTED_UNIT_ID, std::to_string(unit));
    }

    // Opens the screen; the recorder holds what it sends from then on.
    void Open()
    {
        Server().Recorder().Clear();
        Engine().Scenes().LoadSceneNow(WendroConstants::LESSON_LEARNING_SCENE);
        RunFrames(1);
    }

    LessonPlayer& Screen() { return *Engine().Scenes().ActiveScene()->FindComponent<LessonPlayer>(); }
    LessonSounds& Sounds() { return *Screen().sounds; }
    engine::AudioSource& Player() { return *Screen().objAudioPlay.Get(); }

    // An object of the landscape or the portrait layout, by its path under the layout's panel.
    engine::SceneObject* InLandscape(const std::string& path) const { return Find("Canvas/LandscapePanel/" + path); }
    engine::SceneObject* InPortrait(const std::string& path) const { return Find("Canvas/PortraitPanel/" + path); }

    // A slot of a block container: "Three_Block_ContainerL/Block2".
    engine::SceneObject* Slot(int count, int index, bool landscape = true) const
    {
        static const char* names[] = {"One_Block_Container", "Two_Block_Container", "Three_Block_Container"};
        const std::string s = landscape ? "L" : "P";
        const std::string path = "lessonDiplayPanel" + s + "/" + names[count - 1] + s + "/Block" + std::to_string(index);
        return landscape ? InLandscape(path) : InPortrait(path);
    }
    // The template a slot shows, if one does (in either layout, shown or not).
    engine::SceneObject* ShownTemplate(int count, int index, bool landscape = true) const
    {
        engine::SceneObject* slot = Slot(count, index, landscape);
        if (!slot || !slot->ActiveSelf() || !slot->Parent()->ActiveSelf() || !slot->Parent()->Parent()->ActiveSelf())
            return nullptr;
        for (std::size_t i = 0; i < slot->ChildCount(); ++i)
            if (slot->Child(i)->ActiveSelf())
                return slot->Child(i);
        return nullptr;
    }

    std::string Media(const std::string& path) { return Server().Root() + "backend/" + path; }

    // Runs until a lesson frame shows (the lesson panel is up) or an exercise does.
    [[nodiscard]] bool RunUntilLessonShown()
    {
        return RunUntil([&] { return InLandscape("lessonDiplayPanelL") && InLandscape("lessonDiplayPanelL")->ActiveSelf(); });
    }
    [[nodiscard]] bool RunUntilExerciseShown()
    {
        return RunUntil([&] { return InLandscape("exerciseDiplayPanelL") && InLandscape("exerciseDiplayPanelL")->ActiveSelf(); });
    }

    // Runs until a report of this frame has been received: the reports of
    // frames shown one after the other may reach the server in either order.
    [[nodiscard]] bool RunUntilReported(int frameId)
    {
        const std::string id = std::to_string(frameId);
        return RunUntil([&] {
            const auto reports = Server().Recorder().To("UserPoints/addUserActivity.json");
            return std::ranges::any_of(reports, [&](const auto& report) { return report.Field("lessonframe_id") == id; });
        });
    }

    // One frame once the clip loader's worker is idle, so that loading a cached
    // sound takes exactly one frame of game time.
    void Step()
    {
        if (auto* loader = Engine().FindService<engine::ClipLoader>())
            for (int i = 0; i < 20000 && loader->PendingCount() > 0; ++i)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        RunFrames(1);
    }
    // Game time now.
    double Now() const { return engine::Time::SecondsSinceStart(); }

    // The answer envelope of a lesson endpoint.
    static json Answer(json results)
    {
        return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}};
    }

    // A lesson answer: lesson 1 of the course (its frames are reported as seen
    // under their own ids), with the frames and asset lists given.
    static json Lesson(json frames, json images = json::array(), json sounds = json::array(), const char* done = "False")
    {
        return Answer({{"id", 1}, {"name", "A lesson"}, {"IsCompleted", {{"status", done}}}, {"lessonframes", std::move(frames)},
            {"assets", {{"image", std::move(images)}, {"audio", std::move(sounds)}}}});
    }
    // One frame: `id` from 101 to 106, the blocks given, the frame's sound.
    static json Frame(int id, json number, json blocks, std::string sound = "")
    {
        return {{"id", id}, {"name", "Frame " + std::to_string(id)}, {"number_of_block", std::move(number)}, {"FrameAudioUrl", std::move(sound)},
            {"lesson_frame_blocks", std::move(blocks)}};
    }
    // A card of the bank as a lesson block carries it.
    json Card(int id, const std::string& name, const std::string& veyari, const std::string& english)
    {
        return {{"id", id}, {"veyari", veyari}, {"english", english}, {"image", {{"FullUrl", Media("img/card-" + name + ".png")}}},
            {"FullAudioUrl", Media("audio/card-" + name + ".ogg")}, {"video", nullptr}};
    }
    // A card block with the flags of `show` ("i" picture, "a" sound, "v" Veyari, "e" English).
    static json CardBlock(json card, const std::string& show)
    {
        auto flag = [&](char c) { return show.find(c) != std::string::npos ? "Y" : "N"; };
        return {{"type", "card"}, {"card_id", card.is_object() ? card["id"].dump() : ""}, {"is_card_image", flag('i')}, {"is_card_audio", flag('a')},
            {"is_card_veyari", flag('v')}, {"is_card_english", flag('e')}, {"is_card_video", "N"}, {"custom_html", nullptr}, {"ImageUrl", ""},
            {"AudioUrl", ""}, {"VideoUrl", ""}, {"CardDetails", std::move(card)}};
    }
    static json HtmlBlock(const std::string& html)
    {
        return {{"type", "html"}, {"card_id", ""}, {"is_card_image", "N"}, {"is_card_audio", "N"}, {"is_card_veyari", "N"}, {"is_card_english", "N"},
            {"is_card_video", "N"}, {"custom_html", html}, {"ImageUrl", ""}, {"AudioUrl", ""}, {"VideoUrl", ""}, {"CardDetails", ""}};
    }
    static json MediaBlock(const std::string& type, const std::string& url, const std::string& flags = "N")
    {
        return {{"type", type}, {"card_id", ""}, {"is_card_image", flags}, {"is_card_audio", flags}, {"is_card_veyari", flags},
            {"is_card_english", flags}, {"is_card_video", "N"}, {"custom_html", nullptr}, {"ImageUrl", type == "image" ? url : ""},
            {"AudioUrl", type == "audio" ? url : ""}, {"VideoUrl", ""}, {"CardDetails", ""}};
    }
    // A unit answer: one step per entry, {flowType, id, complete}.
    struct UnitStep {
        const char* flow;
        int id;
        const char* complete;
    };
    static json Unit(const std::vector<UnitStep>& steps)
    {
        json results = json::array();
        for (const UnitStep& s : steps) {
            const bool lesson = std::string(s.flow) == "lesson";
            results.push_back({{"lesson_id", lesson ? json(std::to_string(s.id)) : json(nullptr)},
                {"exercise_id", lesson ? json(nullptr) : json(std::to_string(s.id))}, {"flowType", s.flow}, {"complete", s.complete}});
        }
        return Answer(results);
    }
};

} // namespace lesson_test
