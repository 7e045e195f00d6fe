#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "exercises/ExerciseContent.h"
#include "exercises/ExerciseHost.h"
#include "exercises/ExerciseSceneParts.h"

namespace engine {
class Image;
}

// A screen of the tests' own that hosts the exercise components and records
// what they ask of it: answer reports, sounds played, pictures and sounds
// loaded. Its options are the lesson screen's unless a test sets others.
class TestExerciseHost : public engine::Component, public ExerciseHost {
public:
    struct Report {
        bool right;
        std::string promptId;
        std::string responseId;
        bool operator==(const Report&) const = default;
        friend void PrintTo(const Report& r, std::ostream* os)
        {
            *os << (r.right ? "right" : "wrong") << " \"" << r.promptId << "\" \"" << r.responseId << "\"";
        }
    };
    struct Play {
        std::string soundPath;
        engine::Handle<engine::Button> button;
    };
    struct Upload {
        std::string audio;
        std::string exerciseId;
        std::string tag;
    };

    ExerciseScreenOptions options = ExerciseScreenOptions::Lesson();
    std::shared_ptr<const ExerciseDetailsObject> exercise;
    std::vector<Report> reports;
    std::vector<Play> plays;
    std::vector<std::string> imageAddresses;
    std::vector<std::string> soundDownloads;
    std::vector<Upload> uploads;

    const ExerciseScreenOptions& ScreenOptions() const override { return options; }
    const ExerciseDetailsObject* ExerciseOnScreen() const override { return exercise.get(); }

    void ExerciseFrameUpdateAPICall(bool right, const std::string& promtCardId, const std::string& respondCardId) override
    {
        reports.push_back({right, promtCardId, respondCardId});
    }
    void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn) override { plays.push_back({soundPath, btn}); }
    void SetActiveRecursively(engine::SceneObject& go, bool active) override
    {
        go.SetActive(active);
        for (std::size_t i = 0; i < go.ChildCount(); ++i)
            SetActiveRecursively(*go.Child(i), active);
    }
    void DeactiveBlock(engine::SceneObject* obj) override
    {
        if (!obj)
            return;
        for (std::size_t i = 0; i < obj->ChildCount(); ++i) {
            engine::SceneObject& child = *obj->Child(i);
            for (std::size_t j = 0; j < child.ChildCount(); ++j)
                child.Child(j)->SetActive(false);
            child.SetActive(false);
            if (auto* button = child.GetComponent<engine::Button>())
                button->SetInteractable(true);
        }
        obj->SetActive(false);
    }
    void LessonImageSet(engine::Image*, std::string_view url) override { imageAddresses.emplace_back(url); }
    void AudioDownloadAndSave(std::string_view soundPath) override { soundDownloads.emplace_back(soundPath); }
    // Where an upload goes on from here, when a test sends it on (to a controller).
    std::function<void(const Upload&)> sendUpload;

    void RecordAudio_APICall(const std::string& audio, const std::string& exerciseId, const std::string& tag) override
    {
        uploads.push_back({audio, exerciseId, tag});
        if (sendUpload)
            sendUpload(uploads.back());
    }
    void EmailShareAPICall(const std::string&, const std::string&, const std::string&) override {}
    void ForumShareAPICall(const std::string&, const std::string&, const std::string&, const std::string&) override {}

    // The test screen: the exercise components beside this host, and the
    // type panels in a landscape and a portrait area (the portrait one hidden).
    static TestExerciseHost& Build(engine::SceneObject& canvas)
    {
        auto& host = canvas.AddComponent<TestExerciseHost>();
        ExerciseSceneParts::AddComponents(canvas);
        const Twin areas = UiBuilder::Panels(canvas);
        ExerciseSceneParts::BuildTypePanels(host, areas, 80);
        return host;
    }
};

// What the players do before each question: every child of both exercise
// areas ("LandscapePanel" and "PortraitPanel" of the canvas) hidden with all it
// holds, templates included.
inline void ClearExerciseAreas(engine::SceneObject& canvas, ExerciseHost& host)
{
    for (const char* name : {"LandscapePanel", "PortraitPanel"})
        if (engine::SceneObject* area = canvas.FindChild(name))
            for (std::size_t i = 0; i < area->ChildCount(); ++i)
                host.SetActiveRecursively(*area->Child(i), false);
}

// Cards and frames for the tests.
namespace cards {

struct Spec {
    std::string id {};
    std::string veyari {};
    std::string english {};
    OptionalText promptCodes {};
    OptionalText responseCodes {};
    OptionalText kind = std::string("card");
    std::string sound {};
    std::string image {};
    std::string html {};
};

inline std::shared_ptr<const CardObj> Card(const Spec& s)
{
    auto card = std::make_shared<CardObj>();
    card->cardId = s.id;
    card->veyariText = s.veyari;
    card->englishText = s.english;
    card->prompt_preview_option = s.promptCodes;
    card->responce_preview_option = s.responseCodes;
    card->cardType = s.kind;
    card->soundPath = s.sound;
    card->imagePath = s.image;
    card->htmlText = s.html;
    return card;
}

inline std::shared_ptr<const ResponsCardObj> Option(std::shared_ptr<const CardObj> card, bool right)
{
    auto option = std::make_shared<ResponsCardObj>();
    option->respondsCardObj = std::move(card);
    option->isTrueAnswer = right;
    return option;
}

inline std::shared_ptr<const ExerciseDetailsObject> Exercise(std::string type, OptionalText promptCodes = {}, OptionalText responseCodes = {})
{
    auto exercise = std::make_shared<ExerciseDetailsObject>();
    exercise->exerciseId = "5";
    exercise->exercise_type = std::move(type);
    exercise->promtetype = std::move(promptCodes);
    exercise->responsetype = std::move(responseCodes);
    return exercise;
}

} // namespace cards
