// The gateway's poll order and its online/offline rule, and its standstill judgement.

#include "gateway/PollSchedule.h"
#include "gateway/Standstill.h"

#include <gtest/gtest.h>

using namespace zw::gateway;

TEST(PollSchedule, RoundRobinAtTheLinesPaceOrByInterval)
{
    PollSchedule fast({1, 2, 5}, 0);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        const auto next = fast.next(100);
        ASSERT_TRUE(next.index);
        fast.asked(*next.index, 100);
        fast.answered(*next.index);
        order.push_back(fast.address(*next.index));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 1, 2, 5}));

    PollSchedule slow({1, 2}, 200);
    for (int i = 0; i < 2; ++i) {
        slow.asked(i, 1000);
        slow.answered(i);
    }
    EXPECT_EQ(slow.next(1150).index, std::nullopt);
    EXPECT_EQ(slow.next(1150).waitMs, 50);
    EXPECT_EQ(slow.next(1200).index, 0);
}

TEST(PollSchedule, OfflineAfterThreeMissesAskedEveryFiveSecondsOnlineWithTheFirstAnswer)
{
    PollSchedule s({1, 2}, 0);
    EXPECT_FALSE(s.online(0));
    s.asked(0, 0);
    EXPECT_TRUE(s.answered(0)); // came online
    EXPECT_FALSE(s.answered(0));
    EXPECT_FALSE(s.missed(0));
    EXPECT_FALSE(s.missed(0));
    EXPECT_TRUE(s.missed(0)); // the third in a row
    EXPECT_FALSE(s.online(0));
    EXPECT_FALSE(s.missed(0)); // offline already

    // The other device goes on; the offline one waits its five seconds.
    s.asked(0, 1000);
    s.asked(1, 1000);
    s.answered(1);
    EXPECT_EQ(s.next(1001).index, 1);
    s.asked(1, 1001);
    EXPECT_EQ(s.next(1002).index, 1);
    s.asked(1, 5999);
    EXPECT_EQ(s.next(6000).index, 0);

    // An answer in between resets the count.
    PollSchedule t({1}, 0);
    t.answered(0);
    t.missed(0);
    t.missed(0);
    t.answered(0);
    EXPECT_FALSE(t.missed(0));
    EXPECT_FALSE(t.missed(0));
    EXPECT_TRUE(t.missed(0));
}

TEST(Standstill, MotionWithinTheLastSecondAgainstTheDetectionSetting)
{
    Standstill s;
    s.add(0, 100);
    s.add(500, 101);
    EXPECT_TRUE(s.stable(0));  // motion detection off
    EXPECT_FALSE(s.stable(1)); // 0.5 d/s
    EXPECT_TRUE(s.stable(2));  // 1 d/s
    s.add(900, 103);
    EXPECT_FALSE(s.stable(3)); // 3 d within the second against 2 d/s
    EXPECT_TRUE(s.stable(4));
    // A second later the old values no longer count.
    s.add(2000, 103);
    s.add(2100, 103);
    EXPECT_TRUE(s.stable(1));
}
