#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"

// One controller's table of answers: the service tag a request was sent with,
// and the member function of the controller that handles that tag's answers.
// Declared once, beside the controller, as a static member:
//     const AnswerRoutes<LoginController> LoginController::Routes {"LoginController", {
//         {LoginService::LoginTag, &LoginController::ReturnRespondsForLogin},
//         ...
//     }};
// Tags are compared exactly (case-sensitive). A tag missing from the table is
// logged, once per run and tag, and its answer dropped.
template <class C, class Answer = const std::string&>
class AnswerRoutes {
public:
    using Handler = void (C::*)(Answer);

    AnswerRoutes(std::string_view controllerName, std::initializer_list<std::pair<std::string_view, Handler>> routes)
        : m_controllerName(controllerName)
        , m_routes(routes)
    {
    }

    // Calls the handler of `serviceName` on `controller` with the answer;
    // false when the table has no such tag.
    bool Dispatch(C& controller, std::string_view serviceName, Answer answer) const
    {
        for (const auto& [tag, handler] : m_routes)
            if (tag == serviceName) {
                (controller.*handler)(std::forward<Answer>(answer));
                return true;
            }
        if (m_logged->emplace(serviceName).second)
            engine::Log::Warning(m_controllerName + ": no handler for the answers of \"" + std::string(serviceName) + "\"; they are dropped");
        return false;
    }

    // The controller's name, as its logs give it.
    const std::string& ControllerName() const { return m_controllerName; }

private:
    std::string m_controllerName;
    std::vector<std::pair<std::string_view, Handler>> m_routes;
    // The tags already logged (mutable: the table is a constant).
    mutable engine::ProcessWide<std::set<std::string, std::less<>>> m_logged;
};
