#pragma once

// Ends the signed-in session: every stored preference and the secrets (the
// password, the parental-lock code, a sign-in provider's token) are deleted, "IsLogIn" becomes "false",
// the in-memory token, user type and parental code are cleared, and the login
// scene opens. Runs on a deactivated account, after account deletion and on sign-out.
//
// A sign-out must reach the disk, or the next start would take the stored-login
// shortcut back into the account. When the preference file cannot be replaced
// (a folder that takes no new file), the wiped store is written over it in
// place. A wipe that still fails is reported with an alert; a marker file
// written before the wipe makes the next start finish it (FinishPending) before
// the login screen looks at "IsLogIn", also after a run killed half-way.
struct SignOutReset {
    enum class LoginSceneLoad { AtOnce, InBackground };
    static void Run(LoginSceneLoad load);

    // The stored sign-in no longer gets a token (refused, or no password held):
    // asking again would only feed the back end's guessing limit. Runs the
    // sign-out at once and shows MESSAGE_SIGN_IN_AGAIN, once while it is shown.
    static void RepeatSignIn();

    // At the start of the app, before the first scene: when the last sign-out
    // did not reach the disk, wipes again (an alert when that fails too).
    // Returns whether one was pending.
    static bool FinishPending();
};
