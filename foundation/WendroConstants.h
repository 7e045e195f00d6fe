#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ProcessWide.h"

// Scene names, preference keys and the few values the app holds in memory for
// the whole run. The run-time fields (ACCESS_TOKEN, USER_TYPE, PREVIOUS_SCENE,
// PARENTAL_PASS, CURRENT_SCENE) are the only ones that change.
class WendroConstants {
public:
    // How the user signed in; the enumerator's name is the "type" form field
    // and the stored "usertype" text.
    enum class UserType { site = 0, fb = 1, google = 2, apple = 3 };
    static std::string_view UserTypeName(UserType type);
    // The type named by a stored or sent text; none for anything else.
    static std::optional<UserType> ParseUserType(std::string_view name);

    // Scenes.
    static constexpr std::string_view LOGIN_SCENE = "LoginScene";
    static constexpr std::string_view SIGNUP_SCENE = "SignUpScene";
    static constexpr std::string_view LEARNING_PATH_SCENE = "LearningPathScene";
    static constexpr std::string_view LEARNING_SPEED_SCENE = "LearningSpeedScene";
    static constexpr std::string_view FIND_FRIENDS_SCENE = "FindFriendsScene";
    static constexpr std::string_view DASHBOARD_SCENE = "DashBoardScene";
    static constexpr std::string_view LESSON_LEARNINGPATH_DETAILS = "LessonLearningPathDetailsScene";
    static constexpr std::string_view LESSON_LEARNING_SCENE = "LessonLearningScene";
    static constexpr std::string_view REVIEW_EXERCISE_SCENE = "ReviewExerciseScene";
    static constexpr std::string_view PROGRESS_SCENE = "ProgressScene";
    static constexpr std::string_view FORUM_SCENE = "ForumScene";
    static constexpr std::string_view SETTING_SCENE = "SettingScene";
    static constexpr std::string_view ABOUT_SCENE = "AboutScene";
    static constexpr std::string_view PROFILE_SCENE = "ProfileScene";

    // Held in memory only, never stored.
    static inline std::string ACCESS_TOKEN;
    static constexpr std::string_view PRE_ACCESS_TOKEN = "Bearer ";
    static inline UserType USER_TYPE = UserType::site;
    static inline std::string PREVIOUS_SCENE;
    static inline std::string PARENTAL_PASS;
    static inline std::string CURRENT_SCENE;
    static constexpr float DEFAULT_IDLE_TIME = 120.0f;
    // The picture of a shared recording: "backend/img/ro-red.png" on the back end's host.
    static std::string TAVUNAI_LOGOIMG_LINK();

    // Puts the run-time fields back to their values at start (with the rest of
    // the process state, engine::ProcessState::Reset).
    static void ResetRunTimeFields();
    static inline const engine::ProcessReset resetRunTimeFields {&ResetRunTimeFields};

    // Preference keys. Values are texts except where marked integer.
    static constexpr std::string_view USERNAME = "username";
    static constexpr std::string_view USERID = "userid";
    static constexpr std::string_view USEREMAIL = "email";
    static constexpr std::string_view GOOGLEID = "google";
    static constexpr std::string_view FACEBOOKID = "fb";
    static constexpr std::string_view APPLEID = "apple";
    static constexpr std::string_view USER_LEARNING_PATH = "userLearningPath"; // integer
    static constexpr std::string_view USER_LEARNING_PATH_IMG_URL = "userLearningPathImageUrl";
    static constexpr std::string_view USER_LEARNING_SPEED = "userLearningSpeed";             // integer: the speed id
    static constexpr std::string_view USER_LEARNING_TIME_PER_DAY = "userLearningTimePerDay"; // integer: minutes
    static constexpr std::string_view USER_FACEBOOK_STATUS = "userFacebookStatus";
    static constexpr std::string_view USER_GOOGLE_STATUS = "userGoogleStatus";
    // Held in the secure credential store under this name, never among the preferences.
    static constexpr std::string_view USERPASSWORD = "password";
    static constexpr std::string_view IS_LOGGED_IN_USER = "IsLogIn";
    static constexpr std::string_view SELECTED_LEVEL_ID = "selectedLevelId";
    static constexpr std::string_view SELECTED_UNIT_ID = "selectedUnitId";
    static constexpr std::string_view SELECTED_ABOUT_MENU = "selectedAboutMenu";
    static constexpr std::string_view USER_PROFILE_IMG_URL = "userProfileImage";
    static constexpr std::string_view USER_LOCATION_TEXT = "userLocationText";
    static constexpr std::string_view USER_ABOUT_ME_TEXT = "userAboutMeText";
    static constexpr std::string_view USER_PUSH_NOTI_STATUS = "userPushNotificationStatus";
    static constexpr std::string_view USER_EMAIL_NOTI_STATUS = "userEmailNotificationStatus";
    static constexpr std::string_view USER_NEWS_EVENT_STATUS = "userNewsEventStatus";
    static constexpr std::string_view USER_MOTIVATION_STATUS = "userMotivationStatus";
    static constexpr std::string_view USER_MOTIVATION_TIME = "userMotivationTime";
    static constexpr std::string_view USER_AGE_OVER_18_STATUS = "userAgerOver18Status";
    static constexpr std::string_view USER_PARENTAL_LOCK_STATUS = "userParentalLockStatus";
    // Held in the secure credential store under this name, never among the preferences.
    static constexpr std::string_view USER_PARENTAL_LOCK_PASS = "userParentalLock";
    static constexpr std::string_view USER_PUBLIC_PROFILE_STATUS = "userPublicProfileStatus";
    static constexpr std::string_view USER_PUBLIC_LEADERBOARD_STATUS = "userPublicLeaderboardStatus";
    static constexpr std::string_view USER_AUDIO_ARCHIVE_STATUS = "userAudioArchiveStatus";
    static constexpr std::string_view USER_HEARING_STATUS = "userHearingStatus";
    static constexpr std::string_view USER_TIME_REMAINING_KEY = "userTimeRemainingForTheDay";           // integer: minutes
    static constexpr std::string_view IS_UNIT_REVEW_EXERCISE = "Is_this_review_exercise_unit_specific"; // integer 1 or 0
    static constexpr std::string_view USER_ROLE = "userRole";
    static constexpr std::string_view USER_SOCIAL_POINT = "userSocialPoint"; // integer
    static constexpr std::string_view USER_FIRE_DAY = "userFireDay";         // integer
    static constexpr std::string_view USER_LEVEL_BADGE_IMG_URL = "user_height_level_badge_image_url";
    static constexpr std::string_view USERTYPEKEY = "usertype";
    // The sign-in provider's token of a social login, with which the back end
    // verifies the social id of a token request. Held in the secure credential store.
    static constexpr std::string_view UserProviderToken = "providerToken";
};
