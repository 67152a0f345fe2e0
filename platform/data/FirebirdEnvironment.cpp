#include "platform/data/FirebirdEnvironment.h"

#include "platform/data/DatabaseError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <ibase.h>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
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

// The engine loads its character-set module from under the root FIREBIRD names, ours: without it
// every attachment's first use of a character set tries again, fails and appends the failure to the
// engine's log, which grows without end. The root gets a copy of the installed module, which sits
// beside the client library (Debian: <libdir>/firebird/3.0/intl); a link is not enough, the engine
// refuses a module whose real path is not the one it asked for. A copy is made again when the
// installed file changes (another size or modification time).
void copyInstalledIntl(const QString &root)
{
    Dl_info library{};
    if (::dladdr(reinterpret_cast<void *>(&isc_attach_database), &library) == 0 || !library.dli_fname)
        return;
    const QString installed =
        QFileInfo(QFile::decodeName(library.dli_fname)).canonicalPath() + QStringLiteral("/firebird/3.0/intl/");
    if (!QFileInfo::exists(installed + QStringLiteral("libfbintl.so")))
        return;
    const QString own = root + QStringLiteral("/intl/");
    ensurePrivateDirectory(own);
    for (const QString &name : {QStringLiteral("libfbintl.so"), QStringLiteral("fbintl.conf")}) {
        const QFileInfo from(installed + name), to(own + name);
        const QDateTime changed = from.lastModified();
        if (to.exists() && to.size() == from.size() && to.lastModified() == changed)
            continue;
        // Copied beside and renamed over: another process may be loading the module meanwhile.
        const QString partial = own + name + QStringLiteral(".parcial");
        QFile::remove(partial);
        QFile copy(partial);
        if (!QFile::copy(from.canonicalFilePath(), partial) || !copy.open(QIODevice::ReadWrite)
            || !copy.setFileTime(changed, QFileDevice::FileModificationTime)
            || ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(own + name).constData()) != 0) {
            // The engine still works without it, as before the copy.
            qWarning("Could not copy %s: %s", qPrintable(from.filePath()), qPrintable(copy.errorString()));
            QFile::remove(partial);
        }
    }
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
        copyInstalledIntl(root);
        ensurePrivateDirectory(lockDirectory());
        qputenv("FIREBIRD", QFile::encodeName(root));
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDirectory()));
    });
}

AttachGuard::AttachGuard(bool embedded)
{
    if (!embedded)
        return;
    prepare();
    const QString path = qEnvironmentVariable("FIREBIRD_LOCK") + QStringLiteral("/attach.lock");
    const auto failure = [&path](int error) {
        return DatabaseError(QStringLiteral("Não foi possível usar o arquivo de travas do Firebird \"%1\": %2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    // Readable by the group like the engine's own lock files, for a lock directory several users share.
    m_file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
    if (m_file < 0)
        throw failure(errno);
    // flock: each open of the file is its own holder, so threads of one process wait for each other too.
    while (::flock(m_file, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(m_file);
            throw failure(error);
        }
    }
}

AttachGuard::~AttachGuard()
{
    if (m_file >= 0)
        ::close(m_file); // releases the lock
}

QProcessEnvironment toolEnvironment()
{
    prepare();
    return QProcessEnvironment::systemEnvironment();
}

} // namespace FirebirdEnvironment
