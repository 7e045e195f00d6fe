#pragma once

#include <string>

#include "devserver/Devserver.h"
#include "tests/support/Harness.h"

namespace testing_support {

// Owns the devserver. A base of AppHarness listed before Harness, so that the
// server starts before the engine and stops after it (the engine's connections
// close first and the server stops at once).
class DevserverHolder {
protected:
    DevserverHolder();
    devserver::Devserver m_server;
};

// The harness of the app's tests: the headless engine with the app's build
// list (app/BuildList) and the in-process devserver on loopback, with the back
// end and the reachability probe pointed at it. No scene is loaded yet.
class AppHarness : private DevserverHolder, public Harness {
public:
    AppHarness();
    ~AppHarness() override;

    devserver::Devserver& Server() { return m_server; }
    // Points the reachability probe at a closed port: the network is "down".
    void SetNetworkDown(bool down);

    // Stores the demo account's id, e-mail and password as a login does, and
    // sets the user type to site; no request is made.
    void StoreDemoCredentials();
    // Requests a token for the stored credentials from the devserver directly
    // (not through the app) and puts it in ACCESS_TOKEN.
    void FetchToken();

    // Runs a frame (a scene just swapped in starts), then frames until no
    // request is in flight and no busy overlay of the screen
    // ("Canvas/LoadingPanel", "Canvas/BusyPanel") is shown, then two more;
    // false when that does not come. A screen gone meanwhile (a sign-out) has
    // no overlay shown.
    [[nodiscard]] bool SettleRequests();
};

} // namespace testing_support
