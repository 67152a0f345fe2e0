#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "today" and "now". Tests fix it; everything else reads it.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static QTime time();

    // Fixes the clock at this moment (local time) until reset().
    static void fix(const QDateTime &moment);
    static void reset();
};

// Fixes the clock for the life of a scope (tests).
class FixedClock {
public:
    explicit FixedClock(const QDateTime &moment) { Clock::fix(moment); }
    explicit FixedClock(const QDate &day) { Clock::fix(QDateTime(day, QTime(12, 0))); }
    ~FixedClock() { Clock::reset(); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};
