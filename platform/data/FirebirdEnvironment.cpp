#include "platform/data/FirebirdEnvironment.h"

#include "platform/data/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray configuration = QByteArrayLiteral(
    "# Written by Tavrel. SuperClassic lets several processes open one embedded database at once.\n"
    "ServerMode = SuperClassic\n"
    "# Sorts and window buffers stay in memory up to this size (this mode's default is 8 MB): a month's\n"
    "# or a year's entries sorted for the cash flow or a job went to temporary files, which a busy disk\n"
    "# made many times slower than the query.\n"
    "TempCacheLimit = 64M\n");

DatabaseError directoryError(const QString &path, const QString &reason)
{
    return DatabaseError(QStringLiteral("Não foi possível preparar a pasta do Firebird \"%1\": %2")
                             .arg(path, reason));
}

// Creates the directory private to the user, or accepts it only when it already is.
void ensurePrivateDirectory(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw directoryError(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        throw directoryError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        throw directoryError(path, QStringLiteral("ela não é uma pasta exclusiva deste usuário"));
}

void writeConfiguration(const QString &path)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == configuration)
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size()
        || !file.commit())
        throw directoryError(path, file.errorString());
}

QString lockDirectory()
{
    return FirebirdEnvironment::rootDirectory() + QStringLiteral("/lock");
}

} // namespace

namespace FirebirdEnvironment {

QString rootDirectory()
{
    return QStringLiteral("/tmp/tavrel-firebird-%1").arg(::getuid());
}

void prepare()
{
    static std::once_flag done;
    std::call_once(done, [] {
        const QString root = rootDirectory();
        ensurePrivateDirectory(root);
        writeConfiguration(root + QStringLiteral("/firebird.conf"));
        ensurePrivateDirectory(lockDirectory());
        qputenv("FIREBIRD", QFile::encodeName(root));
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDirectory()));
    });
}

QProcessEnvironment toolEnvironment()
{
    prepare();
    return QProcessEnvironment::systemEnvironment();
}

} // namespace FirebirdEnvironment
