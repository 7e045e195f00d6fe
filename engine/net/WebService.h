#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Runs the engine's web requests on one libcurl multi handle, from the frame
// loop and without threads: a request is started when it is sent, and each
// frame's PreUpdate moves every transfer on and completes those that ended,
// so a task awaiting one resumes in that same frame. Connections are kept and
// reused between requests to the same host.
class WebService final : public EngineService {
public:
    WebService();
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // The current engine's web service, added to it on first use.
    static WebService& Current();

    void PreUpdate() override;

    std::size_t InFlightCount() const { return m_inFlight.size(); }
    // Blocks for at most `limit` until a transfer in flight has something to do
    // (its socket is ready, a curl timer is due); returns at once when none is
    // in flight. The headless harness calls it between frames instead of sleeping.
    void WaitForActivity(Seconds limit);

private:
    friend class WebRequest;
    struct Owned;

    void Start(detail::Transfer& transfer);
    void Cancel(detail::Transfer& transfer);
    void Adopt(WebRequest request, Handle<Component> owner, WebRequest::Completion done);
    void Complete(detail::Transfer& transfer, int curlResult);
    void Fail(detail::Transfer& transfer, std::string error);
    void Remove(detail::Transfer& transfer);
    void Drive();
    void ExpireDeadlines();
    void DropOrphans();
    void ReportOwned();

    void* m_multi = nullptr; // CURLM
    std::vector<detail::Transfer*> m_inFlight;
    std::vector<std::unique_ptr<Owned>> m_owned;
};

} // namespace engine
