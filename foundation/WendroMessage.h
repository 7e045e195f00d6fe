/*
 * Holds the app's wording as compile-time views over string literals. The literals live as long as
 * the program, so a copied view never dangles, and no object of the struct is needed to read them.
 * The members are constexpr and static, hence implicitly inline, so many sources can include the
 * header without clashing definitions. A view's size counts bytes, not letters, which matters for
 * the texts with accented vowels.
 */
#pragma once

#include <array>
#include <string_view>

// Every text the app shows in an alert, a question or an option, exactly as written.
struct WendroMessage {
    static constexpr std::string_view TITLE_APP = "Tavunai";
    // Names no cause, so it fits a failure the user can do nothing about but repeat;
    // MESSAGE_NO_NETWORK is the one that points at the connection.
    static constexpr std::string_view MESSAGE_SERVER_ERROR = "Something went wrong, please try again.";
    static constexpr std::string_view MESSAGE_NO_NETWORK = "Please check your network and try again later.";
    static constexpr std::string_view MESSAGE_ENTER_NAME = "Please enter name.";
    static constexpr std::string_view MESSAGE_SELECT_DOB = "Please select date of birth.";
    // For an address that is there but malformed. An empty field has its own text,
    // MESSAGE_ENTER_EMAIL, so a form has to test for empty before it tests the format, or the user
    // is told the wrong thing.
    static constexpr std::string_view MESSAGE_VALID_EMAIL = "Please enter valid email.";
    static constexpr std::string_view MESSAGE_ENTER_EMAIL = "Please enter email.";
    static constexpr std::string_view MESSAGE_ENTER_PASSWORD = "Please enter password.";
    // The wording describes two entries that differ, not a missing one. It still holds for an
    // empty confirmation, since that differs from a filled password.
    static constexpr std::string_view MESSAGE_ENTER_CONFIRM_PASSWORD = "Password and confirm password should be same.";
    static constexpr std::string_view MESSAGE_SELECT_LEARNING_PATH = "Please select learning path.";
    static constexpr std::string_view MESSAGE_SELECT_LEARNING_SPEED = "Please select learning speed.";
    // Close in meaning to MESSAGE_SERVER_ERROR but a separate text; editing one leaves the other
    // unchanged.
    static constexpr std::string_view MESSAGE_TRY_AGAIN = "Sorry, something went wrong. Please try again";
    static constexpr std::string_view MESSAGE_ENTER_CURRENT_PASSWORD = "Please enter current password.";
    static constexpr std::string_view MESSAGE_ENTER_NEW_PASSWORD = "Please enter new password.";
    // A question, so it belongs before the reset is done; MESSAGE_PROGRESS_DATA_RESET_SUCCESSFULLY
    // states the outcome and is true only after it.
    static constexpr std::string_view MESSAGE_PROGRESS_DATA_RESET_CONFIRMATION = "Are you sure you want to reset your progress data?";
    static constexpr std::string_view MESSAGE_DEACTIVE_ACCOUNT_CONFIRMATION = "Are you sure you want to deactivate your account?";
    static constexpr std::string_view MESSAGE_ENTER_PARENTAL_PASSWORD = "Please enter parental lock code.";
    static constexpr std::string_view MESSAGE_ENTER_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA
        = "Please enter profile password for reset progress data.";
    // States the format of the code: "0427" fits, while "427" and "42a7" do not. A leading zero
    // counts as a digit, so the rule is about the typed text, not its numeric value. A check that
    // shows this message must keep to the same length and digits.
    static constexpr std::string_view MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD
        = "Please enter the 4-digit code. the code only contains numbers";
    static constexpr std::string_view MESSAGE_ENTER_CURRENT_PARENTAL_PASSWORD = "Please enter current parental lock code.";
    // For a current code that was entered but does not match;
    // MESSAGE_ENTER_CURRENT_PARENTAL_PASSWORD is the text for one left empty.
    static constexpr std::string_view MESSAGE_INVALID_CURRENT_PARENTAL_PASSWORD = "Invalid current parental lock code.";
    static constexpr std::string_view MESSAGE_ENTER_NEW_PARENTAL_PASSWORD = "Please enter new parental lock code.";
    static constexpr std::string_view MESSAGE_ENTER_VALID_PARENTAL_PASSWORD = "Please enter valid parental code.";
    static constexpr std::string_view MESSAGE_ENTER_VALID_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA
        = "Please enter valid profile password for reset progress data.";
    static constexpr std::string_view MESSAGE_PROGRESS_DATA_RESET_SUCCESSFULLY = "Your progress data has been successfully reset.";
    // Also the server's text for a deactivated account; compared exactly.
    static constexpr std::string_view MESSAGE_CHECKING_USER_DEACTIVATE = "Your account deactivated succesfully.";
    static constexpr std::string_view MESSAGE_CHOOSE_OPTIONS = "Choose Option";
    static constexpr std::string_view OPTIONS_PHOTO_GALLERY = "Photo Gallery";
    static constexpr std::string_view OPTIONS_CAMERA = "Camera";
    static constexpr std::string_view OPTIONS_CANCEL = "Cancel";
    static constexpr std::string_view OPTIONS_YES = "Yes";
    static constexpr std::string_view OPTIONS_FB = "Facebook";
    static constexpr std::string_view OPTIONS_EMAIL = "Email";
    static constexpr std::string_view OPTIONS_FORUM = "Forum";
    static constexpr std::string_view MESSAGE_FOR_NO_LESSON_OR_EXERCISE = "This unit has no exercises or lessons.";
    // This question and the next two differ only in their last word. Each is a whole sentence
    // rather than one pattern with a noun put in, so a change of wording has to be made in all
    // three.
    static constexpr std::string_view MESSAGE_FOR_GO_TO_NEXT_LESSON = "Are you sure to go next lesson?";
    static constexpr std::string_view MESSAGE_FOR_GO_TO_NEXT_EXERCISE = "Are you sure to go next exercise?";
    static constexpr std::string_view MESSAGE_FOR_GO_TO_NEXT_UNIT = "Are you sure to go next unit?";
    static constexpr std::string_view MESSAGE_FOR_RIGHT_CHOICE = "Your answer is correct.";
    static constexpr std::string_view MESSAGE_FOR_WRONG_CHOICE = "Your answer is wrong.";
    static constexpr std::string_view MESSAGE_FOR_COMPLETE_UNIT_ALREADY = "You have already completed this unit.";
    // The two minutes are plain text here and follow no timer. If the idle limit changes, this
    // sentence and the constant's name have to change with it.
    static constexpr std::string_view MESSAGE_FOR_IDLE_FOR_2MIN = "You are idle for 2 minutes. Please click OK to continue.";
    // Gives no figure, so it stays right whatever daily time is allotted.
    static constexpr std::string_view MESSAGE_FOR_TIME_COMPLETE_FOR_DAY
        = "You have completed your allocated time for today. Please click OK to continue.";
    static constexpr std::string_view MESSAGE_FOR_NO_EXERCISE_IN_REVEIW_QUEUE = "There are no exercises in this review queue.";
    static constexpr std::string_view MESSAGE_FOR_DELETE_POST_CONFIRMATION = "Are you sure to delete this post?";
    static constexpr std::string_view MESSAGE_FOR_SELECT_OPTIONS = "Please select share option.";
    static constexpr std::string_view MESSAGE_FOR_ENTER_FORUM_TITLE = "Please enter forum title";
    static constexpr std::string_view MESSAGE_FOR_ENTER_FORUM_DETAILS = "Please enter forum details";
    static constexpr std::string_view MESSAGE_FOR_REPLY_NOT_BE_EMPTY = "Reply cannot be empty";
    static constexpr std::string_view MESSAGE_FOR_USER_NOT_SHARE_PUBLIC_PROFILE = "User has not shared his public profile";
    static constexpr std::string_view MESSAGE_FOR_NEW_POST_NOT_CREATED_UNDER_REPORT_PORT = "New post cannot be created under repoted post.";
    static constexpr std::string_view MESSAGE_FOR_SELECT_REPORT_OPTION = "Please select a report option.";
    static constexpr std::string_view MESSAGE_FOR_REPORT_EXPLAIN = "Please enter the explain reason";
    // The compiler joins the two adjacent literals into one text. The space after "all" at the end
    // of the first piece is needed, or the words would run together as "allof". The sentence tells
    // the user two conditions, the day's review time and the previous unit's answers, so it has to
    // follow the unlocking rule if that changes.
    static constexpr std::string_view MESSAGE_FOR_UNIT_LOCK
        = "This level is locked. In order to unlock this level you must have completed your Review time for the day and you must have answered all "
          "of the exercise questions from the previous unit correctly.";
    static constexpr std::string_view FEEDBACK_MESSAGE_REQUIRED = "Your message is required";
    static constexpr std::string_view FEEDBACK_EMAIL_REQUIRED = "Your email address is required";
    // The titles of a right answer's popup, by its points (up to 4, 7, 9, 12,
    // 14, above), and the exclamations of a wrong answer's: Veyari that says
    // what it means ("Good!" up to "Really great!"; "Oops!", "Not quite!"),
    // with no word the course teaches in another sense; the course's lesson
    // "Sōlen and lūma" teaches them.
    static constexpr std::array<std::string_view, 6> PraiseTitles {"Ōma!", "Ōma rai!", "Lūvi!", "Lūvi rai!", "Teka!", "Teka rai!"};
    // The size is part of the type: a third text without raising the 2 does not compile, and
    // raising it without a text leaves an empty view at the end. Valid indexes are 0 and 1. In
    // UTF-8 "Kīra!" has 5 letters but a size of 6, so cutting by size could split a letter.
    static constexpr std::array<std::string_view, 2> WrongExclamations {"Aiyo!", "Kīra!"};
    // Ours: a sign-out whose wipe could not be written to the disk.
    // A recording exercise's microphone button when no capture device opens
    // (none plugged in, or the system refused it); the next tap tries again.
    static constexpr std::string_view MESSAGE_NO_MICROPHONE
        = "No microphone could be opened. Check that one is plugged in and that Tavunai may use it, then tap the microphone again.";
    // Promises another try at the next start, so the sentence is true only while start-up finishes
    // a sign-out that could not be written.
    static constexpr std::string_view MESSAGE_SIGN_OUT_NOT_SAVED
        = "Signing out could not be saved on this device: Tavunai could not write to its data folder. It will try again the next time it starts.";
    // Ours: the stored sign-in no longer gets a token (the password was
    // changed elsewhere, or this device holds none), so the user signs in again.
    static constexpr std::string_view MESSAGE_SIGN_IN_AGAIN = "Your sign-in on this device is no longer valid. Please log in again.";
};
