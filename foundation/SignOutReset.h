#pragma once

// Ends the signed-in session: every stored preference and both secrets (the
// password and the parental-lock code) are deleted, "IsLogIn" becomes "false",
// the in-memory token, user type and parental code are cleared, and the login
// scene opens. Runs on a deactivated account, after account deletion and on sign-out.
struct SignOutReset {
    enum class LoginSceneLoad { AtOnce, InBackground };
    static void Run(LoginSceneLoad load);
};
