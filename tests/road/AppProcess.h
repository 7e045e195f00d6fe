#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace road {

// The real tavunai binary, run in a desktop session of its own (a private
// bus with an unlocked keyring, on the display the test has, or on SDL's
// offscreen driver where there is none) with a script read from its standard
// input: one command a line in, one answer a line out. Its standard error
// goes to a log file. Ending the object ends the process and its session.
class AppProcess {
public:
    struct Options {
        std::filesystem::path home; // the session's home: the app's data folder and keyring live there
        std::filesystem::path log;  // the app's standard error, appended
        std::vector<std::string> arguments;
    };

    explicit AppProcess(const Options& options);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // An error when the process could not start.
    const std::string& Error() const { return m_error; }

    // Sends one line; false when the app no longer reads.
    bool Send(const std::string& line);
    // The next line the app writes, waiting `limit` at most; nothing when it
    // did not come in time or the app ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
    // Closes the app's standard input and waits `limit` for it to exit; its
    // exit status, or nothing when it did not end (it is killed then).
    std::optional<int> Finish(std::chrono::milliseconds limit);

    // The log file's last lines, for a failure's message.
    std::string LogTail(std::size_t lines) const;

private:
    void Kill();

    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
    std::string m_buffer;
    std::string m_error;
    std::filesystem::path m_log;
    std::optional<int> m_status;
};

} // namespace road
