/*
 * Points the network probe at a local server and checks which answers count as reachable, what the
 * fetched text looks like and how long a silent site is waited for. ProbeAddress and ProbeWait are
 * static settings of WendroCommon, so the test puts them back at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "foundation/WendroCommon.h"
#include "tests/support/LoopbackServer.h"

namespace {

TEST(ProbeTest, OnlyAStatusFrom200To298CountsAsReachable)
{
    testing_support::LoopbackServer site;
    auto status = [](int code) {
        // Captures the code by value, because the handler runs long after status() has returned.
        return [code](const httplib::Request&, httplib::Response& res) {
            res.status = code;
            res.set_content("<html>hello</html>", "text/html");
        };
    };
    site.server.Get("/ok", status(200));
    site.server.Get("/298", status(298));
    site.server.Get("/299", status(299));
    // Neither the redirect itself nor the 500 it leads to is within the range, so the probe has to
    // say no.
    site.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/gone"); });
    site.server.Get("/gone", status(500));
    // The silent site answers only once the test is done with it.
    struct Gate {
        std::promise<void> open;
        std::shared_future<void> opened = open.get_future().share();
        // `gate` is declared after `site` and so destroyed before it, which releases a handler
        // still waiting in /slow before the server shuts down.
        ~Gate() { open.set_value(); }
    } gate;
    site.server.Get("/slow", [opened = gate.opened](const httplib::Request&, httplib::Response& res) {
        opened.wait_for(std::chrono::seconds(30));
        res.set_content("late", "text/plain");
    });

    struct Case {
        const char* path;
        bool reachable;
    };
    for (const Case& c : {Case {"/ok", true}, Case {"/298", true}, Case {"/299", false}, Case {"/moved", false}, Case {"/nothing-here", false}}) {
        WendroCommon::ProbeAddress = site.Url(c.path);
        EXPECT_EQ(WendroCommon::IsNetworkReachable(), c.reachable) << c.path;
    }
    std::string html = WendroCommon::GetHtmlFromUri(site.Url("/ok"));
    // The result is a fixed 80 characters however short the page is: 18 of text here, with zero
    // characters from index 18.
    ASSERT_EQ(html.size(), 80u);
    EXPECT_EQ(html.substr(0, 18), "<html>hello</html>");
    EXPECT_EQ(html[18], '\0');

    // A silent site: the probe gives up after its wait, shortened here from two seconds.
    WendroCommon::ProbeAddress = site.Url("/slow");
    WendroCommon::ProbeWait = engine::Seconds(0.2);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WendroCommon::IsNetworkReachable());
    // Ending sooner than the default wait shows that the shortened ProbeWait was the one used.
    EXPECT_LT(std::chrono::steady_clock::now() - start, WendroCommon::DefaultProbeWait);
    WendroCommon::ProbeWait = WendroCommon::DefaultProbeWait;
    WendroCommon::ProbeAddress.clear();
}

} // namespace
