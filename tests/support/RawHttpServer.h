#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

// An HTTP server on 127.0.0.1 at a free port that plays scripted bytes: the
// answers a well-behaved server never gives (a body that stalls, a connection
// closed in the middle of a body, a body of any size made as it is sent, an
// encoding sent unasked). Every connection has a thread of its own, and a
// request is answered by its path. Declare it before the engine that talks
// to it; stopping it ends every stalled answer.
class RawHttpServer {
public:
    struct Reply {
        enum class Then { Close, Stall };
        // Sent as they are: the status line, the headers, the start of the body.
        std::string bytes;
        // Then this many more body bytes ('x'), made as they are sent.
        std::uint64_t fillBytes = 0;
        // Then the connection is closed, or kept open with nothing more sent until the server stops.
        Then then = Then::Close;
    };

    // A whole answer: the status line, Content-Length, "Connection: close",
    // the extra header lines (each ending in "\r\n") and the body.
    static Reply Answer(int status, std::string_view body, std::string_view headers = {});
    // The head of a 200 answer that declares `contentLength` body bytes, then `sentBody`.
    static Reply Partial(std::uint64_t contentLength, std::string_view sentBody, Reply::Then then);

    struct Received {
        std::string method;
        std::string target; // path and query
        std::string head;   // the request line and headers
        std::string body;
    };

    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // Answers every request for `path` (the query left out) with `reply`; other paths get 404.
    void On(std::string path, Reply reply);
    int Port() const { return m_port; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path); }
    // The requests received so far, in order.
    std::vector<Received> Requests() const;

private:
    void AcceptLoop();
    void Serve(int client);
    Reply ReplyFor(const std::string& target) const;
    bool Stopping() const;

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::map<std::string, Reply, std::less<>> m_replies;
    std::vector<Received> m_received;
    std::vector<int> m_clients;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

// A port on 127.0.0.1 that listens but never accepts, with its one-place
// backlog taken: a connection there never completes, as to a host that drops
// every packet.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path); }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};

} // namespace testing_support
