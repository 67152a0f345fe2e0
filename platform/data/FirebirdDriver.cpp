/*
 * Connects Qt's driver interface to one Firebird attachment and keeps the transactions begun on
 * it. open() builds the parameter block and attaches; close() rolls back what is open, detaches
 * and raises the generation, by which results notice that their handles are gone. m_transaction is
 * the transaction now in use and m_reading a read-only one kept for reuse; when both hold the same
 * handle, the read-only one is in use, and commit or rollback merely clears m_transaction. Failed
 * calls are turned into Qt errors by errorOf, which also serves callers without a driver object.
 */
#include "platform/data/FirebirdDriver.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/FirebirdResult.h"

#include <optional>

namespace {

void appendParameter(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

} // namespace

FirebirdDriver::FirebirdDriver() = default;

FirebirdDriver::~FirebirdDriver()
{
    close();
}

// fb_interpret writes one message at a time and moves the cursor on until it returns 0, so a
// status with the messages "a" and "b" gives "a - b".
QSqlError FirebirdDriver::errorOf(const ISC_STATUS *status, const QString &driverText, QSqlError::ErrorType type)
{
    if (!holdsError(status))
        return {};
    const ISC_LONG sqlcode = isc_sqlcode(status);
    QString text;
    char line[1024];
    const ISC_STATUS *cursor = status;
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(line);
    }
    return QSqlError(driverText, text, type, QString::number(sqlcode));
}

bool FirebirdDriver::failed(const ISC_STATUS *status, const QString &driverText, QSqlError::ErrorType type)
{
    if (!holdsError(status))
        return false;
    setLastError(errorOf(status, driverText, type));
    return true;
}

// QuerySize falls under the default, in step with FirebirdResult::size() returning -1. Named
// placeholders do too, so Qt itself rewrites them as positional ones.
bool FirebirdDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
    case BLOB:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

bool FirebirdDriver::open(const QString &database, const QString &user, const QString &password, const QString &host,
                          int port, const QString &)
{
    if (isOpen())
        close();
    QByteArray dpb(1, char(isc_dpb_version1));
    appendParameter(dpb, isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        appendParameter(dpb, isc_dpb_password, password.toUtf8());
    appendParameter(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));

    QString location = database;
    // Host "db" and port 3050 give "db/3050:" before the database; with port 0 or below it is
    // "db:", which leaves the port to the client library.
    if (!host.isEmpty())
        location = host + (port > 0 ? QLatin1Char('/') + QString::number(port) : QString()) + QLatin1Char(':') + database;
    const QByteArray path = location.toUtf8();
    // Kept for close(), which has to take the same kind of guard around the detach.
    m_embedded = host.isEmpty();
    // Optional so that it can be built inside the try and still be held until open() returns, past
    // the attach. Its exception is turned into a Qt error, since callers of open() expect false.
    std::optional<FirebirdEnvironment::AttachGuard> guard;
    try {
        guard.emplace(m_embedded);
    } catch (const DatabaseError &e) {
        setLastError(QSqlError(QStringLiteral("Error opening database"), e.message(), QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    ISC_STATUS_ARRAY status{};
    m_attachment = 0;
    isc_attach_database(status, short(path.size()), path.constData(), &m_attachment, short(dpb.size()), dpb.constData());
    if (failed(status, QStringLiteral("Error opening database"), QSqlError::ConnectionError)) {
        m_attachment = 0;
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void FirebirdDriver::close()
{
    if (!isOpen() && m_attachment == 0)
        return;
    ISC_STATUS_ARRAY status{};
    // When the read-only transaction is in use both members hold the same handle, so it is left to
    // the next step and rolled back once. Transactions end before the detach, which the engine
    // refuses while any are open.
    if (m_transaction && m_transaction != m_reading)
        isc_rollback_transaction(status, &m_transaction);
    if (m_reading)
        isc_rollback_transaction(status, &m_reading);
    m_transaction = 0;
    m_reading = 0;
    if (m_attachment) {
        std::optional<FirebirdEnvironment::AttachGuard> guard;
        try {
            guard.emplace(m_embedded);
        } catch (const DatabaseError &) {
            // Detached all the same: a handle kept open would hold the database for good.
        }
        isc_detach_database(status, &m_attachment);
    }
    m_attachment = 0;
    // Results compare this number with the one they saw at prepare, so a reopened driver does not
    // pass for the old attachment.
    ++m_generation;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *FirebirdDriver::createResult() const
{
    return new FirebirdResult(const_cast<FirebirdDriver *>(this));
}

// Refused while another transaction is in use, including the read-only one; there is no nesting.
bool FirebirdDriver::beginTransaction()
{
    if (!isOpen() || m_transaction)
        return false;
    return started(m_transaction, {});
}

bool FirebirdDriver::beginReadOnlyTransaction()
{
    if (!isOpen() || m_transaction)
        return false;
    static const char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    // One the engine no longer knows (the attachment ended under it) is begun anew, so that a lost
    // connection shows here, where it is opened again, and not in the statement after.
    if (m_reading && !known(m_reading)) {
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, &m_reading);
        m_reading = 0;
    }
    if (!m_reading && !started(m_reading, QByteArray::fromRawData(readOnly, sizeof readOnly)))
        return false;
    // Sharing the handle marks the read-only transaction as in use. Results then run in it like in
    // any other, and setReadingAside() recognises it by this equality.
    m_transaction = m_reading;
    return true;
}

// The engine's default transaction (a snapshot that reads and writes) when `parameters` is empty.
bool FirebirdDriver::started(isc_tr_handle &transaction, const QByteArray &parameters)
{
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &transaction, 1, &m_attachment, short(parameters.size()),
                          parameters.isEmpty() ? nullptr : parameters.constData());
    if (failed(status, QStringLiteral("Could not start transaction"), QSqlError::TransactionError)) {
        // Zero means "no transaction" to every test of these handles, so a failed start must not
        // leave anything else behind.
        transaction = 0;
        return false;
    }
    return true;
}

// Asks for the transaction's id only to see whether the call succeeds; the answer itself is not
// used.
bool FirebirdDriver::known(isc_tr_handle &transaction)
{
    static const char item = isc_info_tra_id;
    char answer[16];
    ISC_STATUS_ARRAY status{};
    isc_transaction_info(status, &transaction, 1, &item, sizeof answer, answer);
    return !holdsError(status);
}

bool FirebirdDriver::setReadingAside()
{
    if (!m_transaction || m_transaction != m_reading)
        return false;
    m_transaction = 0;
    return true;
}

bool FirebirdDriver::commitTransaction()
{
    if (!isOpen() || !m_transaction)
        return false;
    if (setReadingAside())
        return true;
    ISC_STATUS_ARRAY status{};
    // On success the library clears the handle. On failure it stays set, so rollbackTransaction()
    // can still end the transaction.
    isc_commit_transaction(status, &m_transaction);
    return !failed(status, QStringLiteral("Unable to commit transaction"), QSqlError::TransactionError);
}

bool FirebirdDriver::rollbackTransaction()
{
    if (!isOpen() || !m_transaction)
        return false;
    if (setReadingAside())
        return true;
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &m_transaction);
    if (failed(status, QStringLiteral("Unable to rollback transaction"), QSqlError::TransactionError))
        return false;
    m_transaction = 0;
    return true;
}

QVariant FirebirdDriver::handle() const
{
    return QVariant::fromValue(m_attachment);
}
