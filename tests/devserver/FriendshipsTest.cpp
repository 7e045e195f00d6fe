/*
 * Checks the friendship store directly, then through a started server whose fixtures fill it. A
 * friendship has a direction: 1 naming 5 as a friend does not make 1 a friend of 5.
 */
#include <gtest/gtest.h>

#include "devserver/Friendships.h"
#include "tests/devserver/DevserverFixture.h"

namespace {

TEST(Friendships, PointOneWayAndListAUsersFriendsInIdOrder)
{
    devserver::Friendships friends;
    EXPECT_TRUE(friends.Add(1, 5));
    EXPECT_TRUE(friends.Add(1, 3));
    EXPECT_FALSE(friends.Add(1, 3)) << "already a friend";
    EXPECT_TRUE(friends.Add(3, 1));
    EXPECT_TRUE(friends.IsFriend(1, 5));
    EXPECT_FALSE(friends.IsFriend(5, 1));
    EXPECT_EQ(friends.FriendsOf(1), (std::vector<int> {3, 5}));
    // Add and Remove report whether they changed anything, so a repeated call answers false and
    // leaves the list as it was.
    EXPECT_TRUE(friends.Remove(1, 3));
    EXPECT_FALSE(friends.Remove(1, 3));
    EXPECT_EQ(friends.FriendsOf(1), (std::vector<int> {5}));
    EXPECT_TRUE(friends.FriendsOf(2).empty());
}

TEST(Friendships, TheFixturesGiveTheDemoAccountItsFriendsAndTheNewcomerNone)
{
    devserver::Devserver server;
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(server.State().friends.FriendsOf(1), (std::vector<int> {3, 5, 54}));
    EXPECT_EQ(server.State().friends.FriendsOf(3), (std::vector<int> {1}));
    EXPECT_TRUE(server.State().friends.FriendsOf(2).empty());
}

} // namespace
