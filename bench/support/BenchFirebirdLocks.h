#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

// The embedded engine's lock files (and the attach guard beside them) of this benchmark's own, in a
// new folder under `folder`, before the engine is first used; the tools and servers it starts inherit
// them. With the user's shared lock folder, every attach waited for those of other processes of the
// user (the tests and benchmarks run beside it on a shared machine), and the measure counted the wait.
inline void benchOwnFirebirdLocks(const QString &folder)
{
    const QString locks = QDir(folder).filePath(QStringLiteral("firebird-lock"));
    if (QDir().mkpath(locks) && QFile::setPermissions(locks, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
}
