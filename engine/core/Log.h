#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The platform log: stderr by default. Debug messages are written in debug builds only.
// Callers never pass secrets (passwords, bearer tokens, header values) to it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static bool DebugEnabled();

    // Replaces where messages go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Sends every message to a callback for its lifetime; tests use it to silence or
// read the errors they expect.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(Log::Sink sink = {});
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // Every captured message, one per line, with its level's name in front.
    const std::string& Text() const { return m_text; }
    bool Contains(std::string_view needle) const { return m_text.find(needle) != std::string::npos; }

private:
    Log::Sink m_previous;
    Log::Sink m_forward;
    std::string m_text;
};

const char* LogLevelName(LogLevel level);

} // namespace engine
