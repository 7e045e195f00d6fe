/*
 * Stores received requests in arrival order and lets callers search them by endpoint. Each
 * recorder method holds the mutex while it touches the list, and queries return copies, so results
 * stay valid after a later Add or Clear. To, Count and Last share one rule for matching endpoint
 * keys.
 */
#include "devserver/RequestRecorder.h"

#include <strings.h>

namespace devserver {

namespace {
// The sizes are compared first because string views need not end in a null, and strncasecmp may
// then read a.size() bytes from both.
bool SameName(std::string_view a, std::string_view b) { return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0; }
} // namespace

std::string RecordedRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return value;
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return true;
    return false;
}

// Field names must match in letter case, unlike header names. An empty optional means the field
// was absent; a field sent empty gives an empty string.
std::optional<std::string> RecordedRequest::Field(std::string_view name) const
{
    for (const auto& [key, value] : form)
        if (key == name)
            return value;
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::FieldNames() const
{
    std::vector<std::string> names;
    names.reserve(form.size());
    for (const auto& field : form)
        names.push_back(field.first);
    return names;
}

void RequestRecorder::Add(RecordedRequest request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

void RequestRecorder::Clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::vector<RecordedRequest> RequestRecorder::All() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

namespace {
// An endpoint key as scripts take it: exact, or a prefix ending in '*'.
bool Matches(std::string_view key, std::string_view endpoint)
{
    if (!key.empty() && key.back() == '*')
        return endpoint.substr(0, key.size() - 1) == key.substr(0, key.size() - 1);
    return endpoint == key;
}
} // namespace

std::vector<RecordedRequest> RequestRecorder::To(std::string_view endpoint) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> out;
    for (const auto& request : m_requests)
        if (Matches(endpoint, request.endpoint))
            out.push_back(request);
    return out;
}

std::size_t RequestRecorder::Count(std::string_view endpoint) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    // The bool adds 1 for a match and 0 otherwise.
    for (const auto& request : m_requests)
        count += Matches(endpoint, request.endpoint);
    return count;
}

std::optional<RecordedRequest> RequestRecorder::Last(std::string_view endpoint) const
{
    // Walking backwards makes the first match the latest one.
    std::lock_guard lock(m_mutex);
    // The empty key needs its own test, since Matches would accept it only for an empty endpoint.
    for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it)
        if (endpoint.empty() || Matches(endpoint, it->endpoint))
            return *it;
    return std::nullopt;
}

} // namespace devserver
