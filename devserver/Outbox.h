#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace devserver {

// A message the back end would have mailed.
struct OutboxMail {
    std::string to;     // one address, as checked
    int fromUserId = 0; // who shared
    int audioId = 0;    // the recording shared
    std::string link;   // its address
};

// What the devserver would e-mail, kept instead of mailed. Thread-safe.
class Outbox {
public:
    void Add(OutboxMail mail);
    std::vector<OutboxMail> All() const;

private:
    mutable std::mutex m_mutex;
    std::vector<OutboxMail> m_mails;
};

} // namespace devserver
