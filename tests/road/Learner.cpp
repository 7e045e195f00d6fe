/*
 * Plays a learner's journey through the app as a scripted user, from signing up through lessons,
 * review, settings, forum and feedback to signing in again. Steps drive the app through m_road by
 * taps and typing, then compare three things: the scene on show, the requests that went out, and
 * what the devserver's state holds afterwards. The steps build on one another, so their order
 * matters: the account must exist before its id is used, and a step starts on the screen where the
 * one before it ended. Some steps leave values behind for later ones: Progress keeps the total
 * points, ProfilePicture the picture's address, and Forum the ids of the learner's topic and of
 * the reported post. LogInAgain and ModeratorDeletesTheReport compare against those, so they must
 * run after the steps that set them.
 */
#include "Learner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "engine/media/AudioCodec.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Base64.h"

namespace fs = std::filesystem;

namespace road {

namespace {

// The layout suffix of a twin and the panel of a shape.
std::string Suffix(Shape shape) { return shape == Shape::Landscape ? "L" : "P"; }
std::string Panel(Shape shape) { return shape == Shape::Landscape ? "LandscapePanel" : "PortraitPanel"; }

// The lock's code the learner sets on the settings screen.
constexpr const char* LockCode = "1357";
// The settings steps share this one request: a change sends the user's id with the fields that
// changed, and the checks tell the changes apart by those fields.
constexpr const char* SettingUpdate = "users/updateusersetting.json";

} // namespace

Learner::Learner(Road& road, devserver::Devserver& server, Account account)
    : m_road(road)
    , m_server(server)
    , m_account(std::move(account))
{
}

// Looked up by e-mail on each call, so nothing has to be stored at sign-up. Until the account
// exists the answer is 0, which is what SignUp's check for an id above 0 relies on.
int Learner::Id() const { return m_server.State().accounts.FindByEmail(m_account.email).value_or(0); }

nlohmann::json Learner::Record() const
{
    // The lambda returns the record by value, so the caller holds a copy and must call again to
    // see later changes. Without an account the result is a JSON null, and looking up a name in
    // that temporary gives null, so a comparison such as the one in SignUp is false instead of
    // throwing.
    return m_server.State().accounts.Read(Id(), [](const devserver::UserAccount& account) { return account.record; }).value_or(nullptr);
}

devserver::LearnerProgress Learner::Held() const
{
    // Update serves as a plain read here: the lambda takes the progress as const and returns a
    // copy. The copy is a snapshot, so take a new one after further answers.
    return m_server.State().progress.Update(Id(), [](const devserver::LearnerProgress& learner) { return learner; });
}

// Finds a control by the text it shows. Steps use "tap-named" with a control's name where there is
// no text to go by, and "tap" with a full path where neither the text nor the name is enough.
void Learner::Tap(const std::string& label) { m_road.Do("tap-label " + label); }

// Taps through frames or popups whose exact number the caller need not know. The limit of ten
// keeps a label that never comes from looping forever.
void Learner::NextUntil(const std::string& label)
{
    for (int i = 0; i < 10; ++i) {
        // Looked for before tapping, so a label already on the screen costs no tap and the screen
        // is not carried past it.
        if (m_road.Shows(label))
            return;
        Tap("Next");
    }
    m_road.Fail("\"" + label + "\" did not show after ten taps on Next");
}

// Builds the request expected for one answered question. The field names, "answar_type" among
// them, have to be spelled exactly as the app sends them. The user's id is read at the time of the
// call, so the account must exist by then.
Expected Learner::Answered(const std::string& exercise, const std::string& verdict) const
{
    return {"UserPoints/addUserActivity.json", {{"user_id", UserId()}, {"activity_type", "exercise"}, {"exercise_id", exercise}, {"answar_type", verdict}}, "PUT"};
}

// Expects the login screen, so no account may be signed in when the app launches.
// StartAgainSignedIn covers the other case.
void Learner::Start()
{
    m_road.Step("the app starts on the login screen");
    m_road.Launch();
    m_road.Scene("LoginScene");
    m_road.Sent({{"sitesetting/fetchlink.json", {}, "GET"}});
    m_road.Shot();
}

void Learner::SignUp()
{
    m_road.Step("sign up");
    Tap("New here? Create an account");
    m_road.Scene("SignUpScene");
    // Only the first element names std::pair; the braces after it take their type from it. The
    // password is typed twice, once for its confirmation, and the sign-up request below carries
    // both.
    for (const auto& [field, text] : {std::pair {"NameInput", m_account.name}, {"EmailInput", m_account.email}, {"PasswordInput", m_account.password},
             {"ConfirmPasswordInput", m_account.password}}) {
        m_road.Do(std::string("tap-named ") + field);
        m_road.Do("type " + text);
    }
    m_road.Shot();
    Tap("Next");
    m_road.Scene("LearningPathScene");
    // The new id is not known to the test before the server assigns it, so user_id is left open
    // with "*", as is the date of birth, which is not typed here.
    m_road.Sent({{"users/signup.json",
                     {{"email", m_account.email}, {"password", m_account.password}, {"name", m_account.name}, {"dob", "*"}, {"repassword", m_account.password}}, "POST"},
        {"users/token.json", {{"type", "site"}, {"email", m_account.email}, {"password", m_account.password}}, "POST"},
        {"LearningPath/getpath.json", {{"user_id", "*"}}, "POST"}});
    // This comes first because Record, and the user ids in later expected requests, mean nothing
    // while Id is still 0.
    m_road.Check(Id() > 0, "the devserver to hold the new account");
    m_road.Check(Record()["name"] == m_account.name, "the account's name to be " + m_account.name);
}

void Learner::Onboarding()
{
    m_road.Step("learning path");
    Tap("Everyday Veyari");
    m_road.Shot();
    Tap("Next");
    m_road.Scene("LearningSpeedScene");
    m_road.Sent({{"users/updateuser.json", {{"id", UserId()}, {"learningpath_id", "1"}}, "POST"}, {"LearningSpeed/getspeed.json", {}, "GET"}});
    // The request carries the text "1", but the record is compared with the number 1. JSON does
    // not treat a number and a string as equal, so the type in these checks matters;
    // complete_findfriend_page in Home, for one, is compared as the text "1".
    m_road.Check(Record()["learningpath_id"] == 1, "the account's learning path to be 1");

    m_road.Step("learning speed");
    Tap("Regular");
    m_road.Shot();
    Tap("Next");
    m_road.Scene("FindFriendsScene");
    m_road.Sent({{"users/updateuser.json", {{"id", UserId()}, {"learningspeed_id", "2"}}, "POST"},
        {"users/getUsersForFriends.json", {{"user_id", UserId()}}, "POST"}});
    m_road.Check(Record()["learningspeed_id"] == 2, "the account's learning speed to be 2");

    m_road.Step("find friends: two added, one taken away");
    // The list is in id order: Mira Talven (1), then Oren Rask (2).
    Tap("+");
    // The same label reaches the next person, because a row already added no longer offers "+".
    // The taps therefore give friend 1 added, friend 2 added, and then "--" takes away friend 1,
    // the first row that offers it.
    Tap("+");
    Tap("--");
    m_road.Shot();
    m_road.Sent({{"users/addOrRemoveFriend.json", {{"userId", UserId()}, {"status", "1"}, {"friendId", "1"}}, "POST"},
        {"users/addOrRemoveFriend.json", {{"userId", UserId()}, {"status", "1"}, {"friendId", "2"}}, "POST"},
        {"users/addOrRemoveFriend.json", {{"userId", UserId()}, {"status", "0"}, {"friendId", "1"}}, "POST"}});
    // Both halves are needed: the first shows that the removal reached the server, the second that
    // it did not take the other friend along.
    m_road.Check(!m_server.State().friends.IsFriend(Id(), 1) && m_server.State().friends.IsFriend(Id(), 2), "Oren Rask to be a friend, Mira Talven not");
}

void Learner::Home()
{
    m_road.Step("home");
    Tap("Next");
    m_road.Scene("DashBoardScene");
    // Leaving the find-friends page is what marks it as done, so that update is expected along
    // with the dashboard's read of the user.
    m_road.Sent({{"users/updateuser.json", {{"id", UserId()}, {"complete_findfriend_page", "1"}}, "POST"}, {"users/getuser/" + UserId() + ".json", {}, "GET"}});
    m_road.Check(Record()["complete_findfriend_page"] == "1", "the account to have done the find-friends step");
    m_road.Shot();
}

void Learner::LogIn()
{
    m_road.Step("log in");
    LogInAs(m_account, Id());
}

// Takes the account and its id as parameters because Id answers for the learner alone, while the
// moderator logs in by the same screen. The app must already be on the login screen.
void Learner::LogInAs(const Account& who, int userId)
{
    m_road.Scene("LoginScene");
    m_road.Do("tap-named EmailInput");
    m_road.Do("type " + who.email);
    m_road.Do("tap-named PasswordInput");
    m_road.Do("type " + who.password);
    Tap("Log in");
    m_road.Scene("DashBoardScene");
    m_road.Sent({{"users/login.json", {{"type", "site"}, {"email", who.email}, {"password", who.password}}, "POST"},
        {"users/getuser/" + std::to_string(userId) + ".json", {}, "GET"}});
    m_road.Shot();
}

void Learner::OpenFirstUnit()
{
    m_road.Step("unit path");
    Tap("Start Learning");
    m_road.Scene("LessonLearningPathDetailsScene");
    // The path is 1 because Onboarding chose it; a different choice there would change the ids
    // expected here and in LogInAgain.
    m_road.Sent({{"LearningPath/getPathDetails.json", {{"path_id", "1"}, {"user_id", UserId()}}, "POST"}});
    m_road.Shot();

    m_road.Step("the first unit opens");
    m_road.Do("tap-named PlayButton");
    m_road.Scene("LessonLearningScene");
    m_road.Sent({{"LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", UserId()}, {"unit_id", "1"}, {"level_id", "1"}}, "PUT"}});
}

