#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Answer.h"
#include "devserver/Request.h"

namespace devserver {

using Handler = std::function<Answer(const Request&)>;

// Finds the handler of an endpoint by method and path. Keys are endpoint paths
// ("users/login.json", or whole paths such as "/backend/img/*"); a key ending
// in '*' is a prefix route whose handler gets the rest of the path.
class Router {
public:
    void Add(std::string_view method, std::string key, Handler handler);
    void Get(std::string key, Handler handler) { Add("GET", std::move(key), std::move(handler)); }
    void Post(std::string key, Handler handler) { Add("POST", std::move(key), std::move(handler)); }
    void Put(std::string key, Handler handler) { Add("PUT", std::move(key), std::move(handler)); }

    struct Match {
        const Handler* handler = nullptr; // null when nothing answers this method here
        bool knownPath = false;           // some method answers this path
        std::string_view rest;
    };
    Match Find(std::string_view method, std::string_view endpoint) const;

private:
    using Methods = std::map<std::string, Handler, std::less<>>;
    std::map<std::string, Methods, std::less<>> m_exact;
    std::vector<std::pair<std::string, Methods>> m_prefixes; // longest prefix first
};

} // namespace devserver
