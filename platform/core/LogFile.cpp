/*
 * Builds log lines and appends them to text files, with one mutex per file path for the whole
 * process. append stamps an entry through line(), appendLines takes lines ready made, and both end
 * in appendBytes, which takes the file's mutex before opening it.
 */
#include "platform/core/LogFile.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace LogFile {

namespace {

// Guards fileMutexes only and is held just for the lookup, so a slow write to one file does not
// hold up writers of others.
QMutex registryMutex;
QHash<QString, std::shared_ptr<QMutex>> fileMutexes;

std::shared_ptr<QMutex> mutexFor(const QString &path)
{
    // Different spellings of a path, such as "log/a.txt" and "./log/a.txt", must lead to the same
    // mutex.
    const QString key = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QMutexLocker lock(&registryMutex);
    std::shared_ptr<QMutex> &mutex = fileMutexes[key];
    if (!mutex)
        mutex = std::make_shared<QMutex>();
    return mutex;
}

bool appendBytes(const QString &path, const QByteArray &bytes)
{
    const std::shared_ptr<QMutex> mutex = mutexFor(path);
    QMutexLocker lock(mutex.get());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Written bytes may still sit in QFile's buffer; the flush brings a failure to light while it
    // can be returned.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QString line(const QDateTime &moment, const QString &text, const QString &prefix)
{
    QString flat = text;
    // The pair goes first, or "\r\n" would become two blanks instead of one.
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    return prefix + u'[' + BrFormat::dateTime(moment) + QStringLiteral("] - ") + flat;
}

bool append(const QString &path, const QString &text, const QString &prefix)
{
    return appendBytes(path, (line(Clock::now(), text, prefix) + u'\n').toUtf8());
}

bool appendLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + u'\n';
    return appendBytes(path, text.toUtf8());
}

} // namespace LogFile