void Learner::PlayLessonOne()
{
    m_road.Step("lesson 1: its six frames");
    m_road.Shot();
    // "hello" is one of the first multiple choice question's answers, so this stops exactly where
    // MultipleChoice starts tapping.
    NextUntil("hello");
    m_road.Sent({{"UserPoints/addUserActivity.json", {{"user_id", UserId()}, {"activity_type", "lesson"}}, "PUT"}});
    m_road.Check(Held().completedLessons.contains(1), "lesson 1 to be complete");
}

// Answers the exercise's two questions. With a wrong start the taps are "goodbye" then "thank
// you", reported as wrong then right; otherwise "hello" then "thank you", reported as right twice.
// The second question is right in both cases, so one wrong answer is all that sends the set round
// again.
void Learner::MultipleChoice(FirstAnswer first)
{
    m_road.Step(first == FirstAnswer::Wrong ? "multiple choice, the first answer wrong" : "multiple choice again, both right");
    Tap(first == FirstAnswer::Wrong ? "goodbye" : "hello");
    m_road.Shot();
    Tap("Next");
    Tap("thank you");
    Tap("Next");
    m_road.Sent({Answered("1", first == FirstAnswer::Wrong ? "wrong" : "right"), Answered("1", "right")});
    // Compared with the whole list, so a second queued exercise or a duplicate would fail as well.
    // ReviewToTheDailyGoal later needs precisely this one exercise to be waiting.
    if (first == FirstAnswer::Wrong)
        m_road.Check(Held().reviewQueue == std::vector<int> {1}, "the wrong answer's exercise to wait for review");
}

