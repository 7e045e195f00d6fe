#pragma once

#include "devserver/Backend.h"
#include "devserver/Router.h"

namespace devserver {

// Each endpoint group adds its handlers to the router; the handlers keep a
// reference to the backend, which outlives the router.

using BackendHandler = Answer (*)(const Request&, Backend&);

// A router handler that calls `handler` with the backend.
inline Handler WithBackend(Backend& backend, BackendHandler handler)
{
    return [&backend, handler](const Request& request) { return handler(request, backend); };
}

// "users/token.json", "users/login.json", "users/forgotpassword.json",
// "users/signup.json", "users/getuser/<id>.json" (GET: the user record; POST:
// the password change).
void AddAccountEndpoints(Router& router, Backend& backend);
// "sitesetting/fetchlink.json": the address of the login-screen logo;
// "sitesetting/fetchCMSContent.json": the content pages.
void AddSiteSettingEndpoints(Router& router, Backend& backend);
// "devprovider/signin.json": the stand-in sign-in provider.
void AddDevProviderEndpoints(Router& router, Backend& backend);
// "/backend/img/<name>" and "/backend/audio/<name>": pictures and sounds.
void AddMediaEndpoints(Router& router, Backend& backend);
// The lesson screen's endpoints: a unit's steps, lessons, exercises, the
// reports of frames and answers, scores, minutes, fire days, review waiting.
void AddLessonEndpoints(Router& router, Backend& backend);
// The unit path's endpoints: "LearningPath/getPathDetails.json" (levels and
// units with the learner's percentages and locks), "UserPoints/getProgressTimer.json".
void AddUnitPathEndpoints(Router& router, Backend& backend);
// The onboarding's: the learning paths and speeds, and the choice of either
// ("users/updateuser.json").
void AddOnboardingEndpoints(Router& router, Backend& backend);
// The friend endpoints: "users/getUsersForFriends.json" (the user search),
// "users/addOrRemoveFriend.json" (the friend toggle) and "users/checkFriend.json"
// (which of the learner's Facebook friends have accounts).
void AddFriendEndpoints(Router& router, Backend& backend);
// A learner's recordings: "exercise/saveRecordingAudioFile.json" (the upload),
// "exercise/shareRecordingAudioFileByEmail.json" (into the outbox) and
// "forum/shareRecordingAudioInForum.json" (a post of the unit's forum).
void AddRecordingEndpoints(Router& router, Backend& backend);

// The feedback service's stand-in, outside the API: "/feedback/api/applications/ID/upload"
// and ".../submit" (the build's application id and "key"), "/feedback/uploads/N.png".
void AddFeedbackEndpoints(Router& router, Backend& backend);
// The progress screen's: "UserPoints/getprogressdata.json" (the learner's
// points, streak and badges), "Users/getLeaderBoardData.json" (the top
// learners and the learner's friends).
void AddProgressEndpoints(Router& router, Backend& backend);
// The settings screen's: "users/updateusersetting.json" (the user's
// settings), "users/uploadgalleryimage.json" (a gallery picture),
// "UserPoints/resetprogressdata.json" and "users/deleteAccount.json".
void AddSettingEndpoints(Router& router, Backend& backend);
// The user object of account `id` as the back end serves it (its badge
// showing the streak the learner has now), as JSON text; "null" for none.
std::string RecordText(Backend& backend, int id);
// The village's endpoints: "forum/getForum.json" (a path's forums, a unit's
// with "unitfetch", the reported posts' for moderators), "forum/getPostList.json"
// (a forum's or a user's topics, 10 a page), "forum/getFlagPostList.json"
// (moderators), "forum/getPost.json" (a topic with its replies; counts a view),
// "forum/createPost.json", "forum/editPost.json" (an approval too),
// "forum/deletePost.json", "forum/FlagAPost.json" and "users/getUsersFriends.json".
void AddForumEndpoints(Router& router, Backend& backend);

// The review screen's endpoints: "Review/getReviewExercise.json" (the
// learner's review queue), "UserPoints/getReviewScoreByUserId.json" (today's
// review points).
void AddReviewEndpoints(Router& router, Backend& backend);
// "UserPoints/addUserActivity.json" with "activity_type" "review", for the
// caller `userId`: the verdict with the day's count of review answers.
Answer ReviewAnswered(const Request& request, Backend& backend, int userId);

} // namespace devserver
