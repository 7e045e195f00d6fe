#pragma once

#include <string>
#include <string_view>

// The alert shown when a request fails in transport (an HTTP error status
// included): MESSAGE_SERVER_ERROR followed by the tag of the task that sent it.
// Nothing is retried after it.
struct TransportFailureAlert {
    // The common request tasks, GET and POST alike: ": " + service name + " wwwget".
    static std::string CommonTask(std::string_view serviceName);
    // A task with a fixed tag of its own (": token handler", ": login wwwpost", ...).
    static std::string Tagged(std::string_view tag);
    // The lesson and review clients: ": " + the transport's error text.
    static std::string WithError(std::string_view errorText);

    static constexpr std::string_view TokenHandler = ": token handler";
    static constexpr std::string_view Login = ": login wwwpost";
    static constexpr std::string_view Path = ": path wwwpost";
    static constexpr std::string_view LearningSpeed = ": learnspeed wwwpost";
    static constexpr std::string_view FindFriend = ": findfriend www post";
    static constexpr std::string_view Settings = ": settings wwwpostservice";

    static void Show(const std::string& text);
};