void Learner::TrueFalse()
{
    m_road.Step("true or false");
    Tap("True");
    Tap("Next");
    Tap("False");
    m_road.Shot();
    Tap("Next");
    m_road.Sent({Answered("2", "right"), Answered("2", "right")});
}

void Learner::MatchThePairs()
{
    m_road.Step("match the pairs");
    // The six pairs are split in two so that the picture shows the board half solved. All six
    // together count as one answer, which is why a single activity is expected below.
    for (const char* meaning : {"hello", "friend", "please"}) {
        Tap(meaning);
        Tap("Continue");
    }
    m_road.Shot();
    for (const char* meaning : {"thank you", "goodbye", "yes"}) {
        Tap(meaning);
        Tap("Continue");
    }
    m_road.Sent({Answered("3", "right")});
}

void Learner::Anagram()
{
    m_road.Step("anagram");
    for (const char* word : {"vunai", "ō'ra", "tavu ren"}) {
        // One tap a letter (a space is a key too), as many as the word has.
        for (std::size_t i = 0; word[i];) {
            // A letter may take several bytes in UTF-8, and the bytes after its first have the
            // form 10xxxxxx, which the mask 0xC0 picks out. In "ō'ra" the first letter takes two
            // bytes, so five bytes become four taps. The closing zero byte does not match the
            // mask, so the inner loop cannot run past the end.
            std::size_t length = 1;
            while (word[i + length] && (static_cast<unsigned char>(word[i + length]) & 0xC0) == 0x80)
                ++length;
            Tap(std::string(word + i, length));
            i += length;
        }
        // Taken before Check is tapped, while the finished word still stands as the learner
        // spelled it.
        if (std::string(word) == "tavu ren")
            m_road.Shot();
        Tap("Check");
        Tap("Continue");
    }
    m_road.Sent({Answered("4", "right"), Answered("4", "right"), Answered("4", "right")});
}

void Learner::Chips()
{
    m_road.Step("fill in by chips");
    Tap("Sela");
    Tap("vunai");
    Tap("Submit");
    Tap("Continue");
    Tap("ren");
    Tap("vunai");
    m_road.Shot();
    Tap("Submit");
    Tap("Continue");
    // Two chips of one name: the one placed first stands in the sentence, so
    // the second is tapped where the chips wait.
    const std::string s = Suffix(m_road.Current());
    // The two orientations have panels of their own, so the path is built from the shape at this
    // moment. In portrait it runs through PortraitPanel, exerciseDiplayPanelP and OptionsP. The
    // spelling has to match the names in the scene.
    const std::string waiting = "Canvas/" + Panel(m_road.Current()) + "/exerciseDiplayPanel" + s
        + "/FillInBlankMCQPanel/AnswerPanel/OptionsScroll/Viewport/Content/Options" + s + "/Chip";
    // The same path serves for both taps: once the first chip has moved into the sentence, the
    // path leads to the one still waiting.
    m_road.Do("tap " + waiting);
    m_road.Do("tap " + waiting);
    Tap("Submit");
    Tap("Continue");
    // The last question has no gap.
    Tap("Submit");
    Tap("Continue");
    // Four answers for four questions: the one without a gap is reported as right too.
    m_road.Sent({Answered("5", "right"), Answered("5", "right"), Answered("5", "right"), Answered("5", "right")});
}

void Learner::Typing()
{
    m_road.Step("fill in by typing");
    // A blank shows as underscores, two more than its word has letters, and that length tells the
    // gaps of one sentence apart: five for "ren", seven for "vunai".
    Tap("_____");
    m_road.Do("type ren");
    Tap("_______");
    m_road.Do("type vunai");
    m_road.Shot();
    Tap("⏎");
    Tap("Continue");
    // Both words have four letters, counting the mark in "ō'ra", so one label of six underscores
    // fits either question.
    for (const char* word : {"ō'ra", "sela"}) {
        Tap("______");
        m_road.Do(std::string("type ") + word);
        Tap("⏎");
        Tap("Continue");
    }
    // The last question has no blank to fill.
    Tap("Submit");
    Tap("Continue");
    m_road.Sent({Answered("6", "right"), Answered("6", "right"), Answered("6", "right"), Answered("6", "right")});
}

void Learner::Recording()
{
    m_road.Step("recording on the fake microphone");
    for (int question = 0; question < 2; ++question) {
        // The first tap starts the recording and the second ends it; the wait between them gives
        // the clip its length of about a second.
        m_road.Do("tap-named VoiceRecordBtn");
        m_road.Do("wait 1");
        m_road.Do("tap-named VoiceRecordBtn");
        if (question == 0) {
            m_road.Shot();
            // Shared between recording and submitting, while the exercise still shows the clip.
            // Once is enough: ShareInTheForum expects exactly one post by this account in the
            // unit's forum.
            ShareInTheForum();
        }
        Tap("Submit");
        Tap("Continue");
    }
    m_road.Sent({{"exercise/saveRecordingAudioFile.json", {{"audio", "*"}, {"user_id", UserId()}, {"exercise_id", "7"}, {"is_app", "*"}, {"type", "exercise"}}, "PUT"},
        Answered("7", "*")});
    // What went up is what the microphone heard: a second or so of its tone.
    const std::optional<devserver::RecordedRequest> upload = m_server.Recorder().Last("exercise/saveRecordingAudioFile.json");
    // The upload is unpacked in stages, each checked before the next uses its value: first the
    // Base64 text, then the sound file, then the samples. A missing field becomes an empty text
    // and is left to those checks.
    const auto wave = engine::Base64::Decode(upload->Field("audio").value_or(""));
    m_road.Check(static_cast<bool>(wave), "the recording to be Base64");
    const auto clip = engine::DecodeAudioClip(wave.Value(), "recording");
    m_road.Check(static_cast<bool>(clip), "the recording to be a sound file");
    float loudest = 0;
    // Samples swing to both sides of zero, so the peak is taken from their absolute values; a clip
    // of silence stays at 0.
    for (float sample : clip.Value()->Samples())
        loudest = std::max(loudest, std::abs(sample));
    // The limits leave room below what is expected: half a second for a recording of about one,
    // and a peak that silence or faint noise would not reach. The measured values go into the
    // message so that a failure can be read without running it again.
    m_road.Check(clip.Value()->LengthSeconds() > 0.5 && loudest > 0.2f,
        "the recording to hold the fake microphone's tone (" + std::to_string(clip.Value()->LengthSeconds()) + " s, peak " + std::to_string(loudest) + ")");
}

