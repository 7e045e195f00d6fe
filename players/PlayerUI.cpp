#include "players/PlayerUI.h"

#include "exercises/RecordingExercise.h"
#include "exercises/RecordingShare.h"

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
