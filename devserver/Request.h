#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Form.h"
#include "devserver/RequestRecorder.h"

namespace httplib {
struct Request;
}

namespace devserver {

// A request as an endpoint handler sees it.
struct Request {
    const httplib::Request& http;
    std::string_view method;
    std::string_view endpoint; // "users/login.json", or the whole path outside "/backend/api/"
    std::string_view rest;     // for a '*' route, what follows its prefix ("42.json")
    const Form& form;
    const std::vector<RecordedPart>& parts;

    // The first header of that name, or the empty text.
    std::string Header(std::string_view name) const;
    // The token of an "Authorization: Bearer <token>" header, or the empty text.
    std::string BearerToken() const;
    // The value of a query parameter ("?key=..."), or nothing when the address has none.
    std::optional<std::string> Query(std::string_view name) const;
    // The address the request came from (the connection's peer).
    std::string_view ClientAddress() const;
};

} // namespace devserver
