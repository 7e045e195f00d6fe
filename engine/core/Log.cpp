/*
 * Sends every message through Write, which hands it to the one process-wide sink or, while that is
 * empty, prints it to stderr. ScopedLogCapture swaps its own sink in when made and puts the one it
 * replaced back when destroyed, so nested captures have to end in the reverse order of their
 * making.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink()
{
    // Made on first use, so code that logs during static initialisation already finds it built.
    static Log::Sink sink;
    return sink;
}
} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

bool Log::DebugEnabled()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Log::Write(LogLevel level, std::string_view message)
{
    // Checked before the sink is looked at, so without debug logging a capture sees no debug
    // messages either.
    if (level == LogLevel::Debug && !DebugEnabled())
        return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

Log::Sink Log::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture(Log::Sink sink)
    : m_forward(std::move(sink))
{
    m_previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        m_text.append(LogLevelName(level)).append(": ").append(message).push_back('\n');
        if (m_forward)
            m_forward(level, message);
    });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(m_previous)); }

} // namespace engine
