#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The outcome of an operation that can fail in an expected way (a file, a
// transfer, a decoder): a value, or an error text saying what failed and where.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    static Result Failure(std::string error)
    {
        Result r;
        r.m_error = std::move(error);
        return r;
    }

    explicit operator bool() const { return m_value.has_value(); }
    T& Value() & { return *m_value; }
    const T& Value() const& { return *m_value; }
    T&& Value() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const std::string& Error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

// A Result without a value.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Failure(std::string error)
    {
        Status s;
        s.m_ok = false;
        s.m_error = std::move(error);
        return s;
    }
    explicit operator bool() const { return m_ok; }
    const std::string& Error() const { return m_error; }

private:
    bool m_ok = true;
    std::string m_error;
};

} // namespace engine
