/*
 * Stands between the exercise components and the screen's client, and switches the type panels on
 * and off. The forwarding calls look the client up through ScreenClient() when they are made and
 * do nothing without one, so no pointer to it is kept here. AnswerNotReported runs the other way,
 * from a failed report back to the exercise component that must take the answer again.
 */
#include "players/PlayerHost.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "exercises/ExerciseRows.h"
#include "players/PlayerClient.h"

void PlayerHost::AnswerNotReported()
{
    // The exercise components sit on the screen's object, with its client.
    const ExerciseDetailsObject* exercise = ExerciseOnScreen();
    // The exercise type picks the component to reopen, so without an exercise the client is not
    // even looked up. The leading `::` reaches the free function; without it the name would find
    // this member, which takes no arguments.
    if (PlayerClient* client = exercise ? ScreenClient() : nullptr)
        ::AnswerNotReported(client->Owner(), TextOrEmpty(exercise->exercise_type));
}

void PlayerHost::LessonImageSet(engine::Image* _img, std::string_view _imageurl)
{
    if (PlayerClient* client = ScreenClient())
        client->LessonImageSet(_img, _imageurl);
}

void PlayerHost::AudioDownloadAndSave(std::string_view soundPath)
{
    if (PlayerClient* client = ScreenClient())
        client->AudioDownloadAndSave(soundPath);
}

void PlayerHost::RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName)
{
    if (PlayerClient* client = ScreenClient())
        client->RecordAudio_APICall(_audioData, _exerciseid, _serviceName);
}

void PlayerHost::EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName)
{
    if (PlayerClient* client = ScreenClient())
        client->EmailShareAPICall(_email_ids, _audioId, _serviceName);
}

void PlayerHost::ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName)
{
    if (PlayerClient* client = ScreenClient())
        client->ForumShareAPICall(_title, _forumContent, _audioId, _serviceName);
}

// Sets the object first and then its whole subtree, depth first, overwriting the own active flag
// of each descendant.
void PlayerHost::SetActiveRecursively(engine::SceneObject& go, bool active)
{
    go.SetActive(active);
    for (std::size_t i = 0; i < go.ChildCount(); ++i)
        SetActiveRecursively(*go.Child(i), active);
}

// Clears a panel two levels deep: grandchildren, children, then the panel. Anything deeper keeps
// its own flag and is hidden through its parents.
void PlayerHost::DeactiveBlock(engine::SceneObject* obj)
{
    if (!obj)
        return;
    for (std::size_t i = 0; i < obj->ChildCount(); ++i) {
        engine::SceneObject& child = *obj->Child(i);
        for (std::size_t j = 0; j < child.ChildCount(); ++j)
            if (engine::SceneObject* grandchild = child.Child(j); grandchild->ActiveSelf())
                grandchild->SetActive(false);
        if (child.ActiveSelf())
            child.SetActive(false);
        // A button disabled while the question was being answered can be pressed again when the
        // panel is next shown.
        if (auto* button = child.GetComponent<engine::Button>())
            button->SetInteractable(true);
    }
    obj->SetActive(false);
}
