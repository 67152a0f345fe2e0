#pragma once

#include <QSqlDriver>
#include <QSqlError>

#include <ibase.h>

// Firebird through its client library, behind Qt's driver interface, so that a statement prepared
// once serves every later execution, in whatever transaction is then open (Qt's own Firebird driver
// ties a prepared statement to the transaction it first ran in). Values are read and bound as Qt's
// driver does (scaled numbers as exact decimal text), fields are described once per prepared
// statement from what the engine reports with it.
//
// A statement run outside a transaction runs in a transaction of its own, committed when it has
// run, or, for a SELECT, when its rows have all been read or the query is finished.
class FirebirdDriver : public QSqlDriver {
public:
    FirebirdDriver();
    ~FirebirdDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    // `database` is the file or "host:file" / "host/port:file" as the client library takes it when
    // `host` is empty; otherwise the host and port are joined to it.
    bool open(const QString &database, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    // A transaction that only reads, each statement seeing what is committed when it reads. Its
    // commit or rollback sets it aside, open, for the next one: it has nothing to keep or undo and
    // holds back no cleaning of old rows, while starting one takes the engine a read of the
    // database's header under a lock (each attachment keeps its own pages). close() ends it.
    bool beginReadOnlyTransaction();
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QVariant handle() const override;

    isc_db_handle *attachment() { return &m_attachment; }
    // The transaction begun through beginTransaction, or 0.
    isc_tr_handle transaction() const { return m_transaction; }
    // Changes at every close: statements of an earlier attachment are gone with it.
    quint64 generation() const { return m_generation; }

    // The engine's error of a failed call, as Qt reports it: the texts joined by " - ", the SQLCODE
    // as native code. An empty error when the status holds none.
    static QSqlError errorOf(const ISC_STATUS *status, const QString &driverText = {},
                             QSqlError::ErrorType type = QSqlError::UnknownError);
    // Whether the status of a call holds an error (checked before making one: most calls succeed).
    static bool holdsError(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

private:
    bool started(isc_tr_handle &transaction, const QByteArray &parameters);
    // Whether the engine still answers for the transaction.
    bool known(isc_tr_handle &transaction);
    // Ends the use of the read-only transaction, which stays open; false when another is open.
    bool setReadingAside();
    bool failed(const ISC_STATUS *status, const QString &driverText, QSqlError::ErrorType type);

    isc_db_handle m_attachment = 0;
    bool m_embedded = false; // attached through the embedded engine, under FirebirdEnvironment::AttachGuard
    isc_tr_handle m_transaction = 0;
    isc_tr_handle m_reading = 0; // the read-only transaction, open once begun until close()
    quint64 m_generation = 0;
};
