/*
 * Maps an endpoint and a method to a handler. Add files keys ending in '*' as prefixes and others
 * as exact keys, and Find tries the exact ones first. Neither locks, so routes must not be added
 * while lookups run.
 */
#include "devserver/Router.h"

#include <algorithm>

namespace devserver {

void Router::Add(std::string_view method, std::string key, Handler handler)
{
    if (!key.empty() && key.back() == '*') {
        key.pop_back();
        // Methods of one prefix share an entry; adding the same method again replaces its handler.
        auto it = std::find_if(m_prefixes.begin(), m_prefixes.end(), [&](const auto& item) { return item.first == key; });
        if (it == m_prefixes.end()) {
            m_prefixes.emplace_back(std::move(key), Methods {});
            it = std::prev(m_prefixes.end());
        }
        it->second[std::string(method)] = std::move(handler);
        std::stable_sort(m_prefixes.begin(), m_prefixes.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return;
    }
    m_exact[std::move(key)][std::string(method)] = std::move(handler);
}

Router::Match Router::Find(std::string_view method, std::string_view endpoint) const
{
    Match match;
    const Methods* methods = nullptr;
    // An exact key settles the path even when it lacks the wanted method; the prefixes are not
    // tried then.
    if (auto it = m_exact.find(endpoint); it != m_exact.end()) {
        methods = &it->second;
    } else {
        for (const auto& [prefix, candidates] : m_prefixes) {
            if (endpoint.starts_with(prefix)) {
                methods = &candidates;
                match.rest = endpoint.substr(prefix.size());
                break;
            }
        }
    }
    if (!methods)
        return match;
    // Set before the method is looked up, so a caller can tell an unknown path from a known one
    // without that method.
    match.knownPath = true;
    // A HEAD request is answered by the GET handler (httplib drops the body).
    const std::string_view wanted = method == "HEAD" ? std::string_view("GET") : method;
    if (auto it = methods->find(wanted); it != methods->end())
        match.handler = &it->second;
    return match;
}

} // namespace devserver
