#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/MySqlStatement.h"
#include "platform/data/Reader.h"
#include "platform/data/StatementCache.h"

#include <QSqlDatabase>
#include <QThread>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

// One database connection (Firebird or MySQL; the kind is the connection's own). It is used only on
// the thread that opened it, as Qt requires; a call from another thread is refused.
//
//   Connection db({DatabaseKind::Firebird, "/dados/agencia.fdb"});
//   db.open();
//   const bool mine = db.begin();               // false when a transaction was already open
//   db.execute("UPDATE imovels SET status = :s WHERE id = :id", {{"s", "Vendido"}, {"id", 7}});
//   Reader r = db.query("SELECT id, valor FROM contarecebers WHERE id = :id OR pai_id = :id",
//                       {{"id", 7}});
//   while (r.next()) total += r.currency("valor");
//   if (mine) db.commit();
//
// Statements with parameters are prepared and bound (see NamedParameters; values may be Currency,
// QString, integers, bool, QDate, QDateTime, QByteArray or null), and kept prepared by their text
// (see StatementCache) until the connection closes or is opened again: the next call of the same
// text only binds and runs. A statement without parameters is sent as written and not kept, which
// is how DDL and procedure bodies (whose ":variables" are no parameters) go in; a definition closes
// the statements kept, which may have read what it changes. Outside a transaction each statement commits on its own. Decimals are read with high
// precision, never as doubles. Every failure throws DatabaseError with the engine's code.
//
// Firebird: a location without a server opens the embedded engine in this process (see
// FirebirdEnvironment for sharing the file with other processes); the user defaults to SYSDBA.
// A connection the server dropped (restarted, shut down) is opened again by the next statement or
// transaction outside a transaction, which then runs; a statement inside a transaction fails with
// a clear message (the transaction is gone with the connection) and the next one starts afresh.
//
// MySQL: rows affected count the rows an UPDATE matched, as Firebird does, not only those whose
// values changed, so "no row" always means the row was not there.
class Connection {
public:
    explicit Connection(ConnectionSettings settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    DatabaseKind kind() const { return m_settings.kind; }
    const ConnectionSettings &settings() const { return m_settings; }

    void open();
    // Rolls back a transaction still open.
    void close();
    bool isOpen() const;

    Reader query(const QString &sql, const QVariantMap &parameters = {});
    // A SELECT whose rows stay with the database until they are read, over later calls while this
    // connection runs other statements, commits and rolls back: the rows as they were when it ran,
    // `rowsAhead` of them coming over at a time. Firebird reads it in a transaction of its own (as
    // every SELECT outside a transaction), MySQL through a cursor of the server. Only outside a
    // transaction (whose end would take a Firebird cursor with it). Closing the connection, or its
    // being opened again after a drop, ends it: openId() tells.
    Reader cursor(const QString &sql, const QVariantMap &parameters, int rowsAhead);
    // Changes every time the connection is opened (again), and is unique among all connections; 0
    // while closed. A cursor of another value is gone.
    quint64 openId() const { return m_openId; }
    // Runs a statement that returns no rows; the number of rows it touched (0 for DDL).
    qint64 execute(const QString &sql, const QVariantMap &parameters = {});
    // execute() for a statement written by code (RowsInsert): its placeholders take `values` one
    // each, in the order they are written, so many rows of many columns bind without a map of names
    // to fill and search. A count that differs from the placeholders' is refused.
    qint64 executeInOrder(const QString &sql, const QVariantList &values);

    // Begins a transaction when none is open; true when this call began it, so the caller that
    // began it is the one to commit. commit() and rollback() do nothing when none is open.
    bool begin();
    // begin() for reads alone (several SELECTs answering one request): on Firebird a read-only
    // transaction where each statement reads what is committed when it runs, which the connection
    // keeps open between uses instead of having the engine start one each time (a write in it
    // fails); on MySQL an ordinary one.
    bool beginReading();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // How many prepared statements the connection keeps (the least recently used is closed first).
    void setStatementCapacity(int capacity);
    int keptStatements() const { return m_statements.size(); }

    // The next value of a counter: the generator of that name in Firebird, the id function's
    // counter of that name in MySQL ("IMOVEL_ID", "imovel_id"). The name must be an identifier.
    qint64 nextId(const QString &counterName);

private:
    // The query that ran, held while its rows are read (a kept statement is leased meanwhile).
    using Ran = std::shared_ptr<QSqlQuery>;
    enum class Keep { WhenBound, Always };
    // The values of a statement's placeholders, in their order, from what the caller gave; empty
    // when the caller gave none (the statement then runs as written).
    using Binding = std::function<QVariantList(const NamedParameters::Positional &)>;
    static Binding named(const QVariantMap &parameters);
    // What the binding gives; without one, nothing, or the refusal of a placeholder left without value.
    static QVariantList valuesOf(const Binding &binding, const NamedParameters::Positional &positional);
    qint64 executed(const QString &sql, const Binding &binding);
    // Begins through `start` (which says whether the driver began one), once more on a new
    // connection when the connection itself had failed.
    bool begun(const std::function<bool()> &start);
    Ran run(const QString &sql, const Binding &binding, Keep keep = Keep::WhenBound);
    Ran runOnce(const QString &sql, const Binding &binding, Keep keep);
    Ran runKept(const QString &sql, const Binding &binding, Keep keep);
    // A query to prepare a statement on, of this connection's kind.
    QSqlQuery preparable() const;
    // A query over our own MySQL result, reading its rows as `rows` says.
    QSqlQuery mySqlStatement(MySqlStatementResult::Rows rows, int rowsAhead) const;
    Ran runAsWritten(const QString &sql);
    Ran runCursor(const QString &sql, const Binding &binding, int rowsAhead);
    // Runs the statement again once on a new connection when the connection itself failed.
    Ran retried(const std::function<Ran()> &statement);
    void opened();
    // Ends every cursor still held (a Firebird attachment does not close under open transactions).
    void finishCursors();
    void makeDatabase();
    void reopenIfLost();
    // After a connection failure: drops the dead handle; throws when a transaction died with it.
    void connectionFailed(const DatabaseError &failure);
    void checkThread() const;

    ConnectionSettings m_settings;
    QString m_name;
    QSqlDatabase m_database;
    StatementCache m_statements;
    std::vector<std::weak_ptr<QSqlQuery>> m_cursors;
    quint64 m_openId = 0;
    QThread *m_thread = nullptr;
    bool m_inTransaction = false;
    bool m_lost = false; // dropped by the server: opened again on next use
};
