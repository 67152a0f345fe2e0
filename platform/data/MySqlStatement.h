#pragma once

#include "platform/data/InOrderResult.h"

#include <QSqlError>
#include <QSqlRecord>
#include <memory>

// A prepared statement on a MySQL connection, run through the client library's own calls.
//
// Its rows come one of two ways:
// - Stored: every row is read into this process when the statement runs (as Qt's own MySQL result
//   does). Running the statement again costs one round trip: Qt's result first resets the
//   statement on the server, a round trip of its own, which a statement without a server cursor
//   and without values sent in pieces never needs.
// - ServerCursor: a SELECT read through a read-only cursor of the server: the server keeps the
//   rows (a copy made when the statement runs, so later writes do not reach them) and hands them
//   over `rowsAhead` at a time, so that this process never holds more than that, while the
//   connection goes on running other statements, commits and rollbacks between two fetches.
//
// Built on the connection of a QMYSQL driver (its handle). Columns are described and values read
// as that driver reads them in its prepared statements (decimals as text under high precision,
// dates as QDate and QDateTime, tiny integers as int, binary texts as bytes), so that whoever reads
// a Reader cannot tell the two apart. Parameters are positional ("?"), bound as that driver binds
// them.
class MySqlStatementResult : public InOrderResult {
public:
    enum class Rows { Stored, ServerCursor };

    MySqlStatementResult(const QSqlDriver *driver, Rows rows, int rowsAhead = 1);
    ~MySqlStatementResult() override;

protected:
    bool prepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    QVariant data(int index) override;
    bool isNull(int index) override;
    bool fetch(int index) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    struct Statement;

    bool fail(const QString &driverText, QSqlError::ErrorType type = QSqlError::StatementError);
    bool describeColumns();
    bool readTruncated();
    bool fetchAt(int index);
    void release();

    Rows m_rows;
    int m_rowsAhead;
    std::unique_ptr<Statement> m_statement;
    QSqlRecord m_record;
};
