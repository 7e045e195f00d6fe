// The forum screen's social half: friends and their topics, the search for
// new friends, public profiles with their gallery, the keyboard hooks and the
// shared sounds.
#include "forum/ForumController.h"
#include "forum/ForumUI.h"

void ForumUI::UserPublicProfile(const std::string& userId)
{
    if (auto* controller = GetComponent<ForumController>())
        controller->GetUserDetailsAPICall(userId, ForumController::PublicUserDetailsTag);
}

// FIXME: the friend lists, the find-friend panel, the profile and the sound player are built in the scene and not bound yet.
void ForumUI::FriendListSetup() {}
void ForumUI::UserListSetupForFriend(const std::vector<std::shared_ptr<FriendObj>>&) {}
void ForumUI::CallBack_addOrRemoveFriendAPICall(const std::string&) {}
void ForumUI::ProfileSetup() {}
void ForumUI::PlaySoundFromURL(const std::string&, engine::Button&) {}
