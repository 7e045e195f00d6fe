#pragma once

#include <string>
#include <vector>

namespace engine {

// One call a test double received: the operation's name and its arguments as texts.
struct RecordedCall {
    std::string name;
    std::vector<std::string> arguments;
    bool operator==(const RecordedCall&) const = default;
};

// The calls a test double received, in order.
class CallRecorder {
public:
    void Record(std::string name, std::vector<std::string> arguments = {}) { m_calls.push_back({std::move(name), std::move(arguments)}); }
    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const RecordedCall& call : m_calls)
            names.push_back(call.name);
        return names;
    }
    void Clear() { m_calls.clear(); }

private:
    std::vector<RecordedCall> m_calls;
};

} // namespace engine
