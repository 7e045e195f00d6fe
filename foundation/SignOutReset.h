#pragma once

// Ends the signed-in session: every stored preference and the secrets (the
// password, the parental-lock code, a sign-in provider's token) are deleted, "IsLogIn" becomes "false",
// the in-memory token, user type and parental code are cleared, and the login
// scene opens. Runs on a deactivated account, after account deletion and on sign-out.
struct SignOutReset {
    enum class LoginSceneLoad { AtOnce, InBackground };
    static void Run(LoginSceneLoad load);
};
