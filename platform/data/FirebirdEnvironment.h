#pragma once

#include <QProcessEnvironment>
#include <QString>

// Process settings of the Firebird client library and its embedded engine, set from code so that a
// fresh installation needs nothing configured by hand.
//
// Sharing one embedded database between processes. In its default mode the embedded engine locks a
// database file for its own process alone: while the server holds the agency's database, a second
// process (the backup tool, gbak; a second local server started with "-multi") gets "Database already
// opened with engine instance, incompatible with current". The engine shares a file between
// processes when it runs with ServerMode = SuperClassic: each process keeps its own cache and the
// processes coordinate through lock files in a common lock directory. Qt's driver cannot pass
// per-connection configuration, so the mode comes from a firebird.conf of our own, found through the
// FIREBIRD variable (the engine's root directory; its plugins and messages stay where the Debian
// packages put them).
//
// prepare() makes a private directory /tmp/tavrel-firebird-<uid> (mode 0700, refused when it belongs
// to someone else, since a firebird.conf can load engine plug-ins) holding that firebird.conf and
// the lock directory "lock" (and "intl", a copy of the engine's character-set module, which the
// engine looks for under the root), and points FIREBIRD and FIREBIRD_LOCK at them (an already set
// FIREBIRD_LOCK is kept, so an administrator can give several users one lock directory). The
// directory is fixed, not taken from TMPDIR: every process that opens the file must meet the others
// in the same lock directory. The embedded engine checks no password and needs no security
// database; embedded connections only need the file to be readable and writable by the user.
//
// Rules for whoever opens an embedded database:
//   - every process doing so calls prepare() first, or is a tool started with toolEnvironment();
//     a process in the default mode is refused while another holds the file, and the other way
//     round, so a mismatch fails safely instead of corrupting the file;
//   - all of them run as the same user (the lock files are private to the user);
//   - each attach to and detach from an embedded database happens inside an AttachGuard.
//
// The engine sets up a database's shared lock table at the first attach in any process and tears it
// down at the last detach, and that set-up races between processes: two servers attaching at the
// same moment to a database no one held could each get a lock table of their own. Neither then saw
// the other's page locks: both took the upgrade lock at once, an index missed the other's key, and
// pages were overwritten ("page ... is of wrong type", "missing pointer page"). The guard makes those
// moments take turns: an exclusive lock on a file in the lock directory, which every thread and
// process of ours takes for the few milliseconds of an attach or a detach. The tools we start
// (gbak, gfix) cannot take it: they work while the server holds the database, on one shut for every
// other attachment, or on a copy of their own.
namespace FirebirdEnvironment {

// Idempotent and thread-safe; Connection and the database creation call it before any Firebird use.
// Throws DatabaseError when the directory cannot be made or is not the user's own.
void prepare();

// The environment for Firebird tools (gbak, gfix, isql-fb) started by the system: this process's
// environment with the shared mode and the lock directory, so they can open a database this process
// holds. Calls prepare().
QProcessEnvironment toolEnvironment();

// The directory FIREBIRD points at.
QString rootDirectory();

// Held around attaching to, creating, detaching from or dropping a database (see above); waits while
// another thread or process holds it. Only the embedded engine's attaches take turns (`embedded`):
// a server sets up its lock tables in its own process. Calls prepare(). Throws DatabaseError when
// the lock file cannot be opened.
class AttachGuard {
public:
    explicit AttachGuard(bool embedded);
    ~AttachGuard();
    AttachGuard(const AttachGuard &) = delete;
    AttachGuard &operator=(const AttachGuard &) = delete;

private:
    int m_file = -1;
};

} // namespace FirebirdEnvironment
