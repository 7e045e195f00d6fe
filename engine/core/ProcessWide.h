#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// State that lives for the whole run of the process, outside any engine or
// scene: the device, the platform SDKs, the shared stores, the app's run-time
// fields. All of it is of one kind, so that ProcessState::Reset() puts every
// piece back as it was at start in one call (the test harness makes it before
// and after each test, so no test sees another's state):
//   - a value the code reaches through functions is a ProcessWide<T>;
//   - a plain static that the app's code names directly (WendroConstants::
//     ACCESS_TOKEN) registers its reset beside it with a ProcessReset.
class ProcessState {
public:
    // Puts every registered piece of state back to its start value.
    static void Reset();

    // A piece of state known to Reset(); registers itself while it lives.
    class Entry {
    public:
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    protected:
        Entry();
        virtual ~Entry();
        virtual void ResetToStart() = 0;

        friend class ProcessState;
    };
};

// A process-wide value, made by `makeStart` at first and on every reset
// (by default, a value-initialised T).
template <class T>
class ProcessWide final : private ProcessState::Entry {
public:
    ProcessWide()
        : ProcessWide([] { return T {}; })
    {
    }
    template <class F>
    requires std::is_invocable_r_v<T, F>
    explicit ProcessWide(F makeStart)
        : m_makeStart(std::move(makeStart))
        , m_value(m_makeStart())
    {
    }

    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }

private:
    void ResetToStart() override { m_value = m_makeStart(); }

    std::function<T()> m_makeStart;
    T m_value;
};

// The reset of plain statics, registered beside them:
//     static inline std::string ACCESS_TOKEN;
//     static inline const engine::ProcessReset resetRunTimeFields {&ResetRunTimeFields};
class ProcessReset final : private ProcessState::Entry {
public:
    explicit ProcessReset(std::function<void()> reset)
        : m_reset(std::move(reset))
    {
    }

private:
    void ResetToStart() override { m_reset(); }

    std::function<void()> m_reset;
};

} // namespace engine
