#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Task.h"

namespace engine {
class Component;
}

// The token renewal that every screen with protected requests carries. A screen
// owns one, names the requests it repeats after a renewal (per service name),
// and calls it from its own ValidAccessTokenRetrieve, InvalidAccessTokenForService,
// ...WithAccessTokenCheck and CheckingAccessTokenAfterDelay. The timed repeats
// belong to the screen's component and end with it.
class TokenRenewalRetry {
public:
    // Where a renewal takes the user type from: the in-memory USER_TYPE as it
    // stands, or first the stored "usertype" (a stored text that names no type
    // leaves USER_TYPE as it is), as the home screen renews after a restart.
    enum class UserTypeSource { InMemory, Stored };

    explicit TokenRenewalRetry(engine::Component& screen, UserTypeSource source = UserTypeSource::InMemory)
        : m_screen(&screen)
        , m_source(source)
    {
    }

    // After a renewal for `serviceName`, `methodName` runs once, 2 seconds later.
    void Repeat(std::string serviceName, std::string methodName, std::function<void()> method);

    // Requests a token with the stored credentials of the user type (see UserTypeSource):
    // site: the stored e-mail and the password from the secure store; fb, google,
    // apple: the stored social id. Uses the AccessTokenHandler on the screen's object.
    // While the secure store is still loading (a keyring prompt open), the request
    // waits for it, once per screen; a site user with no password stored signs in
    // again (SignOutReset::RepeatSignIn): an empty password is never sent.
    void ValidAccessTokenRetrieve();

    // Renews the token and, when the screen repeats requests of this service name,
    // schedules the repeat by its method name 2 seconds later (not waiting for the token).
    void InvalidAccessTokenForService(const std::string& serviceName);

    // The entry check: no token held, renew (as above); no network, the no-network
    // alert; otherwise `send` runs.
    void WithAccessTokenCheck(const std::string& serviceName, const std::function<void()>& send);

    // Waits `delay`, then calls `requestMethod` once more (which checks again).
    static engine::Task CheckingAccessTokenAfterDelay(engine::Seconds delay, std::function<void()> requestMethod);

    static constexpr engine::Seconds RepeatDelay {2.0};
    // How often a renewal that waits for the secure store looks again, and its timed call's name.
    static constexpr engine::Seconds StorePoll {0.1};
    static constexpr const char* WaitForStore = "WaitForCredentialStore";

private:
    struct RepeatEntry {
        std::string methodName;
        std::function<void()> method;
    };

    engine::Component* m_screen;
    UserTypeSource m_source;
    std::map<std::string, RepeatEntry, std::less<>> m_repeats;
};
