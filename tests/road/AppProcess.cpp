/*
 * Starts the app as a child process with pipes on its standard input and output, and exchanges
 * single lines with it under time limits. The constructor records a failure as text instead of
 * throwing, so Error is to be looked at before Send and ReadLine. Finish closes the input and
 * waits for the exit. The stored exit status also marks the child as already collected, which
 * keeps the destructor from signalling a process number that may belong to another process by
 * then.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <thread>

extern char** environ;

namespace road {

namespace {

// The environment of the app: the test's, with SDL on the display the test
// has or, where there is none, on its offscreen driver, and without sound;
// the desktop's pictures folder is the session's own (HOME/Pictures).
std::vector<std::string> AppEnvironment(const std::filesystem::path& home)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // Inherited values are left out because the list would otherwise hold two entries of the
        // same name, and which one a program sees is not defined.
        if (!variable.starts_with("SDL_VIDEODRIVER=") && !variable.starts_with("SDL_AUDIODRIVER=") && !variable.starts_with("XDG_PICTURES_DIR="))
            environment.emplace_back(*entry);
    }
    environment.emplace_back("XDG_PICTURES_DIR=" + (home / "Pictures").string());
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    return environment;
}

// The pointers borrow the strings' memory, so `texts` must outlive the result and stay unchanged.
// The closing null ends the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

AppProcess::AppProcess(const Options& options)
    : m_log(options.log)
{
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child held the write end
    // of its own input, it would never see that input end. The copies made by dup2 below do not
    // carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // A process group of its own: the session's bus and keyring end with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> arguments {"sh", TAVUNAI_KEYRING_SESSION, options.home.string(), TAVUNAI_APP};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment = AppEnvironment(options.home);
    const int spawned = ::posix_spawnp(&m_pid, "sh", &files, &attributes, Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    m_in = in[1];
    m_out = out[0];
    // The spawn call returns its error number and need not set errno. The process number goes back
    // to -1 so that nothing is signalled later.
    if (spawned != 0) {
        m_pid = -1;
        m_error = std::string("cannot start the app: ") + std::strerror(spawned);
    }
}

AppProcess::~AppProcess()
{
    if (m_pid > 0 && !m_status)
        Kill();
    if (m_in >= 0)
        ::close(m_in);
    if (m_out >= 0)
        ::close(m_out);
}

// A pipe may take only part of the text, so the loop goes on from what was sent: if 4 of 10 bytes
// went, the next write offers 6.
bool AppProcess::Send(const std::string& line)
{
    if (m_in < 0)
        return false;
    const std::string text = line + "\n";
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(m_in, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> AppProcess::ReadLine(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The buffer is searched before the clock is checked, so a line that has already arrived
        // is returned even with a limit of 0. After reading "a\nb\nc", two calls return a and b,
        // and c waits for its newline.
        if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        // Computed anew each round, so output arriving in pieces cannot stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_out < 0)
            return std::nullopt;
        pollfd wanted {m_out, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt; // the app ended
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::optional<int> AppProcess::Finish(std::chrono::milliseconds limit)
{
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
    if (m_pid <= 0)
        return std::nullopt;
    if (m_status)
        return m_status;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // A normal exit gives its own code; an end by signal gives 128 plus the number, for
            // example 137 for signal 9.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The negative number addresses the whole process group. The wait collects the child, and the
// status of -1 records that this was done.
void AppProcess::Kill()
{
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_status = -1;
}

std::string AppProcess::LogTail(std::size_t lines) const
{
    std::ifstream in(m_log);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(std::move(line));
        if (last.size() > lines)
            last.pop_front();
    }
    std::string tail;
    for (const std::string& line : last)
        tail += "    " + line + "\n";
    return tail;
}

} // namespace road
