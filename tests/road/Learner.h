#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Road.h"
#include "devserver/Devserver.h"

namespace road {

// One learner on the road, and the legs of it that know the screens: what to
// tap and type, which requests each leg sends, and what the devserver holds
// afterwards. The fault roads take the same legs with faults between them.
class Learner {
public:
    struct Account {
        std::string name, email, password;
    };
    // Whether the phone is turned once in the middle of the lesson (and back).
    enum class Turn { None, MidLesson };

    Learner(Road& road, devserver::Devserver& server, Account account);

    // The devserver's id of the account (0 until it exists), and as text.
    int Id() const;
    std::string UserId() const { return std::to_string(Id()); }
    // The user object the devserver holds for the account.
    nlohmann::json Record() const;
    // What the devserver holds of the learner's progress.
    devserver::LearnerProgress Held() const;

    // The road's legs, in the order a new learner takes them.
    void Start();
    void SignUp();
    void Onboarding();
    void Home();
    void FirstUnit(Turn turn);
    void ReviewToTheDailyGoal();
    void Progress();
    // Every tab of the settings screen, a switch, the reminder time, a new
    // profile picture from a file, and the parental lock turned on (its gate).
    void Settings();
    void ContentPages();
    void Feedback();
    // The village: a new post, a reply, a report, a post's author's profile
    // and a friend request to them.
    void Forum();
    // A moderator (another account, logged in on the same app) deletes the
    // post the learner reported; then signs out.
    void ModeratorDeletesTheReport();
    void SignOut();
    // The same learner logs in again and finds everything kept: the path,
    // the progress, the settings, the picture and the posts.
    void LogInAgain();
    // The app started again: the stored login opens the home screen at once,
    // renewing the token with the password from the keyring.
    void StartAgainSignedIn();

    // Pieces the fault roads start from: the login form, the unit path, and
    // the first unit's steps up to the exercise set (lesson 1).
    void LogIn();
    void OpenFirstUnit();
    void PlayLessonOne();
    // The multiple choice of the first unit: both questions, the first one
    // wrong when asked.
    enum class FirstAnswer { Right, Wrong };
    void MultipleChoice(FirstAnswer first);
    void TrueFalse();

    // Taps Next until a control shows `label`, ten times at most.
    void NextUntil(const std::string& label);
    // The report of an answer to `exercise`, "right" or "wrong" ("*": either).
    Expected Answered(const std::string& exercise, const std::string& verdict) const;

private:
    void Tap(const std::string& label);
    // Taps the shown control whose path holds `within` and ends in `name`
    // (with a twin's suffix or not): a row's button among the rows'.
    void TapIn(const std::string& within, const std::string& name);
    // From home to the village, as the account `userId`.
    void OpenVillage(int userId);
    // Logs in on the login screen as `who` (the devserver's `userId`).
    void LogInAs(const Account& who, int userId);
    // The lesson's exercise set after lesson 2, and the unit's end.
    void MatchThePairs();
    void Anagram();
    void Chips();
    void Typing();
    void Recording();
    void UnitEnd();
    // The recording just made, shared in the unit's forum.
    void ShareInTheForum();
    // Opens the settings screen from the home menu; through the gate with the
    // code when the lock is on.
    void OpenSettings(bool gated);
    // Waits for the parental-lock gate and opens it with the learner's code.
    void ThroughTheGate();
    void SettingTab(const std::string& tab);
    void ReminderTime();
    void ProfilePicture();
    void ParentalLock();
    // The settings screen after the next log-in: what the learner chose there.
    void SettingsKept();

    Road& m_road;
    devserver::Devserver& m_server;
    Account m_account;
    std::string m_totalPoints; // what the progress screen showed before signing out
    std::string m_pictureUrl;  // the profile picture's address after the upload
    int m_postId = 0;          // the learner's new topic
    int m_reportedId = 0;      // the post the learner reported
};

} // namespace road
