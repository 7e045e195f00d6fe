#pragma once

#include <string>
#include <string_view>

#include "engine/core/ProcessWide.h"
#include "foundation/BuildSettings.h"

// The back end's API root and the endpoint paths under it. A request URL is
// BASE_URL followed by an endpoint path. The root's scheme and host are a setting
// of the build (BuildSettings::BACKEND_ROOT) that the app may replace at start.
class WendroServiceConstants {
public:
    static inline std::string BASE_URL = std::string(BuildSettings::BACKEND_ROOT) + "backend/api/";

    // Sets the back end: either its scheme and host ("https://host/") or the
    // whole API root ("https://host/backend/api/"). An empty text restores the
    // build's setting.
    static void SetBackend(std::string_view address);
    // The build's back end again, with the rest of the process state.
    static inline const engine::ProcessReset resetBackend {[] { SetBackend({}); }};
    // Scheme and host of the back end, ending in "/".
    static std::string BackendRoot();

    static constexpr std::string_view ApiPath = "backend/api/";

    static constexpr std::string_view LOGIN_ENDPOINT = "users/login.json";
    static constexpr std::string_view LOGIN_LOGO_ENDPOINT = "sitesetting/fetchlink.json";
    static constexpr std::string_view FORGOTPASSWORD_ENDPOINT = "users/forgotpassword.json";
    static constexpr std::string_view SIGNUP_ENDPOINT = "users/signup.json";
    static constexpr std::string_view ACCESSTOKEN_ENDPOINT = "users/token.json";
    static constexpr std::string_view LEARNING_PATH_ENDPOINT = "LearningPath/getpath.json";
    static constexpr std::string_view USER_UPDATE_ENDPOINT = "users/updateuser.json";
    static constexpr std::string_view LEARNING_SPEED_ENDPOINT = "LearningSpeed/getspeed.json";
    static constexpr std::string_view CHECKFRIEND_ENDPOINT = "users/checkFriend.json";
    static constexpr std::string_view ADD_REMOVEFRIEND_ENDPOINT = "users/addOrRemoveFriend.json";
    static constexpr std::string_view GET_USER_FORFRIEND_ENDPOINT = "users/getUsersForFriends.json";
    static constexpr std::string_view UPDATE_USER_SETTING_ENDPOINT = "users/updateusersetting.json";
    static constexpr std::string_view DELETE_ACCOUNT_ENDPOINT = "users/deleteAccount.json";
    // Followed by the user id and ".json" (a GET).
    static constexpr std::string_view GET_USER_DETAILS_ENDPOINT = "users/getuser/";
    static constexpr std::string_view USER_GALLERY_IMAGE_ENDPOINT = "users/uploadgalleryimage.json";
    static constexpr std::string_view USER_POINTS_RESET_PROGRESS_ENDPOINT = "UserPoints/resetprogressdata.json";
    static constexpr std::string_view RESET_PASSWORD_ENDPOINT = "users/resetpassword.json";
    static constexpr std::string_view GET_LESSON_PATH_DETAILS_ENDPOINT = "LearningPath/getPathDetails.json";
    static constexpr std::string_view GET_UNIT_DETAILS_ENDPOINT = "LearningPath/getUnitDetails.json";
    static constexpr std::string_view GET_CMS_ENDPOINT = "sitesetting/fetchCMSContent.json";
    static constexpr std::string_view GET_Lessons_DETAILS_ENDPOINT = "Lessons/getLessons.json";
    static constexpr std::string_view GET_Exercise_DETAILS_ENDPOINT = "Exercise/GetExercise.json";
    static constexpr std::string_view ADD_USER_ACTIVITY_ENDPOINT = "UserPoints/addUserActivity.json";
    static constexpr std::string_view GET_SCORE_PER_SET_ENDPOINT = "UserPoints/getScorePerSet.json";
    static constexpr std::string_view GET_UNIT_COMPLETE_SCORE_ENDPOINT = "UserPoints/getUnitCompleteScore.json";
    static constexpr std::string_view ADD_PROGRESS_TIMER_ENDPOINT = "UserPoints/addProgressTimer.json";
    static constexpr std::string_view GET_PROGRESS_TIMER_ENDPOINT = "UserPoints/getProgressTimer.json";
    static constexpr std::string_view GET_REVIEW_EXERCISES_ENDPOINT = "Review/getReviewExercise.json";
    static constexpr std::string_view GET_GLOBAL_FIRE_ENDPOINT = "UserPoints/getGlobalFire.json";
    static constexpr std::string_view GET_REVIEW_HAVE_OR_NOT_ENDPOINT = "Review/getReviewHaveOrNot.json";
    static constexpr std::string_view GET_REVIEW_SCORE_BY_USERID_ENDPOINT = "UserPoints/getReviewScoreByUserId.json";
    static constexpr std::string_view SAVE_RECORDING_AUDIO_FILE_ENDPOINT = "exercise/saveRecordingAudioFile.json";
    static constexpr std::string_view RECORDING_AUDIO_FILE_EMAIL_SHARE_ENDPOINT = "exercise/shareRecordingAudioFileByEmail.json";
    static constexpr std::string_view RECORDING_AUDIO_FILE_FORUM_SHARE_ENDPOINT = "forum/shareRecordingAudioInForum.json";
    static constexpr std::string_view GET_FORUM_LIST_ENDPOINT = "forum/getForum.json";
    static constexpr std::string_view GET_FORUM_POST_LIST_ENDPOINT = "forum/getPostList.json";
    static constexpr std::string_view GET_FLAG_POST_LIST_ENDPOINT = "forum/getFlagPostList.json";
    static constexpr std::string_view CREATE_FORUM_POST_ENDPOINT = "forum/createPost.json";
    static constexpr std::string_view GET_POST_DETAILS_ENDPOINT = "forum/getPost.json";
    static constexpr std::string_view EDIT_POST_ENDPOINT = "forum/editPost.json";
    static constexpr std::string_view DELETE_POST_ENDPOINT = "forum/deletePost.json";
    static constexpr std::string_view FLAG_A_POST_ENDPOINT = "forum/FlagAPost.json";
    static constexpr std::string_view GET_USER_FRIENDS_ENDPOINT = "users/getUsersFriends.json";
    static constexpr std::string_view GET_USERS_FOR_FRIENDS_ENDPOINT = "users/getUsersForFriends.json";
    static constexpr std::string_view GET_PROGRESS_DATA_ENDPOINT = "UserPoints/getprogressdata.json";
    static constexpr std::string_view GET_LEADERBOARD_DATA_ENDPOINT = "Users/getLeaderBoardData.json";

    // Complete addresses of the outside feedback service (not under BASE_URL):
    // its host, "api/applications/" + the application id + "/upload" (resp.
    // "/submit") and "?key=" + the API key. They carry the key, so they are
    // never written to a log or shown.
    static std::string DOORBELL_FEEDBACK_ENDPOINT();
    static std::string DOORBELL_UPLOAD_ENDPOINT();
    // Replaces the feedback service's host (BuildSettings::FEEDBACK_HOST), as
    // SetBackend does the back end's; an empty text restores the build's.
    // The application id and the key stay the build's.
    static void SetFeedbackHost(std::string_view host);
    static inline const engine::ProcessReset resetFeedbackHost {[] { SetFeedbackHost({}); }};
};
