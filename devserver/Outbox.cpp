/*
 * Appends mails to a list under a mutex and hands out copies of the whole list, oldest first.
 */
#include "devserver/Outbox.h"

namespace devserver {

void Outbox::Add(OutboxMail mail)
{
    std::lock_guard lock(m_mutex);
    m_mails.push_back(std::move(mail));
}

std::vector<OutboxMail> Outbox::All() const
{
    std::lock_guard lock(m_mutex);
    return m_mails;
}

} // namespace devserver
