#pragma once

#include "platform/data/Connection.h"

// One upgrade of a database at a time, across sessions, servers and computers. The holder keeps
// the row of atualizacao_travas changed in an open transaction of a connection of its own; another
// upgrader's change of that row waits until the holder's transaction ends. The engine ends it when
// the holder's connection or process dies, so a crashed upgrade never leaves the database locked.
// A database older than the lock table gets it first (upgrade/lock.sql, which every new database
// runs too).
//
//   UpgradeLock lock(connection.settings());   // waits for any other upgrade of that database
//   ... read the version again, run the steps on another connection ...
class UpgradeLock {
public:
    explicit UpgradeLock(const ConnectionSettings &settings);
    ~UpgradeLock(); // rolls the holding transaction back: the next upgrader goes on
    UpgradeLock(const UpgradeLock &) = delete;
    UpgradeLock &operator=(const UpgradeLock &) = delete;

private:
    void createTable();
    bool tableExists();
    bool tryHold();

    Connection m_connection;
};
