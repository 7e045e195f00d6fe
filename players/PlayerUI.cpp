/*
 * Connects a player screen with its neighbours on the same scene object: recording answers go in
 * to RecordingExercise and RecordingShare, and requests go out through the PlayerClient.
 * Components are looked up at the time of the call, so their order of creation does not matter
 * here.
 */
#include "players/PlayerUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "exercises/RecordingExercise.h"
#include "exercises/RecordingShare.h"
#include "players/DailyStreakCheck.h"
#include "players/PlayerClient.h"

void PlayerUI::CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare)
{
    if (RecordingExercise* recording = GetComponent<RecordingExercise>())
        recording->CallBack_SaveRecordAudioAPI(recordAudioLink, audioId, _isForShare);
}

void PlayerUI::CallBack_EmailShare(const std::string& msg)
{
    if (RecordingShare* share = GetComponent<RecordingShare>())
        share->CallBack_EmailShare(msg);
}

void PlayerUI::CallBack_ForumShare(const std::string& msg)
{
    if (RecordingShare* share = GetComponent<RecordingShare>())
        share->CallBack_ForumShare(msg);
}

// A missing client is logged because the screen cannot send without it; missing recording
// components are passed over silently above.
PlayerClient* PlayerUI::Client() const
{
    PlayerClient* client = GetComponent<PlayerClient>();
    if (!client)
        engine::Log::Error("PlayerUI: no client on " + Owner().Name());
    return client;
}

void PlayerUI::SendGlobalFire(const std::string& type)
{
    if (PlayerClient* client = Client())
        client->GlobalFireServiceAPICall(DailyStreakCheck::GlobalFireTag, type);
}

void PlayerUI::SendReviewHaveOrNot()
{
    if (PlayerClient* client = Client())
        client->GetReviewHaveOrNotAPICall(DailyStreakCheck::ReviewHaveOrNotTag);
}

void PlayerUI::SendSpentMinute()
{
    // One call reports one minute, so the caller has to call once for each minute spent.
    if (PlayerClient* client = Client())
        client->AddProgressTimerAPI(1, PlayerClient::AddProgressTimerTag);
}
