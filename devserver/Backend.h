#pragma once

#include <chrono>
#include <string>

#include "devserver/Accounts.h"
#include "devserver/BackendClock.h"
#include "devserver/Course.h"
#include "devserver/DevProvider.h"
#include "devserver/Feedback.h"
#include "devserver/Forums.h"
#include "devserver/Friendships.h"
#include "devserver/MediaStore.h"
#include "devserver/Outbox.h"
#include "devserver/PasswordHash.h"
#include "devserver/Progress.h"
#include "devserver/SignInLimiter.h"

namespace devserver {

// The state every endpoint group shares: accounts and tokens, the stand-in
// sign-in provider, the password-guessing limits, the media files, the site's
// addresses, the forums, the friendships, the e-mail outbox, the content
// pages and the feedback service's stand-in. Filled from the fixtures before
// the server accepts requests; its parts guard themselves.
struct Backend {
    Backend(PasswordHashing cost, std::chrono::seconds tokenLifetime, std::chrono::seconds grantLifetime, const BackendClock& clock,
        RecordingLimits recordingLimits = {}, int shareRecipients = 20)
        : hashing(cost)
        , accounts(cost, tokenLifetime, clock)
        , provider(grantLifetime, clock)
        , signIns(clock)
        , media(recordingLimits)
        , maxShareRecipients(shareRecipients)
    {
    }

    PasswordHashing hashing;
    Accounts accounts;
    DevProvider provider;
    SignInLimiter signIns;
    MediaStore media;
    std::string mediaRoot;  // "http://127.0.0.1:PORT/backend/": media keys follow it
    std::string loginLogo;  // address of the login-screen logo
    Course course;          // read-only once loaded
    Progress progress;      // the learners' progress through the course
    Forums forums;          // the village's forums (made from the course) and their posts
    Friendships friends;    // who has marked whom as a friend
    Outbox outbox;          // what would have been e-mailed
    int maxShareRecipients; // addresses one e-mail share may name

    // The content pages, as the JSON array their answer sends (read-only once loaded).
    std::string contentPages;
    // The outside feedback service's stand-in.
    Feedback feedback;
};

} // namespace devserver
