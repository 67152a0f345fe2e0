/*
 * Creates and drops databases and switches forced writes by calling the client library directly.
 * Each operation prepares the environment, takes an AttachGuard, gets one attachment and detaches
 * or drops it while the guard is still held. Dropping and forced writes share attached(), which
 * hands the live handle to a callback; creating goes its own way, since there is nothing to attach
 * to yet. The status of each client call goes through throwOnError, so a failure leaves as a
 * DatabaseError.
 */
#include "platform/data/FirebirdApi.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdDriver.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/packet/SqlTexto.h"

#include <functional>
#include <ibase.h>

namespace {

QString userOf(const ConnectionSettings &settings)
{
    return settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user;
}

// errorOf gives an empty error of type NoError when the status holds none, so a successful call
// passes through without a throw.
void throwOnError(const ISC_STATUS *status)
{
    const QSqlError error = FirebirdDriver::errorOf(status);
    if (error.type() != QSqlError::NoError)
        throw DatabaseError::fromSqlError(error, DatabaseKind::Firebird);
}

// One parameter is its tag, a single length byte and the UTF-8 bytes: "SYSDBA" is stored as the
// tag, 6 and six bytes.
void appendDpbText(QByteArray &dpb, char tag, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    dpb.append(tag);
    dpb.append(char(bytes.size()));
    dpb.append(bytes);
}

// Held until the work's detach or drop.
FirebirdEnvironment::AttachGuard attachGuard(const ConnectionSettings &settings)
{
    return FirebirdEnvironment::AttachGuard(FirebirdLocation::parse(settings.database).isEmbedded());
}

// Attaches as the settings' user with the parameters given and runs the work (which detaches or drops).
void attached(const ConnectionSettings &settings, const QByteArray &extraParameters,
              const std::function<void(ISC_STATUS *, isc_db_handle &)> &work)
{
    // Called here as well as in the guard, because the guard prepares the environment only for
    // embedded locations.
    FirebirdEnvironment::prepare();
    QByteArray dpb(1, char(isc_dpb_version1));
    appendDpbText(dpb, isc_dpb_user_name, userOf(settings));
    if (!settings.password.isEmpty())
        appendDpbText(dpb, isc_dpb_password, settings.password);
    dpb.append(extraParameters);
    const QByteArray location = settings.database.toUtf8();
    const FirebirdEnvironment::AttachGuard guard = attachGuard(settings);
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_attach_database(status, short(location.size()), location.constData(), &database,
                        short(dpb.size()), dpb.constData());
    throwOnError(status);
    work(status, database);
}

} // namespace

namespace FirebirdApi {

void createDatabase(const ConnectionSettings &settings)
{
    FirebirdEnvironment::prepare();
    QString statement = QStringLiteral("CREATE DATABASE %1 USER %2")
                            .arg(SqlTexto(settings.database, DatabaseKind::Firebird),
                                 SqlTexto(userOf(settings), DatabaseKind::Firebird));
    if (!settings.password.isEmpty())
        statement += QStringLiteral(" PASSWORD ") + SqlTexto(settings.password, DatabaseKind::Firebird);
    statement += QStringLiteral(" DEFAULT CHARACTER SET UTF8");

    const QByteArray text = statement.toUtf8();
    const FirebirdEnvironment::AttachGuard guard = attachGuard(settings);
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    // Both handles start at zero: the statement needs no attachment and leaves the new one in
    // `database`, detached below. Length 0 says that the text is null-terminated.
    isc_tr_handle transaction = 0;
    isc_dsql_execute_immediate(status, &database, &transaction, 0, text.constData(), SQL_DIALECT_V6, nullptr);
    throwOnError(status);
    isc_detach_database(status, &database);
    throwOnError(status);
}

void dropDatabase(const ConnectionSettings &settings)
{
    attached(settings, {}, [](ISC_STATUS *status, isc_db_handle &database) {
        // A successful drop also ends the attachment, so no detach follows.
        isc_drop_database(status, &database);
        throwOnError(status);
    });
}

void setForcedWrites(const ConnectionSettings &settings, bool on)
{
    // A complete parameter: tag, length 1, value 1 or 0. Attaching with it applies the setting, so
    // the work only has to detach.
    QByteArray forcedWrites(1, char(isc_dpb_force_write));
    forcedWrites.append(char(1));
    forcedWrites.append(char(on ? 1 : 0));
    attached(settings, forcedWrites, [](ISC_STATUS *status, isc_db_handle &database) {
        isc_detach_database(status, &database);
        throwOnError(status);
    });
}

} // namespace FirebirdApi
