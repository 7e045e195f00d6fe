#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "exercises/ExerciseContent.h"
#include "exercises/ExerciseScreenOptions.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// What an exercise component uses of the screen that shows it: the lesson
// screen and the review screen each carry one. The screen's UI component
// implements it beside being a component, so the exercise components on the
// same object find it with GetComponent<ExerciseHost>(); they know the screen
// only through these operations, the shared fields and ScreenOptions().
class ExerciseHost {
public:
    virtual ~ExerciseHost() = default;

    // How this screen differs from the other for the components.
    virtual const ExerciseScreenOptions& ScreenOptions() const = 0;
    // The exercise on screen; null when none is.
    virtual const ExerciseDetailsObject* ExerciseOnScreen() const = 0;

    // -- Operations of the screen -------------------------------------------
    // Reports one answer of the exercise on screen and returns at once
    // (`_answertype` true: right); the verdict comes back to the screen later.
    virtual void ExerciseFrameUpdateAPICall(bool _answertype, const std::string& promtCardId, const std::string& respondCardId) = 0;
    // Plays the sound of `soundPath` on the screen's one player and marks `btn`
    // as the playing sound button; the same path again while it plays stops it.
    virtual void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn) = 0;
    // Shows or hides `go` and every descendant.
    virtual void SetActiveRecursively(engine::SceneObject& go, bool active) = 0;
    // Hides every shown child and grandchild of `obj`, makes each child's
    // button interactable again, then hides `obj`.
    virtual void DeactiveBlock(engine::SceneObject* obj) = 0;

    // -- Operations of the screen's controller -------------------------------
    // Shows the picture of `_imageurl` on `_img` from the media cache, or
    // fetches it; an empty address shows nothing.
    virtual void LessonImageSet(engine::Image* _img, std::string_view _imageurl) = 0;
    // Caches the sound of `soundPath` in the background unless it is there.
    virtual void AudioDownloadAndSave(std::string_view soundPath) = 0;
    // Uploads a recording (Base64 WAV); the answer comes back to the screen.
    virtual void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName) = 0;
    virtual void EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName) = 0;
    virtual void ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName) = 0;

    // -- Fields shared by the components and the player -----------------------
    // Prompt cards answered wrong (no card object twice); the player clears it.
    RecordList<CardObj> incorrectPromptCardList;
    // The card picked in the last wrong answer; none after a right one.
    std::shared_ptr<const CardObj> currentIncorrectRespondsCard;
    // The multiple-choice question's option card ids, joined by ",".
    std::string experiencecard_ids_for_mcq;
    // The right option buttons of both copies of the multiple-choice question.
    std::vector<engine::Handle<engine::SceneObject>> mcqRightOptionGameObjList;
    // The typed fill-in question on screen.
    std::shared_ptr<const ExerciseFrameObject> curretnExerciseFrameObject;
    // The screen's one audio player; every fill of a sound code empties it.
    engine::Handle<engine::AudioSource> objAudioPlay;
    // The uploaded recording's address and id.
    std::string recordAudioServerLink;
    std::string recordAudioId;

    // -- The type panels, one copy per layout (set by the scene builder) -------
    engine::Handle<engine::SceneObject> multipleChoicePanelL;
    engine::Handle<engine::SceneObject> multipleChoicePanelP;
    engine::Handle<engine::SceneObject> trueFalsePanelL;
    engine::Handle<engine::SceneObject> trueFalsePanelP;
    engine::Handle<engine::SceneObject> fill_in_blank_Typing_Panel_L;
    engine::Handle<engine::SceneObject> fill_in_blank_Typing_Panel_P;
    engine::Handle<engine::SceneObject> fill_in_blank_MCQ_L;
    engine::Handle<engine::SceneObject> fill_in_blank_MCQ_P;
    engine::Handle<engine::SceneObject> matchPairPanelL;
    engine::Handle<engine::SceneObject> matchPairPanelP;
    // The image colours of the focused match-the-pair prompt (both copies)
    // and of every other item.
    engine::Color enableColor;
    engine::Color disableColor;
    engine::Handle<engine::SceneObject> anagramPanelL;
    engine::Handle<engine::SceneObject> anagramPanelP;
    // The anagram's letter button template (hidden): a button with a "Text"
    // child and a LetterButton.
    engine::Handle<engine::SceneObject> letterBtnPrefab;
    // The letter grids' scrolling content, the answer spelled so far and the
    // take-back button, per layout.
    engine::Handle<engine::SceneObject> letterBtnScrollViewContentL;
    engine::Handle<engine::SceneObject> letterBtnScrollViewContentP;
    engine::Handle<engine::Text> typeTextL;
    engine::Handle<engine::Text> typeTextP;
    engine::Handle<engine::Button> letterBackspaceBtnL;
    engine::Handle<engine::Button> letterBackspaceBtnP;
    engine::Handle<engine::SceneObject> recordingPanelL;
    engine::Handle<engine::SceneObject> recordingPanelP;

    // What an answer report names as the cards the learner met: the prompt
    // and the response, or (a multiple-choice answer) the option list.
    enum class MetCards { PromptAndResponse, Options };

    // The card ids an answer report gives the back end as the cards the
    // learner met, from the prompt id `p` and the response id `r`: one of them
    // when they are equal or one is empty, else both. A multiple-choice answer
    // gives its option ids `optionIds` instead, after p unless they already
    // contain it as text (so "112,7" counts as holding "12").
    static std::string ExperienceCardIds(const std::string& p, const std::string& r, MetCards met, const std::string& optionIds)
    {
        if (met == MetCards::Options)
            return optionIds.find(p) != std::string::npos ? optionIds : p + "," + optionIds;
        if (p == r || r.empty())
            return p;
        return p.empty() ? r : p + "," + r;
    }

    // The review's card ids: both ids whenever they differ (an empty one
    // too: "12," or ",40"), else the prompt's; a multiple-choice answer's as
    // in the lesson.
    static std::string ReviewCardIds(const std::string& p, const std::string& r, MetCards met, const std::string& optionIds)
    {
        if (met == MetCards::Options)
            return ExperienceCardIds(p, r, met, optionIds);
        return p == r ? p : p + "," + r;
    }

    // Appends `card` unless the list holds it already.
    void RememberIncorrectPrompt(const std::shared_ptr<const CardObj>& card)
    {
        if (!card)
            return;
        for (const auto& held : incorrectPromptCardList)
            if (held == card)
                return;
        incorrectPromptCardList.push_back(card);
    }
};
