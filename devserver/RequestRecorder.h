#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// One part of a multipart upload.
struct RecordedPart {
    std::string name;
    std::string filename; // empty for a plain field
    std::string contentType;
    std::string content;
};

// One request as the devserver received it.
struct RecordedRequest {
    std::string method;
    std::string path;                                         // the whole path: "/backend/api/users/login.json"
    std::string endpoint;                                     // the path under "/backend/api/" ("users/login.json"), else the whole path
    std::vector<std::pair<std::string, std::string>> headers; // as sent (names as the client wrote them)
    std::vector<std::pair<std::string, std::string>> form;    // fields in the order sent; for multipart, the plain fields
    std::vector<RecordedPart> parts;                          // multipart parts in the order sent

    // The first header of that name (any letter case), or the empty text.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    // The first form field of that name.
    std::optional<std::string> Field(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
};

// Every request the devserver received, in order of arrival; for tests. Each
// request is recorded before it is answered, so a client that has its answer
// finds its request here. Thread-safe.
class RequestRecorder {
public:
    void Add(RecordedRequest request);
    void Clear();

    std::vector<RecordedRequest> All() const;
    // The requests to one endpoint ("users/login.json", a whole path, or a
    // prefix ending in '*' as scripts take it: "users/getuser/*").
    std::vector<RecordedRequest> To(std::string_view endpoint) const;
    std::size_t Count(std::string_view endpoint) const;
    // The latest request to the endpoint (to any endpoint when empty).
    std::optional<RecordedRequest> Last(std::string_view endpoint = {}) const;

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

} // namespace devserver
