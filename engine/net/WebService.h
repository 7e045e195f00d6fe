#pragma once

#include <cstdint>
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
    // What every transfer may take, on the engine's real clock (so tests move
    // it with the manual clock). Breaking one ends the request as a failed
    // transfer; there is no limit on a request's total time.
    struct TransferLimits {
        // From sending (or a redirect) until a connection is ready to carry it.
        Seconds connectTimeout {30};
        // Once connected: fewer than stallBytesPerSecond over stallTime is a stall.
        double stallBytesPerSecond = 100;
        Seconds stallTime {30};
        // The most an answer (headers and decoded body) may hold.
        std::uint64_t maxTextAnswerBytes = std::uint64_t {16} << 20;
        std::uint64_t maxMediaAnswerBytes = std::uint64_t {64} << 20;
    };

    WebService();
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // The current engine's web service, added to it on first use.
    static WebService& Current();

    void PreUpdate() override;

    // For requests sent from now on.
    void SetLimits(const TransferLimits& limits) { m_limits = limits; }
    const TransferLimits& Limits() const { return m_limits; }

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
    // Follows the redirect the transfer just got, or fails it when refused.
    void Redirect(detail::Transfer& transfer, const std::string& target);
    void Restart(detail::Transfer& transfer);
    void Fail(detail::Transfer& transfer, std::string error);
    void Remove(detail::Transfer& transfer);
    void Drive();
    void EnforceLimits();
    void DropOrphans();
    void ReportOwned();

    TransferLimits m_limits;
    void* m_multi = nullptr; // CURLM
    std::vector<detail::Transfer*> m_inFlight;
    std::vector<std::unique_ptr<Owned>> m_owned;
};

} // namespace engine