void Learner::ShareInTheForum()
{
    m_road.Do("tap-named ShareBtn");
    Tap("Forum");
    m_road.Do("tap-named CustomIFForPostTitle");
    m_road.Do("type My greeting");
    m_road.Do("tap-named CustomIFForPostDetails");
    m_road.Do("type How does it sound?");
    m_road.Shot("shared in the forum");
    // The exercise has a Submit of its own, so the button is looked for inside the share panel
    // only.
    TapIn("forumSharePanel", "SubmitBtn");
    m_road.Sent({{"forum/shareRecordingAudioInForum.json",
        {{"user_id", UserId()}, {"title", "My greeting"}, {"content", "How does it sound?"}, {"audio_id", "*"}, {"unit_id", "1"}}, "PUT"}});
    // The popup appears when the server has answered, not when the button is tapped, so OK cannot
    // be tapped straight away.
    m_road.Until([](const Answer& answer) { return answer.popups > 0; }, "the share's answer");
    Tap("OK");
    // The panel closes; the keyboard stays until it is put away.
    m_road.Do("tap-named DISMISS");
    const auto unitForum = m_server.State().forums.ForUnit(1);
    // Without a forum for the unit the list is empty and the size check below fails. That check
    // stands first so that shared[0] is read only when there is a post.
    const auto shared = unitForum ? m_server.State().forums.PostsBy(Id(), unitForum->id) : std::vector<devserver::ForumPost> {};
    m_road.Check(shared.size() == 1 && shared[0].audioLink && !shared[0].audioLink->empty(), "the recording shared in the unit's forum");
}

void Learner::UnitEnd()
{
    m_road.Step("the unit's end");
    // The set's popup, then the unit's.
    NextUntil("Back to units");
    m_road.Shot();
    m_road.Sent({{"UserPoints/getUnitCompleteScore.json", {{"user_id", UserId()}}, "PUT"}});
    // One copy serves the whole loop. Exercise 1 belongs among the complete ones despite its early
    // wrong answer, because the set was played again without a mistake.
    const devserver::LearnerProgress held = Held();
    for (int exercise = 1; exercise <= 7; ++exercise)
        m_road.Check(held.completedExercises.contains(exercise), "exercise " + std::to_string(exercise) + " to be complete");
}

// Plays the unit from its first lesson to its end in the order the app presents it. With
// Turn::MidLesson the pairs and the anagram are played in landscape and the rest in portrait;
// otherwise the shape is left alone.
void Learner::FirstUnit(Turn turn)
{
    OpenFirstUnit();
    PlayLessonOne();
    MultipleChoice(FirstAnswer::Wrong);
    TrueFalse();
    // The set had a wrong answer: it is played again from its first exercise.
    MultipleChoice(FirstAnswer::Right);
    TrueFalse();
    m_road.Step("the set's popup and lesson 2");
    // Goes past the set's popup and through lesson 2 until "sela" shows, which is where
    // MatchThePairs takes over.
    NextUntil("sela");
    m_road.Sent({{"UserPoints/getScorePerSet.json", {{"user_id", UserId()}}, "PUT"}});
    if (turn == Turn::MidLesson) {
        m_road.Step("the phone turned mid-lesson");
        m_road.Turn(Shape::Landscape);
        m_road.Shot();
    }
    MatchThePairs();
    Anagram();
    if (turn == Turn::MidLesson) {
        m_road.Step("the phone turned back");
        // Turned back before Chips, which asks for the current shape when it builds its path.
        m_road.Turn(Shape::Portrait);
        m_road.Shot();
    }
    Chips();
    Typing();
    Recording();
    UnitEnd();
}

