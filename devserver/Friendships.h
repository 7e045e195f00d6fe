#pragma once

#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace devserver {

// Who has marked whom as a friend. A friendship points one way: the learner
// who adds someone sees them as a friend ("friendstatus" true); the other
// sees the learner as a friend only once they add the learner too.
// Thread-safe.
class Friendships {
public:
    // Marks `friendId` as a friend of `userId`; false when it already was.
    bool Add(int userId, int friendId);
    // Unmarks it; false when it was not a friend.
    bool Remove(int userId, int friendId);
    bool IsFriend(int userId, int friendId) const;
    // The friends of `userId`, by id.
    std::vector<int> FriendsOf(int userId) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::pair<int, int>> m_pairs; // (user, friend)
};

} // namespace devserver
