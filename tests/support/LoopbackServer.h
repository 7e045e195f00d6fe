#pragma once

#include <httplib.h>

#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 at a free port, answering on its own
// thread. Declare it before the engine that talks to it, so that the engine's
// connections close first and the server stops at once.
class LoopbackServer {
public:
    LoopbackServer()
    {
        // Listening starts here; connections wait in the backlog until the thread accepts them.
        // Without it a body written after its headers waits for the client's delayed ACK (40 ms).
        server.set_tcp_nodelay(true);
        m_port = server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing until the server runs, so a quick test must not reach it sooner.
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path); }

    httplib::Server server;

private:
    int m_port = 0;
    std::thread m_thread;
};

} // namespace testing_support
