#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The one source of "today" and "now". Tests fix it; everything else reads it.
//
// Processes that must share one made-up calendar (a client and the server it starts, run through a
// year in minutes) follow a clock file: it holds a moment ("2026-01-05T09:00:00"), and from the
// time the file was last written the clock runs on from that moment. Writing the file again moves
// every process that follows it. A process follows the file named by the environment variable
// TAVREL_RELOGIO (inherited by the processes it starts), or the one given to follow(). A missing or
// unreadable file leaves the real clock.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static QTime time();

    // Fixes the clock at this moment (local time) until reset().
    static void fix(const QDateTime &moment);
    static void reset();

    // Follows that clock file from now on (empty: the real clock again).
    static void follow(const QString &clockFile);
    // Writes a moment into a clock file, for the processes following it.
    static bool writeFile(const QString &clockFile, const QDateTime &moment);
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
