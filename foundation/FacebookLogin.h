#pragma once

#include <string>
#include <vector>

#include "engine/platform/FacebookSdk.h"

// The Facebook login as the screens run it: any earlier login ended first,
// then a login with the screen's read permissions. Its result is never logged.
namespace FacebookLogin {

// Logs the current Facebook user out, then in with `readPermissions`;
// `handleResult` (bound to its screen) gets the result.
void Start(std::vector<std::string> readPermissions, engine::FacebookSdk::ResultCallback handleResult);

// Whether a login result lets the screen go on: false for none, a cancelled
// login or one without a result text (quietly), and for an error, which shows
// MESSAGE_TRY_AGAIN.
bool LoggedIn(const engine::FacebookResult* result);

// The debug line of a completed SDK initialisation (debug builds only).
void LogInitComplete();

} // namespace FacebookLogin