void Learner::ReviewToTheDailyGoal()
{
    m_road.Step("review of the unit");
    m_road.Do("tap-named StartReviewBtn");
    m_road.Scene("ReviewExerciseScene");
    m_road.Sent({{"Review/getReviewExercise.json", {{"user_id", UserId()}, {"unit_id", "1"}}, "POST"}});
    m_road.Shot();

    // The queue holds the exercise answered wrong. Each answer counts toward
    // the day's goal of 25; a wrong one keeps it queued, so the review comes
    // back to it until the 25th answer, which is right.
    m_road.Step("review: 24 answers wrong, the 25th right");
    // Runs from 1 to 24, so the answer after the loop is the 25th. The exercise must stay in the
    // queue until then, or the review would run out of questions before the goal is reached.
    for (int answer = 1; answer < 25; ++answer) {
        Tap("goodbye");
        if (answer == 1)
            m_road.Shot("a wrong answer");
        Tap("Next");
    }
    // Being both right and the 25th, this answer meets the goal and empties the queue at once,
    // which the two checks at the end confirm separately. No Next follows, since the goal's
    // message takes the question's place.
    Tap("hello");
    const std::string complete = m_road.Read("CompleteText");
    m_road.Check(complete == "You have completed your review for today.", "the daily goal's message, not \"" + complete + "\"");
    m_road.Shot("the daily goal");
    const devserver::LearnerProgress held = Held();
    // The day is looked for first because at throws when the key is missing, which would hide the
    // failed check behind an exception.
    m_road.Check(held.reviewAnswers.contains(held.Today()) && held.reviewAnswers.at(held.Today()) == 25, "25 review answers today");
    m_road.Check(held.reviewQueue.empty(), "the review queue to be empty");

    m_road.Step("back to the unit path and home");
    m_road.Do("tap-named NextUnitBtn");
    m_road.Scene("LessonLearningPathDetailsScene");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

void Learner::Progress()
{
    m_road.Step("progress");
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("Progress");
    m_road.Scene("ProgressScene");
    m_road.Sent({{"UserPoints/getprogressdata.json", {{"user_id", UserId()}}, "POST"}});
    // Kept as the text on the screen, not as a number, and compared with the same text in
    // LogInAgain. Points earned between the two would make that later check fail.
    m_totalPoints = m_road.Read("totalScoreText");
    m_road.Check(m_totalPoints != "0", "points in the total after a unit and a review");
    m_road.Shot();

    m_road.Step("progress: the leaderboard");
    m_road.Do("tap-named leaderboardBtn");
    m_road.Sent({{"Users/getLeaderBoardData.json", {{"user_id", UserId()}}, "POST"}});
    m_road.Shot();
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

// Expects the gate to be coming up or already there, and is used both right after the lock is set
// and on a later visit to the settings. The label "Open" serves as the sign of the gate: its
// showing means the gate is up, its absence afterwards that the code was accepted.
void Learner::ThroughTheGate()
{
    m_road.UntilShows("Open", std::chrono::seconds(10));
    m_road.Shot("the gate");
    m_road.Do("tap-named parentLockPasswordIF");
    m_road.Do(std::string("type ") + LockCode);
    Tap("Open");
    m_road.Check(!m_road.Shows("Open"), "the gate to open with the code");
}

// The caller has to know whether the lock is on: Settings passes false because it opens the screen
// before ParentalLock, and SettingsKept passes true because the lock has stayed on.
void Learner::OpenSettings(bool gated)
{
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("Settings");
    if (gated) {
        // The gate covers the screen before the record is asked for.
        m_road.Until([](const Answer& answer) { return answer.scene == "SettingScene"; }, "the settings screen");
        ThroughTheGate();
    }
    m_road.Scene("SettingScene");
    m_road.Sent({{"users/getuser/" + UserId() + ".json", {}, "GET"}});
}

// Takes the name of the tab's button, such as "privacyBtn". Whether the side menu is open is
// judged by the label "Profile", so the menu button is tapped only when the tabs are hidden.
void Learner::SettingTab(const std::string& tab)
{
    // In portrait the tabs are in the side menu, which a tab puts aside.
    if (m_road.Current() == Shape::Portrait && m_road.Shows("Profile") == false)
        m_road.Do("tap-named swipeBtn");
    m_road.Do("tap-named " + tab);
}

void Learner::ReminderTime()
{
    m_road.Step("settings: the daily reminder at 07:30 PM");
    m_road.Do("tap-named motivationSwitchBtn");
    m_road.Sent({{SettingUpdate, {{"id", UserId()}, {"motivation", "1"}}, "POST"}});
    m_road.Do("tap-named MotivationTimeBtn");
    // Each drop-down's list jumps to what is typed; its row is then tapped.
    for (const auto& [dropdown, typed, item] :
        {std::tuple {"HourDropdown", "07", "Item 6: 07"}, {"MinuteDropdown", "30", "Item 30: 30"}, {"MeridiemDropdown", "P", "Item 1: PM"}}) {
        m_road.Do(std::string("tap-named ") + dropdown);
        m_road.Do(std::string("type ") + typed);
        // A row's name holds its position, counted from 0, and its text. Hours start at 01, so 07
        // is row 6; minutes start at 00, so 30 is row 30; PM follows AM, so it is row 1.
        m_road.Do(std::string("tap-named ") + item);
    }
    m_road.Shot("the picker");
    Tap("Done");
    // The picker works with twelve hours and the request with twenty-four: 07:30 PM is 7 + 12 =
    // 19, sent as 19:30:00. The screen must still show the twelve-hour form, which is checked
    // next.
    m_road.Sent({{SettingUpdate, {{"id", UserId()}, {"motivation_time", "19:30:00"}}, "POST"}});
    const std::string shown = m_road.Read("motivationTimeText");
    m_road.Check(shown == "07:30 PM", "the reminder's time shown as 07:30 PM, not \"" + shown + "\"");
    const nlohmann::json held = Record()["usersetting"];
    m_road.Check(held["motivation"] == "1" && held["motivation_time"] == "19:30:00", "the devserver to hold the reminder on at 19:30:00");
    m_road.Shot();
}

void Learner::ProfilePicture()
{
    m_road.Step("settings: a new profile picture from a file");
    // A picture in the desktop's pictures folder, larger than the 128 sent.
    const fs::path pictures = m_road.Folder() / "home/Pictures";
    fs::create_directories(pictures);
    // Neither square nor small, so the 128 x 128 check below can pass only if the app has scaled
    // the picture and made it square.
    engine::Texture picture(300, 200, engine::Color {0.85f, 0.45f, 0.2f, 1});
    const auto png = engine::EncodePng(picture);
    m_road.Check(static_cast<bool>(png), "a picture to pick");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the chooser lists it. Binary mode keeps the PNG's bytes from being changed as line
    // ends on platforms that do so.
    std::ofstream(pictures / "road-picture.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.Value().data()), static_cast<std::streamsize>(png.Value().size()));

    m_road.Do("tap-named ProfileImgBtn");
    Tap("Photo Gallery");
    m_road.UntilShows("road-picture.png", std::chrono::seconds(5));
    m_road.Shot("the file chooser");
    Tap("road-picture.png");
    m_road.Sent({{SettingUpdate, {{"id", UserId()}, {"profile_picture", "*"}, {"is_app", "1"}}, "POST"}});
    const auto sent = engine::Base64::Decode(m_server.Recorder().Last(SettingUpdate)->Field("profile_picture").value_or(""));
    m_road.Check(static_cast<bool>(sent), "the picture sent in Base64");
    const auto uploaded = engine::DecodeImage(sent.Value());
    // The decoded image is asked for its size only if decoding succeeded; the order of the
    // conditions matters.
    m_road.Check(uploaded && uploaded.Value().Width() == 128 && uploaded.Value().Height() == 128, "the picture sent as a 128 x 128 image");
    // A missing address becomes an empty text, which the next check turns into a plain failure.
    // The value is kept so that SettingsKept can tell that the picture is still the same one.
    m_pictureUrl = Record()["usersetting"].value("FullProfileImageUrl", "");
    m_road.Check(!m_pictureUrl.empty(), "the devserver to hold the new profile picture");
    m_road.Shot();
}

void Learner::ParentalLock()
{
    m_road.Step("settings: the parental lock on, then its gate");
    SettingTab("privacyBtn");
    m_road.Do("tap-named parentalLockSwitchBtn");
    m_road.UntilShows("Save", std::chrono::seconds(5));
    // Turning the switch must not send anything yet: the lock goes on only together with its code,
    // and both travel in one request after Save.
    m_road.NotSent(SettingUpdate);
    m_road.Do("tap-named parentLockNewIF");
    m_road.Do(std::string("type ") + LockCode);
    m_road.Shot("the code");
    Tap("Save");
    m_road.Sent({{SettingUpdate, {{"id", UserId()}, {"parental_lock", LockCode}, {"parental_lock_on", "1"}}, "POST"}});
    // The gate asks for the new code at once.
    ThroughTheGate();
    const nlohmann::json held = Record()["usersetting"];
    m_road.Check(held["parental_lock_on"] == "1" && held["parental_lock"] == LockCode, "the devserver to hold the lock on with its code");
    m_road.Shot();
}

// The order inside matters. The tour of the tabs comes before any change, ReminderTime finds its
// switch on the notifications tab that the news switch left open, and ParentalLock comes last
// because from then on the settings are behind the gate.
void Learner::Settings()
{
    m_road.Step("settings");
    OpenSettings(false);
    m_road.Shot("profile");
    for (const char* tab : {"notificationBtn", "learningBtn", "privacyBtn", "accessBtn", "accountBtn"}) {
        SettingTab(tab);
        m_road.Shot(tab);
    }

    m_road.Step("settings: a switch");
    SettingTab("notificationBtn");
    m_road.Do("tap-named newsEventSwitchBtn");
    // Expecting "0" after a single tap means the switch has to be on for a new account.
    m_road.Sent({{SettingUpdate, {{"id", UserId()}, {"news_event", "0"}}, "POST"}});
    m_road.Check(Record()["usersetting"]["news_event"] == "0", "the devserver to hold news and events off");

    ReminderTime();
    SettingTab("profileBtn");
    ProfilePicture();
    ParentalLock();
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

// Holds only after Settings has run: it expects that step's reminder time, picture address, news
// switch and parental lock.
void Learner::SettingsKept()
{
    m_road.Step("everything kept: the settings");
    OpenSettings(true);
    m_road.Shot("profile");
    SettingTab("notificationBtn");
    const std::string shown = m_road.Read("motivationTimeText");
    m_road.Check(shown == "07:30 PM", "the reminder's time kept as 07:30 PM, not \"" + shown + "\"");
    m_road.Shot("notifications");
    m_road.Check(Record()["usersetting"].value("FullProfileImageUrl", "") == m_pictureUrl && Record()["usersetting"]["news_event"] == "0",
        "the picture and the switch kept");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

void Learner::ContentPages()
{
    m_road.Step("content pages");
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("About");
    m_road.Scene("AboutScene");
    // One request is expected for the whole tour, made on opening the screen; the taps on the
    // pages below add none to the checks.
    m_road.Sent({{"sitesetting/fetchCMSContent.json", {{"user_id", UserId()}}, "POST"}});
    for (const char* page : {"Project", "Veyari", "Team", "Privacy"}) {
        Tap(page);
        m_road.Shot(page);
    }
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

// Taps a control by name inside one particular panel or row, for names that occur more than once
// on the screen. It goes through the controls the app lists and takes the first match.
void Learner::TapIn(const std::string& within, const std::string& name)
{
    const Answer answer = m_road.Do("controls");
    for (const nlohmann::json& control : answer.json.value("controls", nlohmann::json::array())) {
        const std::string path = control.value("path", "");
        // Takes what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps
        // to 0, so the whole path is used.
        const std::string last = path.substr(path.rfind('/') + 1);
        // Accepts the name itself or the name with one layout letter after it. For "SubmitBtn",
        // nine characters long, "SubmitBtnP" with ten fits, while "SubmitBtn2" does not.
        const bool named = last == name || (last.size() == name.size() + 1 && last.starts_with(name) && (last.back() == 'L' || last.back() == 'P'));
        // The slashes on both sides make the panel match as a whole part of the path, so
        // "PostRow1" is not found in "/PostRow10/".
        if (named && path.find("/" + within + "/") != std::string::npos) {
            m_road.Do("tap " + path);
            return;
        }
    }
    m_road.Fail("no control " + name + " shown in " + within);
}

// The id is a parameter because the moderator opens the village too, and the requests must carry
// the id of whoever is logged in.
void Learner::OpenVillage(int userId)
{
    const std::string id = std::to_string(userId);
    m_road.Do("tap-named villageBtn");
    m_road.Scene("ForumScene");
    m_road.Sent({{"forum/getForum.json", {{"path_id", "1"}, {"user_id", id}}, "POST"}, {"forum/getPostList.json", {{"user_id", id}, {"page", "1"}}, "POST"}});
    m_road.Sent({{"users/getUsersFriends.json", {{"user_id", id}}, "POST"}});
}

void Learner::Forum()
{
    const int general = 1; // the second forum of the list, after the news
    m_road.Step("the village");
    OpenVillage(Id());
    m_road.Shot();

    m_road.Step("forum: a new topic");
    m_road.Do("tap-named ForumBtn1");
    m_road.Sent({{"forum/getPostList.json", {{"user_id", UserId()}, {"page", "1"}, {"forum_id", std::to_string(general)}, {"type", "normal"}}, "POST"}});
    m_road.Do("tap-named NewTopicBtn");
    m_road.Do("tap-named CustomIFForPostTitle");
    m_road.Do("type Sela vunai from Ada");
    m_road.Do("tap-named CustomIFForPostDetails");
    m_road.Do("type My first unit is done. Tavu ren!");
    m_road.Shot("typed");
    Tap("Post");
    m_road.Sent({{"forum/createPost.json",
                     {{"forum_id", std::to_string(general)}, {"user_id", UserId()}, {"title", "Sela vunai from Ada"},
                         {"content", "My first unit is done. Tavu ren!"}, {"type", "create"}},
                     "POST"},
        {"forum/getPostList.json", {{"user_id", UserId()}, {"page", "1"}, {"forum_id", std::to_string(general)}}, "POST"}});
    const auto mine = m_server.State().forums.PostsBy(Id(), general);
    m_road.Check(mine.size() == 1 && mine[0].title == "Sela vunai from Ada", "the devserver to hold the learner's topic");
    // The server assigns the id, so it is read from there. The reply's requests need it next, and
    // later steps use it to check that the topic and its reply are still there.
    m_postId = mine[0].id;
    m_road.Shot();

    m_road.Step("forum: a reply");
    // The list has the newest topic first, so the one just posted is row 0.
    TapIn("PostRow0", "postdetailsBtn");
    m_road.Sent({{"forum/getPost.json", {{"post_id", std::to_string(m_postId)}, {"user_id", UserId()}}, "POST"}});
    m_road.Do("tap-named ReplyCustomIFBtn");
    m_road.Do("type And now the review.");
    m_road.Shot("typed");
    // Send shows again once the keyboard is put away.
    m_road.Do("tap-named DISMISS");
    Tap("Send");
    // A reply goes out by the same request as a topic. It differs by its type and by parent_id,
    // which ties it to the topic, and it repeats the topic's title.
    m_road.Sent({{"forum/createPost.json",
        {{"forum_id", std::to_string(general)}, {"user_id", UserId()}, {"title", "Sela vunai from Ada"}, {"content", "And now the review."},
            {"type", "reply"}, {"parent_id", std::to_string(m_postId)}},
        "POST"}});
    m_road.Check(m_server.State().forums.Replies(m_postId).size() == 1, "the devserver to hold the reply");
    m_road.Shot();
    m_road.Do("tap-named DetailsBackBtn");

    m_road.Step("forum: a report");
    // The row after the learner's own topic is another learner's.
    TapIn("PostRow1", "reportBtn");
    m_road.Do("tap-named ReportOptions");
    m_road.Do("tap-named Item 0: Spam");
    m_road.Shot("the reason");
    Tap("Report");
    m_road.Sent({{"forum/FlagAPost.json", {{"user_id", UserId()}, {"post_id", "*"}, {"report_type", "Spam"}}, "POST"}});
    // The test does not know beforehand which post stands in that row, so its id is taken from the
    // request the app just sent. ModeratorDeletesTheReport looks for the same id.
    m_reportedId = std::stoi(m_server.Recorder().Last("forum/FlagAPost.json")->Field("post_id").value_or("0"));
    const auto reported = m_server.State().forums.FindPost(m_reportedId);
    m_road.Check(
        reported && std::any_of(reported->reports.begin(), reported->reports.end(), [&](const devserver::ForumReport& r) { return r.userId == Id(); }),
        "the devserver to hold the learner's report");
    m_road.Until([](const Answer& answer) { return answer.popups > 0; }, "the report's answer");
    m_road.Shot();
    Tap("OK");

    m_road.Step("forum: the author's profile and a friend request");
    TapIn("PostRow1", "userImgMask");
    // The author comes from the reported post on the server, so the steps that follow do not
    // depend on who happens to have written the post in that row.
    const int author = reported->userId;
    m_road.Sent({{"users/getuser/" + std::to_string(author) + ".json", {}, "GET"}});
    m_road.Do("settle");
    m_road.Shot("the profile");
    m_road.Do("tap-named ProfileBackBtn");
    // The friend search works by name, so the author's name is read from the account first. It is
    // then used for the typing, the expected query and the message of the last check.
    const std::string name = m_server.State().accounts.Read(author, [](const devserver::UserAccount& a) { return a.record.value("name", ""); }).value_or("");
    m_road.Do("tap-named FriendsBtn");
    m_road.Do("tap-named FindFriendsBtn");
    m_road.Do("tap-named FriendSearchIF");
    m_road.Do("type " + name);
    m_road.Do("tap-named FriendSearchBtn");
    m_road.Sent({{"users/getUsersForFriends.json", {{"user_id", UserId()}, {"query", name}}, "POST"}});
    Tap("Add Friend");
    m_road.Sent({{"users/addOrRemoveFriend.json", {{"userId", UserId()}, {"status", "1"}, {"friendId", std::to_string(author)}}, "POST"}});
    m_road.Until([](const Answer& answer) { return answer.popups > 0; }, "the friend request's answer");
    m_road.Shot();
    Tap("OK");
    m_road.Check(m_server.State().friends.IsFriend(Id(), author), name + " to be a friend");
    m_road.Do("tap-named FindFriendBackBtn");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

// Starts and ends on the login screen, so the learner must be signed out before it and log in
// again after it. Forum must have run, since the post to delete is the one reported there.
void Learner::ModeratorDeletesTheReport()
{
    const Account moderator {"Moderator", "moderator@tavunai.test", "Veyari-mod-5"};
    // Given as a number because Id finds the learner's account, not this one.
    const int moderatorId = 5;
    m_road.Step("a moderator logs in");
    LogInAs(moderator, moderatorId);
    OpenVillage(moderatorId);

    m_road.Step("the moderator deletes the reported post");
    // The reported posts' forum is the moderators' own, last of the list.
    Tap("Reported Posts");
    m_road.Sent({{"forum/getFlagPostList.json", {{"page", "1"}}, "POST"}});
    m_road.Shot();
    const auto reported = m_server.State().forums.Reported();
    const auto at = std::find_if(reported.begin(), reported.end(), [&](const devserver::ForumPost& post) { return post.id == m_reportedId; });
    m_road.Check(at != reported.end(), "the learner's report among the reported posts");
    // The row is worked out from the post's position in the server's list, which must be in the
    // order the screen shows. A post in third place has index 2 and is deleted in PostRow2.
    TapIn("PostRow" + std::to_string(at - reported.begin()), "DeleteBtn");
    Tap("Yes");
    m_road.Sent({{"forum/deletePost.json", {{"post_id", std::to_string(m_reportedId)}}, "POST"}});
    m_road.Until([](const Answer& answer) { return answer.popups > 0; }, "the deletion's answer");
    Tap("OK");
    m_road.Check(!m_server.State().forums.FindPost(m_reportedId), "the reported post gone from the devserver");
    // Guards against a deletion that takes too much: the learner's own topic from the same forum
    // must still be found.
    m_road.Check(static_cast<bool>(m_server.State().forums.FindPost(m_postId)), "the learner's topic kept");
    m_road.Shot("deleted");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("Sign out");
    m_road.Scene("LoginScene");
}

void Learner::Feedback()
{
    m_road.Step("feedback with its screenshot");
    Tap("Feedback");
    m_road.Do("tap-named msgIF");
    m_road.Do("type The lesson on greetings was lovely.");
    m_road.Do("tap-named emailIF");
    m_road.Do("type " + m_account.email);
    // The screenshot goes up as soon as it is attached.
    m_road.Do("tap-named screenShotToggle");
    // Checked before Send is tapped, which shows that attaching alone starts the upload. The
    // submission then refers to the uploaded file by its number.
    m_road.Sent({{"/feedback/api/applications/" + std::string(DevserverSettings::FEEDBACK_APPLICATION_ID) + "/upload", {}, "POST"}});
    m_road.Shot();
    Tap("Send");
    m_road.Until([](const Answer& answer) { return answer.popups > 0; }, "the feedback's answer");
    m_road.Shot("sent");
    m_road.Do("tap-label OK");
    const auto submissions = m_server.State().feedback.Submissions();
    // The count stands first so that submissions[0] is read only when there is one. It also means
    // that no other feedback may have reached this devserver before.
    m_road.Check(submissions.size() == 1 && submissions[0].message == "The lesson on greetings was lovely." && submissions[0].email == m_account.email,
        "one feedback submission with the message and the learner's e-mail");
    m_road.Check(m_server.State().feedback.UploadCount() == 1 && submissions[0].attachments == std::vector<int> {1}, "the screenshot uploaded and attached");
    // The picture must still be on the device's side after the upload, in the app's data folder.
    const fs::path screenshot = m_road.DataFolder() / "screenshot.png";
    m_road.Check(fs::exists(screenshot), "the screenshot kept as " + screenshot.string());
}

void Learner::SignOut()
{
    m_road.Step("sign out");
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("Sign out");
    m_road.Scene("LoginScene");
    m_road.Shot();
}

// Checks that what the earlier steps changed has outlived signing out, reading it partly from the
// screen and partly from the server. It needs Onboarding, Progress, Settings and Forum to have
// run, and starts on the login screen.
void Learner::LogInAgain()
{
    LogIn();
    m_road.Step("everything kept");
    m_road.Check(Record()["learningpath_id"] == 1 && Record()["learningspeed_id"] == 2, "the path and the speed kept");
    Tap("Start Learning");
    m_road.Scene("LessonLearningPathDetailsScene");
    m_road.Sent({{"LearningPath/getPathDetails.json", {{"path_id", "1"}, {"user_id", UserId()}}, "POST"}});
    m_road.Shot("the unit path");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
    m_road.Do("tap-named UserSettingMenuBtn");
    Tap("Progress");
    m_road.Scene("ProgressScene");
    // Compared as text with what Progress read, so a change in how the number is written would
    // fail here just as a change in the points would.
    const std::string total = m_road.Read("totalScoreText");
    m_road.Check(total == m_totalPoints, "the same total points as before signing out (" + m_totalPoints + "), not " + total);
    m_road.Shot("progress");
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
    SettingsKept();

    m_road.Step("everything kept: the posts");
    OpenVillage(Id());
    m_road.Do("tap-named ForumBtn1");
    m_road.Sent({{"forum/getPostList.json", {{"user_id", UserId()}, {"page", "1"}, {"forum_id", "1"}, {"type", "normal"}}, "POST"}});
    // The newest topic first: the learner's.
    const std::string first = m_road.Read("postText");
    m_road.Check(first == "My first unit is done. Tavu ren!", "the learner's topic first in the forum, not \"" + first + "\"");
    m_road.Check(m_server.State().forums.Replies(m_postId).size() == 1, "the topic's reply kept");
    m_road.Shot();
    m_road.Do("tap-named BackBtn");
    m_road.Scene("DashBoardScene");
}

// Needs an account that was still signed in when the app last ran. The launch must then lead
// straight to the dashboard, with a token requested from the remembered e-mail and password and
// nothing typed.
void Learner::StartAgainSignedIn()
{
    m_road.Step("started again, signed in");
    m_road.Launch();
    m_road.Scene("DashBoardScene");
    m_road.Sent({{"users/token.json", {{"type", "site"}, {"email", m_account.email}, {"password", m_account.password}}, "POST"}});
    m_road.Shot();
}

} // namespace road
