#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/core/Result.h"
#include "engine/core/WorkerThread.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Runs the engine's web requests on one libcurl multi handle, from the frame
// loop: a request is started when it is sent, and each frame's PreUpdate moves
// every transfer on and completes those that ended, so a task awaiting one
// resumes in that same frame. Connections are kept and reused between requests
// to the same host. libcurl is opened when the process needs it: requests sent
// before then start with the next frame, whose PreUpdate opens it.
//
// A download handler's work (decoding, encoding, writing files) runs on a
// worker: the picture worker of this service, or the clip loader's for sounds.
// Requests are done in the order their transfers ended: one that ended behind
// a download waits for that download's worker, so callbacks arrive in
// completion order. The frame thread only hands the results over.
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

    // Runs `job` on the picture worker, after the picture downloads posted
    // before it (a cached picture's decoding, kept off the frame thread).
    void PostPictureJob(WorkerThread::Job job) { PictureWorker().Post(std::move(job)); }

    // For requests sent from now on.
    void SetLimits(const TransferLimits& limits) { m_limits = limits; }
    const TransferLimits& Limits() const { return m_limits; }

    // Requests sent and not done yet: on the wire, or over and waiting for a
    // download's worker (EndedCount of them).
    std::size_t InFlightCount() const { return m_awaitingCurl.size() + m_inFlight.size() + m_ended.size(); }
    std::size_t EndedCount() const { return m_ended.size(); }
    // Blocks for at most `limit` until a transfer in flight has something to do
    // (its socket is ready, a curl timer is due) or a download's worker is done;
    // returns at once when there is nothing to wait for. The headless harness
    // calls it between frames instead of sleeping.
    void WaitForActivity(Seconds limit);

private:
    friend class WebRequest;
    struct Owned;
    struct Receiving;
    struct Waker;
    struct Ended {
        detail::Transfer* transfer;
        std::shared_ptr<Receiving> receiving; // null when no handler works on it
    };

    void Start(detail::Transfer& transfer);
    // Puts the transfer on the wire, opening libcurl first when it is not yet.
    void Begin(detail::Transfer& transfer);
    void StartAwaiting();
    // Makes the multi handle, opening libcurl, unless made already.
    Status OpenMulti();
    void Cancel(detail::Transfer& transfer);
    void Adopt(WebRequest request, Handle<Component> owner, WebRequest::Completion done);
    void Complete(detail::Transfer& transfer, int curlResult);
    // Follows the redirect the transfer just got, or fails it when refused.
    void Redirect(detail::Transfer& transfer, const std::string& target);
    void Restart(detail::Transfer& transfer);
    // Ends a transfer as a failure: one in flight waits for its turn, one that
    // never got on the wire is done at once.
    void Fail(detail::Transfer& transfer, std::string error);
    void Receive(detail::Transfer& transfer);
    void Remove(detail::Transfer& transfer);
    void Finish(detail::Transfer& transfer);
    void Drive();
    void EnforceLimits();
    void DropOrphans();
    void HandOverEnded();
    void ReportOwned();
    WorkerThread& PictureWorker();

    TransferLimits m_limits;
    void* m_multi = nullptr; // CURLM, made (and libcurl opened) for the first transfer
    std::shared_ptr<Waker> m_waker;
    std::vector<detail::Transfer*> m_inFlight;
    std::vector<detail::Transfer*> m_awaitingCurl;       // sent before libcurl opened: begun by the next PreUpdate
    std::deque<Ended> m_ended;                           // in the order the transfers ended
    std::vector<std::shared_ptr<Receiving>> m_abandoned; // cancelled while a worker had them
    std::vector<std::unique_ptr<Owned>> m_owned;
    std::vector<void*> m_spareHandles; // CURL easy handles of ended transfers, reset
    std::uint64_t m_doneCount = 0;
    std::unique_ptr<WorkerThread> m_pictureWorker;
};

} // namespace engine
