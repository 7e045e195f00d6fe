/*
 * Keeps one-way friendships as (user, friend) pairs in an ordered set, each call under the mutex;
 * the set itself refuses duplicates.
 */
#include "devserver/Friendships.h"

#include <limits>

namespace devserver {

bool Friendships::Add(int userId, int friendId)
{
    std::lock_guard lock(m_mutex);
    return m_pairs.emplace(userId, friendId).second;
}

bool Friendships::Remove(int userId, int friendId)
{
    std::lock_guard lock(m_mutex);
    return m_pairs.erase({userId, friendId}) > 0;
}

bool Friendships::IsFriend(int userId, int friendId) const
{
    std::lock_guard lock(m_mutex);
    return m_pairs.contains({userId, friendId});
}

std::vector<int> Friendships::FriendsOf(int userId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<int> friends;
    // Pairs sort by user first, so one user's friends lie side by side, starting at the smallest
    // possible friend id.
    for (auto it = m_pairs.lower_bound({userId, std::numeric_limits<int>::min()}); it != m_pairs.end() && it->first == userId; ++it)
        friends.push_back(it->second);
    return friends;
}

} // namespace devserver
