#include "platform/core/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, FixedForAScopeThenRealAgain)
{
    {
        FixedClock fixed(QDateTime(QDate(2025, 2, 22), QTime(10, 30)));
        EXPECT_EQ(Clock::today(), QDate(2025, 2, 22));
        EXPECT_EQ(Clock::time(), QTime(10, 30));
    }
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}
