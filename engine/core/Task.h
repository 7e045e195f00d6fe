#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Clock.h"

namespace engine {

// A resumable task: a C++20 coroutine that a component starts with StartTask and
// that the engine resumes between frames. Inside it, `co_await` one of the waits
// below, a web request, or another Task (which then runs as part of this one).
// A task stops, and never resumes, when its component's object is deactivated or
// destroyed. Write tasks as member or free functions taking arguments by value:
// a lambda coroutine's captures die with the lambda.
class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h)
        : m_handle(h)
    {
    }
    Task(Task&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle RawHandle() const { return m_handle; }

    // Awaiting a task runs it inside the awaiting one; its exception reaches the awaiter.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        m_handle.promise().continuation = awaiting;
        return m_handle;
    }
    void await_resume()
    {
        if (m_handle && m_handle.promise().exception)
            std::rethrow_exception(m_handle.promise().exception);
    }

private:
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

// Identifies a started task so that it can be stopped.
struct TaskId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TaskId&) const = default;
};

// What a suspended task waits for before the scheduler resumes it.
// Every wait lasts at least until the next frame's task step.
struct TaskWait {
    enum class Kind { NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
};

namespace detail {
// Parks the running task at `resumeAt` until `wait` holds. Called by awaiters.
void SuspendCurrentTask(std::coroutine_handle<> resumeAt, TaskWait wait);
} // namespace detail

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrentTask(h, {TaskWait::Kind::NextFrame, 0, {}}); }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{2s}: resume once game time has advanced that far.
struct WaitForSeconds {
    Seconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitForRealSeconds{1s}: the same on real (uncapped) time.
struct WaitForRealSeconds {
    Seconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{[&]{ return ready; }}: resume in the first frame the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrentTask(h, {TaskWait::Kind::Condition, 0, condition}); }
    void await_resume() const noexcept {}
};

} // namespace engine
