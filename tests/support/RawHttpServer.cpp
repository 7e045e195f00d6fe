/*
 * Serves scripted bytes over plain sockets, so a test can produce answers that are cut short,
 * oversized or stalled. One thread accepts connections and starts a further thread for each, which
 * reads one request, records it, sends the reply set for its path and closes. m_mutex guards the
 * replies, the recorded requests, the open clients and the stop flag that the destructor uses to
 * end every thread. A second class holds a port where connection attempts get no answer.
 */
#include "tests/support/RawHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

// The port in the address is left at 0, so the system picks a free one and getsockname reads it
// back into `port`. The caller owns the returned descriptor; on failure it is closed here before
// the throw.
int ListenOnLoopback(int backlog, int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("RawHttpServer: no socket");
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("RawHttpServer: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool SendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the peer into an error result instead of a SIGPIPE that would end the test
        // process.
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads until the head ends and then the body its Content-Length names; false when the peer goes first.
bool ReadRequest(int fd, RawHttpServer::Received& request)
{
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t bodyLength = 0;
    // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a Content-Length of
    // 20, reading goes on until 124 bytes are in, however they were split.
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + bodyLength) {
        ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(got));
        // The search covers everything received so far, so a separator split between two reads is
        // still found.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Header names may come in any case, so the search uses a lowered copy; request.head
            // keeps the original.
            std::string lower = data.substr(0, headEnd);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The leading line break stops a match inside a longer name such as X-Content-Length.
            // The 17 is the length of the searched text, so parsing starts after the colon;
            // without the header the body length stays 0.
            if (std::size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
                bodyLength = std::strtoull(lower.c_str() + at + 17, nullptr, 10);
        }
    }
    request.head = data.substr(0, headEnd);
    request.body = data.substr(headEnd + 4, bodyLength);
    std::size_t space = request.head.find(' ');
    std::size_t secondSpace = request.head.find(' ', space + 1);
    request.method = request.head.substr(0, space);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives 6 characters from position
    // 4: "/a?b=1".
    request.target = request.head.substr(space + 1, secondSpace - space - 1);
    return true;
}

} // namespace

// Each line in `headers` must end with "\r\n", because the blank line that closes the head follows
// directly.
RawHttpServer::Reply RawHttpServer::Answer(int status, std::string_view body, std::string_view headers)
{
    Reply reply;
    reply.bytes = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n"
        + std::string(headers) + "\r\n" + std::string(body);
    return reply;
}

// The announced length is independent of what is sent: with 100 announced and 10 bytes given, the
// client is left expecting 90 more. Stall then keeps the connection open; otherwise Serve closes
// it.
RawHttpServer::Reply RawHttpServer::Partial(std::uint64_t contentLength, std::string_view sentBody, Reply::Then then)
{
    Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(contentLength)
        + "\r\nConnection: close\r\n\r\n" + std::string(sentBody);
    reply.then = then;
    return reply;
}

RawHttpServer::RawHttpServer()
{
    // The listener and the pipe must exist before the thread starts, since AcceptLoop polls both.
    // Clients can connect from here on and wait in the backlog.
    m_listener = ListenOnLoopback(64, m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("RawHttpServer: no pipe");
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

RawHttpServer::~RawHttpServer()
{
    {
        // The flag and the shutdowns share one lock, so a client is either in m_clients and shut
        // down here, or meets m_stop in AcceptLoop. The lock is released before the joins because
        // Serve needs it to finish.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        for (int client : m_clients)
            ::shutdown(client, SHUT_RDWR); // ends a read or send under way
    }
    m_stopped.notify_all();
    // AcceptLoop polls without a timeout, so a byte in the pipe is what wakes it.
    char wake = 1;
    (void)!::write(m_wake[1], &wake, 1);
    // The acceptor is joined first: it alone adds to m_connections, so the list can then be walked
    // without the lock.
    m_acceptor.join();
    for (std::thread& connection : m_connections)
        connection.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void RawHttpServer::On(std::string path, Reply reply)
{
    // A later reply for the same path replaces the earlier one. Give the path without a query, as
    // ReplyFor cuts it off before looking it up.
    std::lock_guard lock(m_mutex);
    m_replies[std::move(path)] = std::move(reply);
}

std::vector<RawHttpServer::Received> RawHttpServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool RawHttpServer::Stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

RawHttpServer::Reply RawHttpServer::ReplyFor(const std::string& target) const
{
    std::string path = target.substr(0, target.find('?'));
    std::lock_guard lock(m_mutex);
    auto it = m_replies.find(path);
    // The reply is returned as a copy, so On may replace the stored one while this one is being
    // sent.
    return it != m_replies.end() ? it->second : Answer(404, "not scripted");
}

void RawHttpServer::AcceptLoop()
{
    pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (::poll(waits, 2, -1) >= 0 && !(waits[1].revents & POLLIN)) {
        if (!(waits[0].revents & POLLIN))
            continue;
        int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        std::lock_guard lock(m_mutex);
        // The stop may have come between the poll and this lock; such a client is closed without
        // starting a thread.
        if (m_stop) {
            ::close(client);
            break;
        }
        m_clients.push_back(client);
        m_connections.emplace_back([this, client] { Serve(client); });
    }
}

void RawHttpServer::Serve(int client)
{
    Received request;
    if (ReadRequest(client, request)) {
        Reply reply = ReplyFor(request.target);
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the reply goes out, so a client that has its answer finds the
            // request in Requests().
            m_received.push_back(request);
        }
        bool open = SendAll(client, reply.bytes.data(), reply.bytes.size());
        const std::string fill(64 * 1024, 'x');
        // Filler follows the scripted bytes in chunks of up to 64 KiB: 150000 bytes go as 65536,
        // 65536 and 18928. Checking for a stop before each chunk lets the destructor cut a huge
        // reply short.
        for (std::uint64_t left = reply.fillBytes; open && left > 0 && !Stopping();) {
            std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, fill.size()));
            open = SendAll(client, fill.data(), chunk);
            left -= chunk;
        }
        if (open && reply.then == Reply::Then::Stall) {
            std::unique_lock lock(m_mutex);
            // The predicate also covers a stop set before the wait began, when the notification
            // has already passed.
            m_stopped.wait(lock, [this] { return m_stop; });
        }
    }
    // Removing and closing happen under one lock, so the destructor cannot shut down a descriptor
    // number that was closed here and reused elsewhere.
    std::lock_guard lock(m_mutex);
    std::erase(m_clients, client);
    ::close(client);
}

// Nothing ever accepts from this listener, so the filler keeps its place in the queue for as long
// as the object lives.
UnansweredPort::UnansweredPort()
{
    m_listener = ListenOnLoopback(0, m_port);
    // The filler's connection completes into the backlog, which then holds no more.
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(m_port));
    // A blocking connect returns once the handshake is done, which needs no accept, so the place
    // is taken before the constructor ends.
    if (::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        throw std::runtime_error("UnansweredPort: the filler connection failed");
}

UnansweredPort::~UnansweredPort()
{
    ::close(m_filler);
    ::close(m_listener);
}

} // namespace testing_support
