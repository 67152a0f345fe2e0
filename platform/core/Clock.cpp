/*
 * Answers the current moment from the first source that applies: a fixed moment, a clock file, the
 * system clock. The fixed moment and the file path are shared by the whole process, so they are
 * touched only with the mutex held.
 */
#include "platform/core/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace {

QMutex clockMutex;
QDateTime fixedMoment;

// The clock file followed (tests only: it is read on every call, so a write is never missed).
QString &clockFile()
{
    static QString path = qEnvironmentVariable("TAVREL_RELOGIO");
    return path;
}

// Called with the lock held.
QDateTime followed(const QDateTime &real)
{
    const QString &path = clockFile();
    if (path.isEmpty())
        return real;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return real;
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(f.readAll()).trimmed(), Qt::ISODate);
    const QDateTime written = QFileInfo(f).lastModified();
    // A file holding 09:00:00 and written ten seconds ago gives 09:00:10; a write time ahead of
    // the real clock counts as nothing elapsed.
    return moment.isValid() ? moment.addMSecs(qMax<qint64>(0, written.msecsTo(real))) : real;
}

} // namespace

QDateTime Clock::now()
{
    QMutexLocker lock(&clockMutex);
    return fixedMoment.isValid() ? fixedMoment : followed(QDateTime::currentDateTime());
}

// Reads the clock anew, so today() followed by time() can straddle midnight; take both from one
// now().
QDate Clock::today()
{
    return now().date();
}

QTime Clock::time()
{
    return now().time();
}

void Clock::fix(const QDateTime &moment)
{
    QMutexLocker lock(&clockMutex);
    fixedMoment = moment;
}

void Clock::reset()
{
    QMutexLocker lock(&clockMutex);
    fixedMoment = QDateTime();
}

void Clock::follow(const QString &path)
{
    QMutexLocker lock(&clockMutex);
    clockFile() = path;
}

bool Clock::writeFile(const QString &path, const QDateTime &moment)
{
    // The target is replaced only by commit(), so a follower does not read a half-written moment.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(moment.toString(Qt::ISODate).toLatin1());
    return f.commit();
}
